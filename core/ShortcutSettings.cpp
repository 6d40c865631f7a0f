/*
 * Maps each command index to its key in the [Shortcuts] section and moves the combination texts
 * between the settings file and a fixed array. ShortcutKey supplies the key names in both
 * directions. SaveShortcuts first reads the stored values through LoadShortcuts, then hands only
 * the differing entries to IniFile::WriteStrings in a single call.
 */
#include "ShortcutSettings.h"

namespace {

const QString secShortcuts = QStringLiteral("Shortcuts");

const std::array<QString, ShortcutCount>& keys()
{
    // Built on first use; the order must match the ShortcutTexts indices, since moving a name
    // would make each index read and write another command's key.
    static const std::array<QString, ShortcutCount> names {QStringLiteral("ToggleBanner"),
                                                           QStringLiteral("NextLine"),
                                                           QStringLiteral("PreviousLine"),
                                                           QStringLiteral("Pause"),
                                                           QStringLiteral("CopyLine"),
                                                           QStringLiteral("Favorite"),
                                                           QStringLiteral("Lock")};
    return names;
}

} // namespace

QString ShortcutKey(int index)
{
    // An index outside the range, such as -1 or 7, yields a null QString instead of reading past
    // the array.
    return index >= 0 && index < ShortcutCount ? keys()[size_t(index)] : QString();
}

ShortcutTexts LoadShortcuts(const IniFile& ini)
{
    ShortcutTexts texts;
    for (int i = 0; i < ShortcutCount; ++i) {
        texts[size_t(i)] = ini.ReadString(secShortcuts, ShortcutKey(i), QString());
    }
    return texts;
}

bool SaveShortcuts(IniFile& ini, const ShortcutTexts& texts, QString* error)
{
    // A missing key reads as empty: an empty text is written only over a combination.
    const ShortcutTexts stored = LoadShortcuts(ini);
    QList<IniSetting> changed;
    for (int i = 0; i < ShortcutCount; ++i) {
        const QString& text = texts[size_t(i)];
        // Unchanged entries are left out, so an array equal to the file's gives WriteStrings an
        // empty list.
        if (text != stored[size_t(i)]) {
            changed.append({secShortcuts, ShortcutKey(i), text});
        }
    }
    return ini.WriteStrings(changed, error);
}

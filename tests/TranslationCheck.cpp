/*
 * Turns a translation file into report lines. Each message is checked for being gone, unfinished
 * or empty, and for differing from its source in placeholders, mnemonic, tags or the text after
 * the tab. Then the messages grouped by menu are checked for mnemonics shared between items.
 * Report gathers every line, prefixing the file name and the place and quoting both texts. An
 * unreadable file yields a single line and no checks.
 */
#include "TranslationCheck.h"

#include "TextMarkers.h"
#include "TsFile.h"

#include <QHash>

#include <algorithm>

namespace {

using Message = TsFile::Message;

// A text in a report line: quoted, its tab and line breaks written out.
QString quoted(const QString& text)
{
    QString shown = text;
    // Writing out tabs and line breaks keeps each finding on one report line.
    shown.replace(QLatin1Char('\t'), QLatin1String("\\t")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString listed(const QStringList& items)
{
    // An empty list reads "none", so a dropped marker shows as "placeholders %1 → none".
    return items.isEmpty() ? QStringLiteral("none") : items.join(QLatin1Char(' '));
}

// Unlike the list of strings, an empty list gives an empty string, so mnemonicDifference supplies
// "none" itself.
QString listed(const QList<QChar>& characters)
{
    QStringList items;
    for (QChar character : characters) {
        items.append(QString(character));
    }
    return items.join(QLatin1String(", "));
}

class Report
{
public:
    explicit Report(const QString& fileName)
        : m_fileName(fileName)
    { }

    void add(const QString& where, const QString& source, const QString& translation, const QString& what)
    {
        QString line = m_fileName + QLatin1String(": ") + where + QLatin1String(": ") + quoted(source);
        // The translation is left out when empty, as for plural messages, empty forms and clashes
        // found in the source.
        if (!translation.isEmpty()) {
            line += QStringLiteral(" → ") + quoted(translation);
        }
        m_lines.append(line + QLatin1String(": ") + what);
    }

    QStringList lines() const { return m_lines; }

private:
    QString m_fileName;
    QStringList m_lines;
};

bool isGone(const Message& message)
{
    return message.type == QLatin1String("obsolete") || message.type == QLatin1String("vanished");
}

QString mnemonicDifference(const QString& source, const QString& translation)
{
    const QList<QChar> inSource = TextMarkers::mnemonics(source);
    const QList<QChar> inTranslation = TextMarkers::mnemonics(translation);
    // The checks stop at the first that applies: several mnemonics in the source, then several in
    // the translation, then one side lacking the other's. A different key on each side is not
    // reported: "&Open" → "打开(&K)" gives one mnemonic each and passes.
    if (inSource.size() > 1) {
        return QStringLiteral("more than one mnemonic in the source: ") + listed(inSource);
    }
    if (inTranslation.size() > 1) {
        return QStringLiteral("more than one mnemonic: ") + listed(inTranslation);
    }
    if (inSource.size() != inTranslation.size()) {
        return QStringLiteral("mnemonic %1 → %2")
            .arg(inSource.isEmpty() ? QStringLiteral("none") : listed(inSource),
                 inTranslation.isEmpty() ? QStringLiteral("none") : listed(inTranslation));
    }
    return QString();
}

QString tabDifference(const QString& source, const QString& translation)
{
    const std::optional<QString> inSource = TextMarkers::afterTab(source);
    const std::optional<QString> inTranslation = TextMarkers::afterTab(translation);
    // Two std::optional values are equal when both lack a tab or both hold the same text. So
    // "Quit\tCtrl+Q" → "退出\tCtrl+Q" passes, while a dropped tab reports "Ctrl+Q" → none.
    if (inSource == inTranslation) {
        return QString();
    }
    return QStringLiteral("text after the tab %1 → %2")
        .arg(inSource ? quoted(*inSource) : QStringLiteral("none"),
             inTranslation ? quoted(*inTranslation) : QStringLiteral("none"));
}

// What a translated form loses or adds against its source.
QStringList differences(const QString& source, const QString& translation)
{
    QStringList found;
    const QStringList sourcePlaceholders = TextMarkers::placeholders(source);
    const QStringList translationPlaceholders = TextMarkers::placeholders(translation);
    // Both lists are sorted, so a reordering passes ("%1 of %2" → "%2 中的 %1"). A lost, added or
    // repeated placeholder still makes the lists differ.
    if (sourcePlaceholders != translationPlaceholders) {
        found.append(
            QStringLiteral("placeholders %1 → %2").arg(listed(sourcePlaceholders), listed(translationPlaceholders)));
    }
    found.append(mnemonicDifference(source, translation));
    const QStringList sourceTags = TextMarkers::tags(source);
    const QStringList translationTags = TextMarkers::tags(translation);
    if (sourceTags != translationTags) {
        found.append(QStringLiteral("tags %1 → %2").arg(listed(sourceTags), listed(translationTags)));
    }
    found.append(tabDifference(source, translation));
    // The mnemonic and tab checks return an empty string when nothing differs; removing those
    // strings leaves only real findings.
    found.removeAll(QString());
    return found;
}

void checkMessage(const Message& message, Report& report)
{
    // A plural message has several forms, so no single translation is shown in its lines.
    const QString shownTranslation = message.numerus ? QString() : message.forms.constFirst();
    if (isGone(message)) {
        report.add(message.context, message.source, shownTranslation, message.type + QLatin1String(", to be removed"));
        return;
    }
    const bool unfinished = message.type == QLatin1String("unfinished");
    if (unfinished) {
        report.add(message.context, message.source, shownTranslation, QStringLiteral("unfinished"));
    }
    for (qsizetype form = 0; form < message.forms.size(); ++form) {
        const QString& translation = message.forms.at(form);
        // An unfinished message already has its own line, so its empty forms are not reported
        // again. Plural forms are counted from 1, so index 0 reads "plural form 1 empty".
        if (translation.isEmpty()) {
            if (!unfinished) {
                report.add(message.context,
                           message.source,
                           QString(),
                           message.numerus ? QStringLiteral("plural form %1 empty").arg(form + 1)
                                           : QStringLiteral("empty translation"));
            }
            continue;
        }
        for (const QString& what : differences(message.source, translation)) {
            report.add(message.context, message.source, translation, what);
        }
    }
}

// One item of a menu: the first translated form stands for it.
struct MenuItem
{
    QString source;
    QString translation;

    bool operator==(const MenuItem& other) const { return source == other.source && translation == other.translation; }
};

// Items whose text (source or translation) shares its first mnemonic, case aside, with an
// earlier item's: each first item with the ones after it.
void checkMnemonics(const QString& menu, const QList<MenuItem>& items, bool inSource, Report& report)
{
    QList<QChar> keys;
    QList<QList<MenuItem>> groups;
    for (const MenuItem& item : items) {
        const QList<QChar> mnemonics = TextMarkers::mnemonics(inSource ? item.source : item.translation);
        if (mnemonics.isEmpty()) {
            continue;
        }
        // Case folding puts "&Save" and "&search" under one key. Only an item's first mnemonic
        // counts.
        const QChar key = mnemonics.constFirst().toCaseFolded();
        const qsizetype group = keys.indexOf(key);
        if (group < 0) {
            keys.append(key);
            groups.append({item});
        } else {
            groups[group].append(item);
        }
    }
    // Groups keep the order in which their keys first appeared, so the lines follow the menu's
    // order. A group with one item is no clash.
    for (qsizetype group = 0; group < groups.size(); ++group) {
        const QList<MenuItem>& sharing = groups.at(group);
        if (sharing.size() < 2) {
            continue;
        }
        QStringList others;
        for (qsizetype i = 1; i < sharing.size(); ++i) {
            others.append(quoted(inSource ? sharing.at(i).source : sharing.at(i).translation));
        }
        // For the items "&Save" then "&search", checked in the source, this gives "mnemonic S
        // shared with "&search" in the source", reported on "&Save".
        const QString what = QStringLiteral("mnemonic %1 shared with %2%3")
                                 .arg(keys.at(group).toUpper(),
                                      others.join(QLatin1String(", ")),
                                      inSource ? QStringLiteral(" in the source") : QString());
        report.add(menu, sharing.constFirst().source, inSource ? QString() : sharing.constFirst().translation, what);
    }
}

// The messages with the same <extra-menu>, across contexts, are the items of one menu; one
// text marked in two places is one item.
void checkMenus(const TsFile& file, Report& report)
{
    QStringList menus;
    QHash<QString, QList<MenuItem>> items;
    for (const Message& message : file.messages) {
        if (message.menu.isEmpty() || isGone(message)) {
            continue;
        }
        const MenuItem item {message.source, message.forms.constFirst()};
        if (!menus.contains(message.menu)) {
            menus.append(message.menu);
        }
        // A pair of source and translation that has already been seen is skipped, so one text
        // marked in two contexts does not clash with itself.
        if (!items[message.menu].contains(item)) {
            items[message.menu].append(item);
        }
    }
    for (const QString& menu : menus) {
        // For the source check, each source text is kept once, with the first translation seen for
        // it. This way, one source translated two ways does not clash with itself; the translation
        // check uses every distinct pair.
        QList<MenuItem> bySource;
        for (const MenuItem& item : items.value(menu)) {
            if (std::none_of(bySource.cbegin(), bySource.cend(), [&](const MenuItem& other) {
                    return other.source == item.source;
                })) {
                bySource.append(item);
            }
        }
        checkMnemonics(menu, bySource, true, report);
        checkMnemonics(menu, items.value(menu), false, report);
    }
}

} // namespace

namespace TranslationCheck {

QStringList problems(const TsFile& file, const QString& fileName)
{
    if (!file.error.isEmpty()) {
        return {fileName + QLatin1String(": cannot be read: ") + file.error};
    }
    Report report(fileName);
    for (const Message& message : file.messages) {
        checkMessage(message, report);
    }
    checkMenus(file, report);
    // Message lines come first, then the menu lines, menu by menu.
    return report.lines();
}

QStringList checkFile(const QString& path, const QString& fileName)
{
    // The file name appears only in the report lines, so it may differ from the path that is read.
    return problems(TsFile::read(path), fileName);
}

} // namespace TranslationCheck

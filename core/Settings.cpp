/*
 * Moves the options between a SettingsValues struct and the INI file's SpinEdit, Label,
 * ReadPosition and MainForm sections. LoadSettings reads each key with a default, mostly the
 * struct's current value, so a missing key leaves that option unchanged; it checks the font fields
 * before taking them. SaveSettings hands all the keys to a single WriteStrings call. The section
 * and key names must match between the two functions, or a saved value is never read back.
 */
#include "Settings.h"

namespace {

const QString secSpinEdit = QStringLiteral("SpinEdit");
const QString secLabel = QStringLiteral("Label");
const QString secReadPosition = QStringLiteral("ReadPosition");
const QString secMainForm = QStringLiteral("MainForm");

} // namespace

void LoadSettings(const IniFile& ini, SettingsValues& values)
{
    // The interval is taken as read, with no range check here.
    values.interval = ini.ReadInteger(secSpinEdit, QStringLiteral("Value"), values.interval);

    // An empty name is no font: the label keeps the one it has.
    const QString fontName = ini.ReadString(secLabel, QStringLiteral("FontName"), values.fontName);
    if (!fontName.isEmpty())
        values.fontName = fontName;
    // A size outside MinFontSize to MaxFontSize, for example 0 or 301, is dropped and the current
    // size stays.
    const qint32 fontSize = ini.ReadInteger(secLabel, QStringLiteral("FontSize"), values.fontSize);
    if (fontSize >= MinFontSize && fontSize <= MaxFontSize)
        values.fontSize = fontSize;

    // A colour text that is not a colour keeps the current colour rather than stopping
    // the start-up.
    const QString fontColor
        = ini.ReadString(secLabel, QStringLiteral("FontColor"), Colors::ColorToString(values.fontColor));
    // The default is the current colour written as text, so a missing key parses back to that same
    // colour.
    values.fontColor = Colors::StringToColor(fontColor).value_or(values.fontColor);

    // Unlike most keys, a missing Position gives 0 rather than the current read position.
    values.readPos = ini.ReadInteger(secReadPosition, QStringLiteral("Position"), 0);
    // One blank goes in front of the stored text and also in front of the default, so with the
    // design's value the preview becomes " Hello World!".
    values.previewText = QLatin1Char(' ') + ini.ReadString(secReadPosition, QStringLiteral("Text"), values.previewText);
    // A missing combo text falls back to "all.txt", not to the current value.
    values.comboText = ini.ReadString(secReadPosition, QStringLiteral("Combobox1.Text"), QStringLiteral("all.txt"));

    // Each flag defaults to its current value, so a file without that key leaves the flag as it
    // is.
    values.topMost = ini.ReadBool(secMainForm, QStringLiteral("TopMost"), values.topMost);
    values.autoMerge = ini.ReadBool(secMainForm, QStringLiteral("AutoMerge"), values.autoMerge);
    values.backTransparent = ini.ReadBool(secMainForm, QStringLiteral("BackTransparent"), values.backTransparent);
    values.rnd = ini.ReadBool(secMainForm, QStringLiteral("Rnd"), values.rnd);
    values.outline = ini.ReadBool(secMainForm, QStringLiteral("Outline"), values.outline);
    values.hideInFullScreen = ini.ReadBool(secMainForm, QStringLiteral("HideInFullScreen"), values.hideInFullScreen);
    values.locked = ini.ReadBool(secMainForm, QStringLiteral("Locked"), values.locked);
    values.hideWhenBusy = ini.ReadBool(secMainForm, QStringLiteral("HideWhenBusy"), values.hideWhenBusy);
    values.hideFromCapture = ini.ReadBool(secMainForm, QStringLiteral("HideFromCapture"), values.hideFromCapture);
    // Blanks around the language code are trimmed, so " en " becomes "en".
    values.language = ini.ReadString(secMainForm, QStringLiteral("Language"), values.language).trimmed();
}

bool SaveSettings(IniFile& ini, const SettingsValues& values, QString* error)
{
    using IniText::boolText;
    using IniText::integerText;
    // All the keys go into one call together with the caller's error pointer, and that call's
    // result is returned. The preview text is written exactly as held.
    return ini.WriteStrings(
        {
            {secSpinEdit, QStringLiteral("Value"), integerText(values.interval)},
            {secLabel, QStringLiteral("FontName"), values.fontName},
            {secLabel, QStringLiteral("FontSize"), integerText(values.fontSize)},
            {secLabel, QStringLiteral("FontColor"), Colors::ColorToString(values.fontColor)},
            {secReadPosition, QStringLiteral("Position"), integerText(values.readPos)},
            {secReadPosition, QStringLiteral("Text"), values.previewText},
            {secReadPosition, QStringLiteral("Combobox1.Text"), values.comboText},
            {secMainForm, QStringLiteral("TopMost"), boolText(values.topMost)},
            {secMainForm, QStringLiteral("AutoMerge"), boolText(values.autoMerge)},
            {secMainForm, QStringLiteral("BackTransparent"), boolText(values.backTransparent)},
            {secMainForm, QStringLiteral("Rnd"), boolText(values.rnd)},
            {secMainForm, QStringLiteral("Outline"), boolText(values.outline)},
            {secMainForm, QStringLiteral("HideInFullScreen"), boolText(values.hideInFullScreen)},
            {secMainForm, QStringLiteral("Locked"), boolText(values.locked)},
            {secMainForm, QStringLiteral("HideWhenBusy"), boolText(values.hideWhenBusy)},
            {secMainForm, QStringLiteral("HideFromCapture"), boolText(values.hideFromCapture)},
            {secMainForm, QStringLiteral("Language"), values.language},
        },
        error);
}

#pragma once

#include "Colors.h"
#include "IniFile.h"

#include <QString>

// The font sizes the program offers, in points. A size outside them read from the
// settings file keeps the current one: a huge size would make a banner of hundreds of
// megabytes.
constexpr qint32 MinFontSize = 1;
constexpr qint32 MaxFontSize = 300;

// The options the settings file holds, with the design's values.
struct SettingsValues
{
    qint32 interval = 1; // seconds, the interval field
    QString fontName = QStringLiteral("微软雅黑");
    qint32 fontSize = 18; // points
    Color fontColor = Colors::clWindowText;
    qint32 readPos = 0;
    QString previewText = QStringLiteral("Hello World!");
    QString comboText = QStringLiteral("all.txt");
    bool topMost = true;
    bool autoMerge = true;
    bool backTransparent = false;
    bool rnd = false;
    bool outline = true; // a halo around the letters on a transparent background
    bool hideInFullScreen = false; // "全屏时隐藏(&F)"
    bool locked = false; // "锁定横幅(&L)": clicks pass through the banner
    bool hideWhenBusy = true; // "免打扰时隐藏(&D)"
    bool hideFromCapture = false; // "共享屏幕时隐藏(&C)" (Windows)
    // "语言(&G)": "" follows the system, else "zh_CN", "zh_TW" or "en". A value this
    // version does not know is kept as it is and follows the system.
    QString language;
};

// Reads the seventeen keys in order, each with the current value as its default (Position
// defaults to 0 and Combobox1.Text to "all.txt"); the preview text becomes " " + value.
// A FontColor that is not a colour, and a FontSize outside MinFontSize..MaxFontSize,
// keep the current value.
void LoadSettings(const IniFile& ini, SettingsValues& values);
// Writes the seventeen keys in order, in one replacement of the file: when it cannot be
// replaced, no key is written and the result is false with error "Unable to write to
// <file>".
bool SaveSettings(IniFile& ini, const SettingsValues& values, QString* error);

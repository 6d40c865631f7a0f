#include "Colors.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "IntParse.h"

#include <array>

namespace Colors {

namespace {

struct ColorName
{
    const char* name;
    Color value;
};

// Every colour that has an identifier. No two share a value, so the text form of a colour
// is unique.
constexpr std::array<ColorName, 52> colorNames {{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", 0xFF00000A},
    {"clActiveCaption", 0xFF000002},
    {"clAppWorkSpace", 0xFF00000C},
    {"clBackground", 0xFF000001},
    {"clBtnFace", 0xFF00000F},
    {"clBtnHighlight", 0xFF000014},
    {"clBtnShadow", 0xFF000010},
    {"clBtnText", 0xFF000012},
    {"clCaptionText", 0xFF000009},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clGrayText", 0xFF000011},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clHotLight", 0xFF00001A},
    {"clInactiveBorder", 0xFF00000B},
    {"clInactiveCaption", 0xFF000003},
    {"clInactiveCaptionText", 0xFF000013},
    {"clInfoBk", 0xFF000018},
    {"clInfoText", 0xFF000017},
    {"clMenu", 0xFF000004},
    {"clMenuBar", 0xFF00001E},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuText", 0xFF000007},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0xFF000000},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clWindowText", 0xFF000008},
}};

// The Windows 10 default scheme, 0xRRGGBB, by system colour index: the system colours
// off Windows. Windows gives its own (GetSysColor).
constexpr std::array<quint32, 31> systemColors {{
    0xC8C8C8, // 0 scroll bar
    0x000000, // 1 desktop background
    0x99B4D1, // 2 active caption
    0xBFCDDB, // 3 inactive caption
    0xF0F0F0, // 4 menu
    0xFFFFFF, // 5 window
    0x646464, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0x000000, // 9 caption text
    0xB4B4B4, // 10 active border
    0xF4F7FC, // 11 inactive border
    0xABABAB, // 12 application workspace
    0x0078D7, // 13 highlight
    0xFFFFFF, // 14 highlight text
    0xF0F0F0, // 15 button face
    0xA0A0A0, // 16 button shadow
    0x6D6D6D, // 17 grey text
    0x000000, // 18 button text
    0x000000, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x696969, // 21 3D dark shadow
    0xE3E3E3, // 22 3D light
    0x000000, // 23 tooltip text
    0xFFFFE1, // 24 tooltip background
    0x000000, // 25 (unused; Windows reports black)
    0x0066CC, // 26 hot-tracked item
    0xB9D1EA, // 27 gradient of the active caption
    0xD7E4F2, // 28 gradient of the inactive caption
    0x0078D7, // 29 highlighted menu item
    0xF0F0F0, // 30 menu bar
}};

constexpr Color systemColorFlag = 0x80000000;

// The system colour of that index as 0xRRGGBB; black for an index the system does not know.
quint32 systemColorRgb(quint32 index)
{
#ifdef Q_OS_WIN
    if (index >= 0x40) {
        return 0x000000;
    }
    const DWORD bgr = GetSysColor(int(index)); // 0x00BBGGRR
    return (quint32(GetRValue(bgr)) << 16) | (quint32(GetGValue(bgr)) << 8) | quint32(GetBValue(bgr));
#else
    return index < systemColors.size() ? systemColors[index] : 0x000000;
#endif
}

} // namespace

QString ColorToString(Color color)
{
    for (const ColorName& entry : colorNames) {
        if (entry.value == color)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<Color> StringToColor(const QString& text)
{
    for (const ColorName& entry : colorNames) {
        if (text.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    if (const auto number = StrToInt32(text))
        return Color(*number);
    return std::nullopt;
}

quint32 ColorToRgb(Color color)
{
    // Any value with the top bit set names a system colour by its low byte, as on Windows;
    // an index the scheme does not know reads as black, as GetSysColor gives it.
    if (color & systemColorFlag) {
        return systemColorRgb(color & 0xFF);
    }
    // clDefault is the default text colour; every other value, clNone included, is drawn
    // from its low three bytes as Windows does (clNone therefore draws white).
    if (color == 0x20000000)
        return ColorToRgb(clWindowText);
    const quint32 red = color & 0xFF;
    const quint32 green = (color >> 8) & 0xFF;
    const quint32 blue = (color >> 16) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}

Color RgbToColor(quint32 rgb)
{
    const quint32 red = (rgb >> 16) & 0xFF;
    const quint32 green = (rgb >> 8) & 0xFF;
    const quint32 blue = rgb & 0xFF;
    return (blue << 16) | (green << 8) | red;
}

} // namespace Colors

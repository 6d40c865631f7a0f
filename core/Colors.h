#pragma once

#include <QString>
#include <optional>

// A colour as stored: 00BBGGRR, or FF0000nn for the system colour with index nn.
using Color = quint32;

namespace Colors {

constexpr Color clBlack = 0x00000000;
constexpr Color clRed = 0x000000FF;
constexpr Color clBlue = 0x00FF0000;
constexpr Color clWhite = 0x00FFFFFF;
constexpr Color clCream = 0x00F0FBFF;
constexpr Color clBtnFace = 0xFF00000F;
constexpr Color clGrayText = 0xFF000011;
constexpr Color clWindowText = 0xFF000008;

// The identifier ("clRed") or, when the colour has none, "$" and 8 upper-case hex digits.
QString ColorToString(Color color);
// An identifier (any case) or a number in the integer grammar; nullopt for anything else.
std::optional<Color> StringToColor(const QString& text);

// The colour as 0xRRGGBB for drawing. System colours take the Windows default scheme's
// values (clBtnFace #F0F0F0, clGrayText #6D6D6D, clWindowText #000000, ...).
quint32 ColorToRgb(Color color);
// The stored form of a drawn 0xRRGGBB colour.
Color RgbToColor(quint32 rgb);

} // namespace Colors

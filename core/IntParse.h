#pragma once

#include <QString>
#include <optional>

// The integer grammar of the settings file and of the interval field: an optional "-"
// or "+", then decimal digits within the signed 32-bit range, or after "$", "x", "X",
// "0x" or "0X" at most 8 significant hexadecimal digits taken as a 32-bit pattern
// ("$FFFFFFFF" is -1). Nothing may follow the digits; no blanks are allowed.
std::optional<qint32> StrToInt32(const QString& text);

// StrToInt32 or the default.
qint32 StrToIntDef(const QString& text, qint32 def);

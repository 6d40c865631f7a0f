#pragma once

#include <QString>

// mottobar is a windowed program on Windows: started from a console, it has none of its
// own, and what it prints would go nowhere.
namespace WindowsConsole {

// When standard output leads nowhere (no pipe or file was handed to the program), attaches
// to the console of the process that started it and prints there: standard output, and
// standard error unless that was handed over. Does nothing without such a console.
void attachToParent();

enum class Stream {
    Output,
    Error,
};

// Writes a line of text to a console as its own characters (whatever its code page).
// False when the stream is no console (a pipe, a file), which is left to the caller.
bool writeLineToConsole(const QString& line, Stream stream);

} // namespace WindowsConsole

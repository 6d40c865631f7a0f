#pragma once

#include <QString>

// mottobar is a windowed program on Windows: started from a console, it has none of its
// own, and what it prints would go nowhere.
namespace WindowsConsole {

// When standard output leads nowhere (no pipe or file was handed to the program), attaches
// to the console of the process that started it and prints there: standard output, and
// standard error unless that was handed over. Does nothing without such a console.
void attachToParent();

// Writes a line of text to standard output: to a console as its own characters (whatever
// its code page), elsewhere (a pipe, a file) as UTF-8 bytes. False when it is no console.
bool writeLineToConsole(const QString& line);

} // namespace WindowsConsole

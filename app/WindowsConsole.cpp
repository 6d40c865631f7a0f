#include "WindowsConsole.h"

#include <windows.h>

#include <string>

#include <cstdio>

namespace {

bool leadsSomewhere(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Points the C stream, and the handle behind it, at the console.
void reopenOnConsole(DWORD stream, FILE* file)
{
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", file) != 0) {
        return;
    }
    const HANDLE console = CreateFileW(L"CONOUT$",
                                       GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr,
                                       OPEN_EXISTING,
                                       0,
                                       nullptr);
    if (console != INVALID_HANDLE_VALUE) {
        SetStdHandle(stream, console);
    }
}

} // namespace

namespace WindowsConsole {

void attachToParent()
{
    if (leadsSomewhere(STD_OUTPUT_HANDLE)) {
        return;
    }
    const bool errorHandedOver = leadsSomewhere(STD_ERROR_HANDLE);
    // Refused as well when the program has a console already (Wine gives it the one of the
    // program that started it), which serves as well.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) {
        return;
    }
    reopenOnConsole(STD_OUTPUT_HANDLE, stdout);
    if (!errorHandedOver) {
        reopenOnConsole(STD_ERROR_HANDLE, stderr);
    }
}

bool writeLineToConsole(const QString& line, Stream stream)
{
    HANDLE out = GetStdHandle(stream == Stream::Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (out == nullptr || out == INVALID_HANDLE_VALUE || !GetConsoleMode(out, &mode)) {
        return false;
    }
    const std::wstring text = (line + QLatin1Char('\n')).toStdWString();
    DWORD written = 0;
    return WriteConsoleW(out, text.c_str(), DWORD(text.size()), &written, nullptr) != 0;
}

} // namespace WindowsConsole

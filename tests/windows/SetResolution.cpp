// Changes the primary display's resolution as a Windows program does, for the smoke run:
// the system then tells every window (WM_DISPLAYCHANGE).
// Usage: SetResolution WIDTH HEIGHT; status 0 when the change was made.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: SetResolution WIDTH HEIGHT\n", stderr);
        return 2;
    }
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = DWORD(std::strtoul(argv[1], nullptr, 10));
    mode.dmPelsHeight = DWORD(std::strtoul(argv[2], nullptr, 10));
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    const LONG result = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
    if (result != DISP_CHANGE_SUCCESSFUL) {
        std::fprintf(stderr, "SetResolution: %lux%lu refused (%ld)\n", mode.dmPelsWidth, mode.dmPelsHeight, result);
        return 1;
    }
    return 0;
}

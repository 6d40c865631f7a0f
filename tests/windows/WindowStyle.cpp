// Prints the extended style of the top-level window with the given title, for the smoke
// run: "0x%08lx" on a line of its own. Status 1 when there is no such window.
// Usage: WindowStyle TITLE

#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: WindowStyle TITLE\n", stderr);
        return 2;
    }
    HWND window = FindWindowW(nullptr, argv[1]);
    if (!window) {
        std::fputs("WindowStyle: no such window\n", stderr);
        return 1;
    }
    std::printf("0x%08lx\n", static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    return 0;
}

// Reads and presses the controls of a shown top-level window, for the installer's test. A
// window's title matches TITLE when it is TITLE and maybe spaces (NSIS adds one on pages
// without a caption of their own).
//   WindowControls TITLE      prints the texts of the window's visible controls, one a line,
//                             in UTF-8, line breaks within a text made spaces
//   WindowControls TITLE ID   clicks the button of that id (IDCANCEL 2, IDYES 6...) in a
//                             shown window of that title that has one, as a mouse click does
// Status 1 when there is no such window or button.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The text of a window of another program, asked of that program.
std::wstring textOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length) || length == 0) {
        return {};
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(
            window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000, &copied)) {
        return {};
    }
    text.resize(copied);
    return text;
}

void printLine(std::wstring text)
{
    for (wchar_t& letter : text) {
        if (letter == L'\r' || letter == L'\n') {
            letter = L' ';
        }
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string line(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), line.data(), size, nullptr, nullptr);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
}

BOOL CALLBACK printControl(HWND control, LPARAM)
{
    if (IsWindowVisible(control)) {
        const std::wstring text = textOf(control);
        if (!text.empty()) {
            printLine(text);
        }
    }
    return TRUE;
}

struct Search
{
    const wchar_t* title;
    int button; // 0: any window of the title
    HWND found;
};

BOOL CALLBACK findWindow(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<Search*>(lParam);
    std::wstring title = textOf(window);
    title.erase(title.find_last_not_of(L' ') + 1);
    if (!IsWindowVisible(window) || title != search->title) {
        return TRUE;
    }
    if (search->button != 0) {
        HWND button = GetDlgItem(window, search->button);
        if (!button || !IsWindowVisible(button) || !IsWindowEnabled(button)) {
            return TRUE;
        }
    }
    search->found = window;
    return FALSE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 && argc != 3) {
        std::fputs("usage: WindowControls TITLE [BUTTON_ID]\n", stderr);
        return 2;
    }
    Search search = {argv[1], argc == 3 ? int(std::wcstol(argv[2], nullptr, 10)) : 0, nullptr};
    EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
        std::fputs("WindowControls: no such window\n", stderr);
        return 1;
    }
    if (search.button == 0) {
        EnumChildWindows(search.found, printControl, 0);
        return 0;
    }
    // What a click on the button sends its window.
    HWND button = GetDlgItem(search.found, search.button);
    return PostMessageW(
               search.found, WM_COMMAND, MAKEWPARAM(search.button, BN_CLICKED), reinterpret_cast<LPARAM>(button))
        ? 0
        : 1;
}

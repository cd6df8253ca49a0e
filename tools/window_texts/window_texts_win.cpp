// Prints what the visible windows of the desktop say, as UTF-8: each window's
// title, then the class and text of each of its visible controls, so that a
// script can read another program's dialogs (the installer's pages) as a
// person reads them:
//   window<TAB>TITLE
//   <TAB>CLASS<TAB>TEXT
// With an argument, only the windows whose title contains it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
        nullptr, nullptr);
    return bytes;
}

// WM_GETTEXT rather than GetWindowTextW: only the message reads a control of
// another program.
std::wstring textOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &length)
        || length == 0)
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
        SMTO_ABORTIFHUNG, 1000, &copied);
    text.resize(copied);
    return text;
}

std::wstring classOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// One line, whatever the text holds: line breaks become blanks.
std::string line(const std::wstring &text)
{
    std::string bytes = utf8(text);
    for (char &c : bytes)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return bytes;
}

BOOL CALLBACK printControl(HWND control, LPARAM)
{
    if (!IsWindowVisible(control))
        return TRUE;
    const std::wstring text = textOf(control);
    if (!text.empty())
        std::printf("\t%s\t%s\n", line(classOf(control)).c_str(), line(text).c_str());
    return TRUE;
}

BOOL CALLBACK printWindow(HWND window, LPARAM filter)
{
    if (!IsWindowVisible(window))
        return TRUE;
    const std::wstring title = textOf(window);
    const auto *wanted = reinterpret_cast<const wchar_t *>(filter);
    if (wanted != nullptr && title.find(wanted) == std::wstring::npos)
        return TRUE;
    std::printf("window\t%s\n", line(title).c_str());
    EnumChildWindows(window, printControl, 0);
    return TRUE;
}

} // namespace

int main()
{
    _setmode(_fileno(stdout), _O_BINARY); // UTF-8 bytes and "\n" as they are
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const wchar_t *filter = count > 1 ? arguments[1] : nullptr;
    EnumWindows(printWindow, reinterpret_cast<LPARAM>(filter));
    std::fflush(stdout);
    return 0;
}

#include "test_platform.h"

#include <QDir>

#include <windows.h>

namespace test_support {

UnreadableFile::UnreadableFile(const QString &path)
    : m_path(path)
    , m_undo(reinterpret_cast<std::intptr_t>(CreateFileW(
          reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
          GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)))
{ }

UnreadableFile::~UnreadableFile()
{
    const auto handle = reinterpret_cast<HANDLE>(m_undo);
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
}

// Windows has no limit on file size per process.
FullDisk::FullDisk(std::int64_t) { }

FullDisk::~FullDisk() = default;

std::optional<QString> folderRefusingNewFiles()
{
    return std::nullopt;
}

// Wine's ntdll has a function of its own that Windows' lacks.
OpenedFiles::OpenedFiles(const QString &)
    : m_watch(-1)
{ }

OpenedFiles::~OpenedFiles() = default;

std::optional<QStringList> OpenedFiles::names()
{
    // Windows tells of changes in a folder, not of files being opened.
    return std::nullopt;
}

bool makeFileThatBlocksReaders(const QString &)
{
    // Pipes live under \\.\pipe\ only, never in a folder a dialog shows.
    return false;
}

bool runsUnderWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

} // namespace test_support

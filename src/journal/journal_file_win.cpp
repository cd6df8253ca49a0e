// Journal file access on Windows: wide-character paths (Cyrillic and blanks
// as they are), file handles, FlushFileBuffers, renames through the handle.

#include "journal/journal_file_platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace journal::platform {

namespace {

// WriteFile takes at most this many bytes per call here.
constexpr std::size_t WriteStep = std::size_t {1} << 30;
constexpr std::size_t NameLimit = 255;
// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD DiskQuotaExceeded = 1295;

SystemError lastError()
{
    return {static_cast<std::int64_t>(::GetLastError())};
}

// Windows reports a path that runs through a file ("old.txt\\new.txt") as a
// missing folder; the nearest part of the path that exists tells the two apart.
SystemError openError(const std::filesystem::path &path)
{
    SystemError error = lastError();
    if (error.code != ERROR_PATH_NOT_FOUND)
        return error;
    std::error_code failed;
    for (std::filesystem::path part = path.parent_path();
         !part.empty() && part != part.parent_path(); part = part.parent_path()) {
        const std::filesystem::file_status status = std::filesystem::status(part, failed);
        if (status.type() == std::filesystem::file_type::not_found)
            continue;
        if (status.type() == std::filesystem::file_type::regular)
            error.code = ERROR_DIRECTORY;
        break;
    }
    return error;
}

HANDLE handle(std::intptr_t value)
{
    return reinterpret_cast<HANDLE>(value);
}

std::intptr_t value(HANDLE handle)
{
    return reinterpret_cast<std::intptr_t>(handle);
}

// A path the system takes at any length: a long absolute one gets the
// "\\?\" prefix, which lifts the limit of 260 characters.
std::wstring systemPath(const std::filesystem::path &path)
{
    std::wstring text = path.native();
    std::replace(text.begin(), text.end(), L'/', L'\\');
    if (text.size() < MAX_PATH - 12 || text.rfind(L"\\\\?\\", 0) == 0
        || text.rfind(L"\\\\.\\", 0) == 0)
        return text;
    std::error_code failed;
    std::wstring full = std::filesystem::absolute(path, failed).native();
    if (failed)
        return text;
    std::replace(full.begin(), full.end(), L'/', L'\\');
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = ::WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(std::max(size, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
        size, nullptr, nullptr);
    return result;
}

// The system's own text for an error, in the language of the system.
std::string systemText(DWORD code)
{
    wchar_t *buffer = nullptr;
    const DWORD size = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::wstring text = size > 0 && buffer != nullptr ? std::wstring(buffer, size) : L"";
    ::LocalFree(buffer);
    while (!text.empty()
        && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '
            || text.back() == L'.'))
        text.pop_back();
    return utf8(text);
}

struct Reason
{
    DWORD code;
    const char *reading;
    const char *writing;
};

// Our words for what the system reports, for reading and for writing.
constexpr Reason Reasons[] = {
    {ERROR_FILE_NOT_FOUND, "такого файла нет", "такого файла нет"},
    {ERROR_PATH_NOT_FOUND, "нет папки, в которой он должен лежать",
        "нет папки, в которой он должен лежать"},
    {ERROR_INVALID_DRIVE, "такого диска нет", "такого диска нет"},
    {ERROR_BAD_NETPATH, "сетевой путь не найден", "сетевой путь не найден"},
    {ERROR_BAD_NET_NAME, "сетевой путь не найден", "сетевой путь не найден"},
    {ERROR_NETNAME_DELETED, "сетевой диск больше недоступен", "сетевой диск больше недоступен"},
    {ERROR_DIRECTORY, "в пути к нему стоит файл, а не папка",
        "в пути к нему стоит файл, а не папка"},
    {ERROR_ACCESS_DENIED, "нет прав на чтение", "нет прав на запись"},
    {ERROR_SHARING_VIOLATION, "файл занят другой программой", "файл занят другой программой"},
    {ERROR_LOCK_VIOLATION, "файл занят другой программой", "файл занят другой программой"},
    {ERROR_WRITE_PROTECT, "диск защищён от записи", "диск защищён от записи"},
    {ERROR_NOT_READY, "устройство не готово", "устройство не готово"},
    {ERROR_DISK_FULL, "на диске нет места", "на диске нет места"},
    {ERROR_HANDLE_DISK_FULL, "на диске нет места", "на диске нет места"},
    {DiskQuotaExceeded, "исчерпана квота на диске", "исчерпана квота на диске"},
    {ERROR_FILE_TOO_LARGE, "файл слишком велик", "файл слишком велик для этого диска"},
    {ERROR_FILENAME_EXCED_RANGE, "слишком длинное имя файла или путь",
        "слишком длинное имя файла или путь"},
    {ERROR_INVALID_NAME, "недопустимое имя файла", "недопустимое имя файла"},
    {ERROR_BAD_PATHNAME, "недопустимый путь", "недопустимый путь"},
    {ERROR_CRC, "ошибка чтения с диска", "ошибка записи на диск"},
    {ERROR_READ_FAULT, "ошибка чтения с диска", "ошибка чтения с диска"},
    {ERROR_WRITE_FAULT, "ошибка записи на диск", "ошибка записи на диск"},
    {ERROR_GEN_FAILURE, "устройство не отвечает", "устройство не отвечает"},
    {ERROR_DEV_NOT_EXIST, "устройство недоступно", "устройство недоступно"},
    {ERROR_TOO_MANY_OPEN_FILES, "открыто слишком много файлов", "открыто слишком много файлов"},
    {ERROR_NOT_ENOUGH_MEMORY, "не хватает памяти", "не хватает памяти"},
    {ERROR_OUTOFMEMORY, "не хватает памяти", "не хватает памяти"},
    {ERROR_FILE_EXISTS, "такой файл уже есть", "такой файл уже есть"},
    {ERROR_ALREADY_EXISTS, "такой файл уже есть", "такой файл уже есть"},
    {ERROR_CANT_ACCESS_FILE, "к файлу нет доступа", "к файлу нет доступа"},
    {ERROR_NOT_SAME_DEVICE, "файл лежит на другом диске", "файл лежит на другом диске"},
};

} // namespace

std::string reason(SystemError error, Purpose purpose)
{
    const auto code = static_cast<DWORD>(error.code);
    for (const Reason &known : Reasons) {
        if (known.code == code)
            return purpose == Purpose::Reading ? known.reading : known.writing;
    }
    char number[32];
    std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(code));
    std::string text = std::string("ошибка Windows ") + number;
    const std::string own = systemText(code);
    if (!own.empty())
        text += " (" + own + ")";
    return text;
}

Condition condition(SystemError error)
{
    switch (static_cast<DWORD>(error.code)) {
    case ERROR_ACCESS_DENIED:
        return Condition::AccessDenied;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return Condition::AlreadyExists;
    case ERROR_FILENAME_EXCED_RANGE:
        return Condition::NameTooLong;
    default:
        return Condition::Other;
    }
}

Kind kindOf(const std::filesystem::path &path)
{
    const std::wstring name = systemPath(path);
    if (name.rfind(L"\\\\.\\pipe\\", 0) == 0)
        return Kind::Pipe;
    if (name.rfind(L"\\\\.\\", 0) == 0)
        return Kind::Device;
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Kind::Missing;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return Kind::Folder;
    return Kind::Regular;
}

bool isWritable(const std::filesystem::path &path)
{
    const DWORD attributes = ::GetFileAttributesW(systemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

std::size_t nameLimit(const std::filesystem::path &)
{
    return NameLimit;
}

bool reservesDeviceNames()
{
    return true;
}

File File::openForReading(const std::filesystem::path &path, SystemError &error)
{
    const HANDLE opened = ::CreateFileW(systemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        error = openError(path);
    return File(value(opened));
}

File File::openForWriting(const std::filesystem::path &path, SystemError &error)
{
    const HANDLE opened = ::CreateFileW(systemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        error = openError(path);
    return File(value(opened));
}

File File::create(
    const std::filesystem::path &path, const std::filesystem::path &, SystemError &error)
{
    // Other programs may read the new file but neither write nor delete it
    // while it is written; the leave to delete it is this program's own, to
    // rename it while it is still held.
    const HANDLE opened = ::CreateFileW(systemPath(path).c_str(), GENERIC_WRITE | DELETE,
        FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        error = openError(path);
    return File(value(opened));
}

File File::createUnnamed(
    const std::filesystem::path &, const std::filesystem::path &, SystemError &error)
{
    // Windows has no file without a name: a named one, held open without
    // leave to delete it, stands in.
    error = {ERROR_NOT_SUPPORTED};
    return File();
}

bool File::isOpen() const
{
    return m_handle != -1;
}

std::optional<std::uint64_t> File::size() const
{
    LARGE_INTEGER size {};
    if (::GetFileType(handle(m_handle)) != FILE_TYPE_DISK
        || ::GetFileSizeEx(handle(m_handle), &size) == 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::optional<std::size_t> File::read(char *into, std::size_t size, SystemError &error)
{
    DWORD got = 0;
    const auto step = static_cast<DWORD>(std::min(size, WriteStep));
    if (::ReadFile(handle(m_handle), into, step, &got, nullptr) == 0) {
        // The writing end of a pipe closed: that is the end of the text.
        if (::GetLastError() == ERROR_BROKEN_PIPE)
            return 0;
        error = lastError();
        return std::nullopt;
    }
    return static_cast<std::size_t>(got);
}

std::optional<SystemError> File::write(std::span<const std::string_view> pieces)
{
    for (const std::string_view piece : pieces) {
        std::size_t done = 0;
        while (done < piece.size()) {
            DWORD written = 0;
            const auto step = static_cast<DWORD>(std::min(piece.size() - done, WriteStep));
            if (::WriteFile(handle(m_handle), piece.data() + done, step, &written, nullptr) == 0)
                return lastError();
            // Nothing written of what is left is a failure too, not a reason to try forever.
            if (written == 0)
                return SystemError {ERROR_WRITE_FAULT};
            done += written;
        }
    }
    return std::nullopt;
}

std::optional<SystemError> File::resize(std::uint64_t size)
{
    LARGE_INTEGER at {};
    at.QuadPart = static_cast<LONGLONG>(size);
    if (::SetFilePointerEx(handle(m_handle), at, nullptr, FILE_BEGIN) == 0
        || ::SetEndOfFile(handle(m_handle)) == 0)
        return lastError();
    return std::nullopt;
}

std::optional<SystemError> File::flush()
{
    if (::FlushFileBuffers(handle(m_handle)) == 0)
        return lastError();
    return std::nullopt;
}

std::optional<SystemError> File::link(const std::filesystem::path &)
{
    return SystemError {ERROR_NOT_SUPPORTED};
}

std::optional<SystemError> File::close()
{
    if (m_handle == -1)
        return std::nullopt;
    if (::CloseHandle(handle(std::exchange(m_handle, -1))) == 0)
        return lastError();
    return std::nullopt;
}

std::optional<SystemError> File::replace(
    const std::filesystem::path &name, const std::filesystem::path &target)
{
    // Renamed through its own handle, the file is never free for another
    // save's cleaning to take between its last byte and its new name.
    const std::wstring to = systemPath(target);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + to.size() * sizeof(wchar_t));
    auto *rename = reinterpret_cast<FILE_RENAME_INFO *>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(to.size() * sizeof(wchar_t));
    std::memcpy(rename->FileName, to.data(), rename->FileNameLength);
    if (::SetFileInformationByHandle(
            handle(m_handle), FileRenameInfo, rename, static_cast<DWORD>(buffer.size()))
        != 0) {
        // The new entry follows the bytes to the disk.
        ::FlushFileBuffers(handle(m_handle));
        return std::nullopt;
    }
    const SystemError byHandle = lastError();
    // Where the file system cannot rename an open file, it is closed and
    // moved by its name.
    if (byHandle.code != ERROR_INVALID_PARAMETER && byHandle.code != ERROR_NOT_SUPPORTED
        && byHandle.code != ERROR_INVALID_FUNCTION)
        return byHandle;
    if (const std::optional<SystemError> closed = close())
        return closed;
    if (::MoveFileExW(systemPath(name).c_str(), to.c_str(),
            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        == 0)
        return lastError();
    return std::nullopt;
}

void remove(const std::filesystem::path &path)
{
    ::DeleteFileW(systemPath(path).c_str());
}

void removeUnused(const std::filesystem::path &path)
{
    // A save in progress holds its file open without leave to others to
    // delete it, so this fails for it.
    ::DeleteFileW(systemPath(path).c_str());
}

void returnFreedMemory()
{
    // Large blocks go back to the system as they are freed; the rest of the
    // heap gives up what it no longer needs.
    ::HeapCompact(::GetProcessHeap(), 0);
}

} // namespace journal::platform

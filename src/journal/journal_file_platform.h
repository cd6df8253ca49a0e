#pragma once

// The part of journal file access that differs between systems. Each
// system's unit (journal_file_unix.cpp, journal_file_win.cpp) implements it
// with that system's own calls; journal_file.cpp builds loading and the
// safe save on top of it. Paths are the system's own (bytes on Unix, wide
// characters on Windows), texts for the user UTF-8.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace journal::platform {

/// The error a failed system call left behind: errno, or GetLastError() on Windows.
struct SystemError
{
    std::int64_t code = 0;
};

enum class Purpose { Reading, Writing };

/// Why a call failed, in Russian (UTF-8), for a message: our own words for
/// what the system reported, its own text in brackets for errors we do not name.
std::string reason(SystemError error, Purpose purpose);

enum class Condition { AccessDenied, AlreadyExists, NameTooLong, Other };

/// What kind of failure the error is, where the save acts on it.
Condition condition(SystemError error);

enum class Kind { Missing, Regular, Folder, Device, Pipe };

/// What lies at the path, links followed.
Kind kindOf(const std::filesystem::path &path);

/// Whether this program may write an existing file.
bool isWritable(const std::filesystem::path &path);

/// The longest entry name the folder's file system takes, in the units of
/// the system's paths (bytes on Unix, UTF-16 units on Windows).
std::size_t nameLimit(const std::filesystem::path &folder);

/// Whether names such as "nul" or "com1.txt" stand for devices in every folder.
bool reservesDeviceNames();

/// An open file, closed when dropped.
class File
{
public:
    File() = default;
    File(const File &) = delete;
    File &operator=(const File &) = delete;
    File(File &&other) noexcept;
    File &operator=(File &&other) noexcept;
    ~File();

    /// An existing file, for reading; other programs may read it meanwhile.
    static File openForReading(const std::filesystem::path &path, SystemError &error);
    /// An existing file or device, for writing in place from its start; nothing is cut off.
    static File openForWriting(const std::filesystem::path &path, SystemError &error);
    /// A new file that must not exist yet; it gets the permissions and owner
    /// of `like` where that is an existing file. It is held from the moment
    /// it has its name until it is closed: removeUnused() leaves it.
    static File create(
        const std::filesystem::path &path, const std::filesystem::path &like, SystemError &error);
    /// A new file in `folder` that has no name until link() gives it one,
    /// and vanishes if the program dies first; permissions and owner as
    /// create() gives them. Not open where the system or the folder's file
    /// system has no such files.
    static File createUnnamed(
        const std::filesystem::path &folder, const std::filesystem::path &like, SystemError &error);

    bool isOpen() const;
    /// The size of a file on a disk; nothing for a device or a pipe.
    std::optional<std::uint64_t> size() const;
    /// Reads at most `size` bytes; 0 bytes at the end of the file.
    std::optional<std::size_t> read(char *into, std::size_t size, SystemError &error);
    /// Writes the pieces in order, with as few calls as the system allows.
    std::optional<SystemError> write(std::span<const std::string_view> pieces);
    /// Cuts the file off after `size` bytes.
    std::optional<SystemError> resize(std::uint64_t size);
    /// Returns once the written bytes lie on the disk.
    std::optional<SystemError> flush();
    /// Gives a file made by createUnnamed() its name, which must be free.
    std::optional<SystemError> link(const std::filesystem::path &path);
    /// Puts this file, complete and flushed, which has the name `name`, in
    /// the place of `target` in one step, replacing what was there. The
    /// file stays held meanwhile, so that no other save takes it for a
    /// leftover; where the system can, the new entry of the folder lies on
    /// the disk once this returns.
    std::optional<SystemError> replace(
        const std::filesystem::path &name, const std::filesystem::path &target);
    /// Closes the file; a late write error shows here.
    std::optional<SystemError> close();

private:
    explicit File(std::intptr_t handle)
        : m_handle(handle)
    { }

    // A descriptor on Unix, a HANDLE on Windows; -1 for none on both.
    std::intptr_t m_handle = -1;
};

/// Removes a file left over by a failed save; a failure is not worth a message.
void remove(const std::filesystem::path &path);

/// Removes a file that a killed save left behind, unless some program
/// (another save, most likely) still holds it.
void removeUnused(const std::filesystem::path &path);

/// Hands memory that a dropped large journal held back to the system.
void returnFreedMemory();

} // namespace journal::platform

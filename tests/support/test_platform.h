#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What a test needs that each system gives in its own way.
namespace test_support {

/// Whether the tests run under Wine rather than on Windows itself; for the
/// few cases where Wine does not do what Windows does.
bool runsUnderWine();

/// While it lives, the program cannot read the file, as a user meets it: on
/// Unix the file's mode forbids it (and a test run as root asks the file
/// system as an ordinary user meanwhile, since root reads every file); on
/// Windows another program holds the file open without sharing it.
class UnreadableFile
{
public:
    explicit UnreadableFile(const QString &path);
    ~UnreadableFile();

    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

private:
    QString m_path;
    std::intptr_t m_undo; // the previous file system user, or the holding handle
};

/// A folder that exists and lists quickly but takes no new file, for a save
/// that fails at the file system; none where the system has no such folder
/// for every user (Windows: an administrator, Wine's user too, writes
/// everywhere, and Wine's drive Z: shows Linux's /proc with files that block
/// a reader).
std::optional<QString> folderRefusingNewFiles();

/// Tells which files of a folder some program opened while it lives (the
/// folder itself, opened to list it, does not count).
class OpenedFiles
{
public:
    explicit OpenedFiles(const QString &folder);
    ~OpenedFiles();

    OpenedFiles(const OpenedFiles &) = delete;
    OpenedFiles &operator=(const OpenedFiles &) = delete;

    /// The names of the files opened so far; nothing where the system does not tell.
    std::optional<QStringList> names();

private:
    std::intptr_t m_watch; // an inotify descriptor, or -1
    QStringList m_names;
};

/// Makes a file at `path` that blocks whoever reads it, for good (a pipe
/// nobody writes to); false where the system keeps no such file in a folder.
bool makeFileThatBlocksReaders(const QString &path);

/// While it lives, no file of this process grows beyond `bytes`, as on a
/// full disk: a write past that fails. Where the system has no such limit,
/// `works()` is false and nothing changes.
class FullDisk
{
public:
    explicit FullDisk(std::int64_t bytes);
    ~FullDisk();

    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool works() const { return m_works; }

private:
    bool m_works = false;
    std::int64_t m_undo = 0; // the limit before
};

} // namespace test_support

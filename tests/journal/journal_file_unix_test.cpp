// Journal files where Unix differs: devices, pipes, permissions of other
// users, file size limits, links, and what the system's errors say.

#include "journal/draw_journal.h"
#include "journal/journal_file_platform.h"
#include "journal/safe_save.h"

#include "journal_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using journal::DrawJournal;
using journal_files::JournalFile;
using journal_files::readBytes;
using journal_files::sampleJournal;
using journal_files::speaksRussianOnly;
using journal_files::writeBytes;

namespace {

// Set by a test: the error that the next flushes to the disk fail with.
std::atomic<int> failingFlush {0};

// Runs `check` as an ordinary user: root may write any file, so permission
// cases are only real for someone else. Returns whether `check` held.
bool asOrdinaryUser(const QString &dir, const std::function<bool()> &check)
{
    if (geteuid() != 0)
        return check();
    constexpr uid_t Nobody = 65534;
    const std::string folder = QFile::encodeName(dir).toStdString();
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
        EXPECT_EQ(::chown(entry.path().c_str(), Nobody, Nobody), 0);
    EXPECT_EQ(::chown(folder.c_str(), Nobody, Nobody), 0);
    const pid_t child = fork();
    if (child == 0) {
        const bool held = setgid(Nobody) == 0 && setuid(Nobody) == 0 && check();
        _exit(held ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void setMode(const QString &path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

DrawJournal largeJournal()
{
    DrawJournal journal = sampleJournal();
    for (int i = 0; i < 20000; ++i)
        journal.addRow("1-11-21\t2-12-22\t3-13-23\t4-14-24\t5-15-25\t" + std::to_string(i));
    return journal;
}

// Runs `save` with files limited to a few kilobytes, so that a write stops
// half way, as on a full disk.
template<typename Save> auto withSmallFileLimit(Save save)
{
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = rlim_t {64} * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    auto result = save();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    return result;
}

} // namespace

namespace {

// What reaches the disk in which order, while a test records it: flushes
// of files and folders and renames, each with the path it acts on.
std::atomic<bool> recording {false};
std::mutex recordedLock;
std::vector<std::string> recorded;

std::string pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096] = {};
    const ssize_t size = ::readlink(link, target, sizeof target - 1);
    return size > 0 ? std::string(target, static_cast<std::size_t>(size)) : std::string();
}

void record(const std::string &event)
{
    if (!recording)
        return;
    const std::lock_guard lock(recordedLock);
    recorded.push_back(event);
}

std::string kindOf(int fd)
{
    struct stat status
    {
    };
    return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) ? "folder " : "file ";
}

} // namespace

// The test program's own fdatasync, in place of the C library's: it fails
// while a test asks for that, as a failing disk or a network file system
// reports a late write error only when the data is flushed.
extern "C" int fdatasync(int fd)
{
    if (const int error = failingFlush.load()) {
        errno = error;
        return -1;
    }
    record("flush " + kindOf(fd) + pathOf(fd));
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

// The same for fsync and rename, which only record what they do.
extern "C" int fsync(int fd)
{
    record("flush " + kindOf(fd) + pathOf(fd));
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int rename(const char *from, const char *to)
{
    record(std::string("rename to ") + to);
    return static_cast<int>(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

// A save returns once the new file and its name lie on the disk: the bytes
// are flushed before the file takes the target's name, and the folder,
// which holds the name, after it, so that a power loss then loses neither.
TEST_F(JournalFile, TheNewFileAndItsNameAreOnTheDiskWhenTheSaveReturns)
{
    writeBytes(path("j.txt"), "old\r\n");
    const std::string folder
        = QFile::encodeName(QFileInfo(m_dir.path()).canonicalFilePath()).toStdString();
    const std::string target = QFile::encodeName(path("j.txt")).toStdString();
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "over an old file" : "as a new file");
        if (!exists)
            QFile::remove(path("j.txt"));
        {
            const std::lock_guard lock(recordedLock);
            recorded.clear();
        }
        recording = true;
        const auto error = journal::saveFileSafely(path("j.txt"), "new\r\n");
        recording = false;
        ASSERT_FALSE(error) << error->message.toStdString();
        const std::lock_guard lock(recordedLock);
        const auto renamed = std::find(recorded.begin(), recorded.end(), "rename to " + target);
        ASSERT_NE(renamed, recorded.end()) << testing::PrintToString(recorded);
        EXPECT_TRUE(std::any_of(recorded.begin(), renamed, [&](const std::string &e) {
            return e.starts_with("flush file " + folder + "/");
        })) << testing::PrintToString(recorded);
        EXPECT_NE(std::find(renamed, recorded.end(), "flush folder " + folder), recorded.end())
            << testing::PrintToString(recorded);
    }
    EXPECT_EQ(readBytes(path("j.txt")), "new\r\n");
}

// The replaced file is let go of after the save has returned; no
// descriptor stays open for good, however many saves there were.
TEST_F(JournalFile, SavesLeaveNoFileOpen)
{
    const auto openFiles = [] {
        return QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
            .size();
    };
    writeBytes(path("j.txt"), "old\r\n");
    const qsizetype before = openFiles();
    for (int save = 0; save < 50; ++save)
        ASSERT_FALSE(journal::saveFileSafely(path("j.txt"), std::to_string(save)));
    for (int wait = 0; wait < 200 && openFiles() > before; ++wait)
        ::usleep(10000);
    EXPECT_EQ(openFiles(), before);
    EXPECT_EQ(readBytes(path("j.txt")), "49");
    EXPECT_EQ(entries(), QStringList {"j.txt"});
}

TEST_F(JournalFile, SaveThroughALinkKeepsTheLinkAndPermissions)
{
    writeBytes(path("real.txt"), "old\r\n");
    setMode(path("real.txt"), 0600);
    ASSERT_TRUE(QFile::link(path("real.txt"), path("link.txt")));
    DrawJournal journal;
    journal.setColumns("a");
    ASSERT_FALSE(journal::saveJournal(journal, path("link.txt")));
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_EQ(readBytes(path("real.txt")), "a\r\n");
    EXPECT_EQ(QFileInfo(path("real.txt")).permissions() & 0x7777,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST_F(JournalFile, FailedSaveToADeviceOrPipeKeepsTheOldFile)
{
    const std::string old = "old\r\njournal\r\n";
    writeBytes(path("old.txt"), old);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);

    struct Case
    {
        const char *what;
        QString target;
    };
    const Case cases[] = {
        {"the disk is full", QStringLiteral("/dev/full")},
        {"a pipe nobody reads (must not hang)", path("pipe")},
    };
    const DrawJournal journal = sampleJournal();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = journal::saveJournal(journal, c.target);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->message.contains(c.target)) << error->message.toStdString();
        EXPECT_TRUE(speaksRussianOnly(error->message, c.target)) << error->message.toStdString();
        EXPECT_EQ(readBytes(path("old.txt")), old);
        EXPECT_EQ(entries(), QStringList {"old.txt"}); // the pipe is no entry here
        EXPECT_TRUE(std::filesystem::is_fifo(QFile::encodeName(path("pipe")).toStdString()));
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST_F(JournalFile, SaveThatRunsOutOfSpaceKeepsTheOldFile)
{
    const std::string old = "old\r\njournal\r\n";
    writeBytes(path("j.txt"), old);
    const DrawJournal journal = largeJournal();
    const auto error
        = withSmallFileLimit([&] { return journal::saveJournal(journal, path("j.txt")); });
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->message.contains(QStringLiteral("файл слишком велик")))
        << error->message.toStdString();
    EXPECT_EQ(readBytes(path("j.txt")), old);
    EXPECT_EQ(entries(), QStringList {"j.txt"});
}

TEST_F(JournalFile, SaveToTheNullDeviceSucceeds)
{
    const DrawJournal journal = sampleJournal();
    EXPECT_FALSE(journal::saveJournal(journal, QStringLiteral("/dev/null")));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(JournalFile, NulIsAnOrdinaryFileNameHere)
{
    // Only Windows keeps "nul" for a device; here it is a file like any other.
    const DrawJournal journal = sampleJournal();
    ASSERT_FALSE(journal::saveJournal(journal, path("nul")));
    EXPECT_EQ(readBytes(path("nul")), journal::journalFileText(journal));
    DrawJournal loaded;
    ASSERT_FALSE(journal::loadJournal(loaded, path("nul")));
    EXPECT_TRUE(loaded == journal);
}

TEST_F(JournalFile, ReadOnlyTargetKeepsItsBytes)
{
    const std::string old = "read\r\nonly\r\n";
    writeBytes(path("j.txt"), old);
    setMode(path("j.txt"), 0444);
    const DrawJournal journal = sampleJournal();
    EXPECT_TRUE(asOrdinaryUser(m_dir.path(), [&] {
        const auto error = journal::saveJournal(journal, path("j.txt"));
        return error && readBytes(path("j.txt")) == old && entries() == QStringList {"j.txt"};
    }));
    EXPECT_EQ(readBytes(path("j.txt")), old);
}

TEST_F(JournalFile, UnwritableFolderGetsTheFileWrittenInPlace)
{
    // The folder takes no new file, the file itself may be written: it is
    // written where it is. A file that does not exist yet cannot be made.
    writeBytes(path("j.txt"), std::string(5000, 'o'));
    setMode(m_dir.path(), 0555);
    const DrawJournal journal = sampleJournal();
    const std::string expected = journal::journalFileText(journal);
    EXPECT_TRUE(asOrdinaryUser(m_dir.path(), [&] {
        const auto saved = journal::saveJournal(journal, path("j.txt"));
        const auto refused = journal::saveJournal(journal, path("new.txt"));
        return !saved && readBytes(path("j.txt")) == expected && refused
            && refused->message.contains(QStringLiteral("нет прав на запись"))
            && entries() == QStringList {"j.txt"};
    }));
    setMode(m_dir.path(), 0755);
    EXPECT_EQ(readBytes(path("j.txt")), expected);
}

TEST_F(JournalFile, FailedSaveInPlaceKeepsTheOldFile)
{
    // Written in place, the file runs out of space half way: its old bytes
    // are put back.
    const std::string old = "old\r\njournal\r\n";
    writeBytes(path("j.txt"), old);
    setMode(m_dir.path(), 0555);
    const DrawJournal journal = largeJournal();
    EXPECT_TRUE(asOrdinaryUser(m_dir.path(), [&] {
        const auto error
            = withSmallFileLimit([&] { return journal::saveJournal(journal, path("j.txt")); });
        return error && !error->message.contains(QStringLiteral("восстановить"))
            && readBytes(path("j.txt")) == old && entries() == QStringList {"j.txt"};
    }));
    setMode(m_dir.path(), 0755);
    EXPECT_EQ(readBytes(path("j.txt")), old);
}

TEST_F(JournalFile, FailedFlushIsAFailedSave)
{
    // A late write error shows only when the data is flushed to the disk:
    // that save failed, the old file stays and the new one is not made.
    const std::string old = "old\r\njournal\r\n";
    writeBytes(path("j.txt"), old);
    struct Case
    {
        int error;
        const char *reason;
    };
    const Case cases[] = {
        {EIO, "ошибка записи на диск"},
        {ENOSPC, "на диске нет места"},
        {EDQUOT, "исчерпана квота на диске"},
    };
    const DrawJournal journal = sampleJournal();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        failingFlush = c.error;
        const auto overOld = journal::saveJournal(journal, path("j.txt"));
        const auto asNew = journal::saveJournal(journal, path("new.txt"));
        failingFlush = 0;
        ASSERT_TRUE(overOld);
        ASSERT_TRUE(asNew);
        EXPECT_TRUE(overOld->message.contains(QString::fromUtf8(c.reason)))
            << overOld->message.toStdString();
        EXPECT_EQ(readBytes(path("j.txt")), old);
        EXPECT_EQ(entries(), QStringList {"j.txt"});
    }
    EXPECT_FALSE(journal::saveJournal(journal, path("j.txt")));
}

TEST_F(JournalFile, UnreadableDevicesPipesAndLockedFilesLeaveTheJournal)
{
    writeBytes(path("locked.txt"), "a\r\n");
    setMode(path("locked.txt"), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);

    // A pipe nobody writes to would block the window until someone does.
    {
        DrawJournal journal = sampleJournal();
        const auto error = journal::loadJournal(journal, path("pipe"));
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->message.contains(path("pipe"))) << error->message.toStdString();
        EXPECT_TRUE(journal == sampleJournal());
    }
    EXPECT_TRUE(asOrdinaryUser(m_dir.path(), [&] {
        DrawJournal journal = sampleJournal();
        const auto error = journal::loadJournal(journal, path("locked.txt"));
        return error && error->message.contains(QStringLiteral("нет прав на чтение"))
            && journal == sampleJournal();
    }));
}

TEST_F(JournalFile, DevicesLoadAsEmptyJournals)
{
    // /dev/zero begins with NUL: the journal is empty and reading ends there.
    for (const QString &device : {QStringLiteral("/dev/null"), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(device.toStdString());
        DrawJournal journal = sampleJournal();
        ASSERT_FALSE(journal::loadJournal(journal, device));
        EXPECT_EQ(journal.columnCount(), 0U);
        EXPECT_EQ(journal.rowCount(), 0U);
    }
}

TEST_F(JournalFile, TooLongNameIsToldInRussian)
{
    const QString target = path(QString(256, QLatin1Char('n')));
    DrawJournal journal = sampleJournal();
    const auto saved = journal::saveJournal(journal, target);
    const auto loaded = journal::loadJournal(journal, target);
    for (const auto &error : {saved, loaded}) {
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->message.contains(QStringLiteral("слишком длинное имя")))
            << error->message.toStdString();
        EXPECT_TRUE(speaksRussianOnly(error->message, target)) << error->message.toStdString();
    }
    EXPECT_TRUE(entries().isEmpty());
}

TEST(JournalFileReasons, SystemErrorsGetRussianReasons)
{
    using journal::platform::Purpose;
    struct Case
    {
        int error;
        const char *reading;
        const char *writing;
    };
    const Case cases[] = {
        {ENOENT, "такого файла нет", "нет папки, в которой он должен лежать"},
        {EACCES, "нет прав на чтение", "нет прав на запись"},
        {ENAMETOOLONG, "слишком длинное имя файла или путь", "слишком длинное имя файла или путь"},
        {ENXIO, "устройство или адрес недоступны", "устройство или адрес недоступны"},
        {ENOSPC, "на диске нет места", "на диске нет места"},
        {EDQUOT, "исчерпана квота на диске", "исчерпана квота на диске"},
        {EISDIR, "это папка, а не файл", "на этом месте находится папка"},
        {ENOTDIR, "в пути к нему стоит файл, а не папка", "в пути к нему стоит файл, а не папка"},
        {EFBIG, "файл слишком велик", "файл слишком велик для этого диска"},
        {EIO, "ошибка чтения с диска", "ошибка записи на диск"},
        {EROFS, "диск доступен только для чтения", "диск доступен только для чтения"},
        {ELOOP, "в пути слишком много символических ссылок",
            "в пути слишком много символических ссылок"},
        {ESTALE, "файл на сетевом диске больше недоступен",
            "файл на сетевом диске больше недоступен"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        EXPECT_EQ(journal::platform::reason({c.error}, Purpose::Reading), c.reading);
        EXPECT_EQ(journal::platform::reason({c.error}, Purpose::Writing), c.writing);
    }
    // An error without words of our own is named by its number, the
    // system's own text following in brackets.
    const std::string unknown = journal::platform::reason({ECHILD}, Purpose::Writing);
    EXPECT_EQ(
        unknown, "системная ошибка " + std::to_string(ECHILD) + " (" + std::strerror(ECHILD) + ")");
}

namespace {

// Whether the folder's file system makes files without a name.
bool makesUnnamedFiles(const QString &folder)
{
    const int probe = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        return false;
    ::close(probe);
    return true;
}

void ageFile(const QString &path)
{
    std::filesystem::last_write_time(QFile::encodeName(path).toStdString(),
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

} // namespace

TEST_F(JournalFile, NoNamedFileAppearsWhileASaveIsWritten)
{
    if (!makesUnnamedFiles(m_dir.path()))
        GTEST_SKIP() << "the file system of the test folder has no files without a name";
    writeBytes(path("j.txt"), "old\r\n");
    std::vector<QStringList> seen;
    const auto error = journal::saveFileSafely(path("j.txt"), [&](journal::FileSink &sink) {
        for (int piece = 0; piece < 3; ++piece) {
            seen.push_back(entries());
            if (!sink.write(std::string(100000, 'x')))
                return false;
        }
        seen.push_back(entries());
        return true;
    });
    ASSERT_FALSE(error) << error->message.toStdString();
    for (const QStringList &folder : seen)
        EXPECT_EQ(folder, QStringList {"j.txt"});
    EXPECT_EQ(readBytes(path("j.txt")).size(), 300000U);
}

TEST_F(JournalFile, ALeftoverThatAnotherSaveHoldsIsKept)
{
    // Where the system has no files without a name, a save writes a named
    // one and holds it locked: another save into the folder keeps it.
    const QString leftover = path("j.txt.~zlAbCdEf");
    writeBytes(leftover, "being written\r\n");
    ageFile(leftover);
    const int held = ::open(QFile::encodeName(leftover).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_FALSE(journal::saveFileSafely(path("j.txt"), "new\r\n"));
    EXPECT_EQ(entries(), (QStringList {"j.txt", "j.txt.~zlAbCdEf"}));
    ::close(held);
    ASSERT_FALSE(journal::saveFileSafely(path("j.txt"), "new\r\n"));
    EXPECT_EQ(entries(), QStringList {"j.txt"});
}

TEST_F(JournalFile, SavesKilledHalfWayLeaveTheOldOrTheNewFileAndNoStrayOne)
{
    // A child saves a large journal again and again and is killed at a
    // random moment; each time the target holds one of the two texts whole,
    // anything else in the folder is a temporary file of ours, and the
    // next save leaves the folder holding the target alone.
    DrawJournal first = largeJournal();
    DrawJournal second = largeJournal();
    second.setCell(0, 0, "второй");
    const std::string texts[] = {journal::journalFileText(first), journal::journalFileText(second)};
    ASSERT_FALSE(journal::saveJournal(first, path("j.txt")));
    std::mt19937 random(17);
    std::uniform_int_distribution<int> delay(0, 15000);
    QSet<QString> strays; // a stray stays until a later child gets to remove it
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = fork();
        if (child == 0) {
            for (int save = 0;; ++save) {
                if (journal::saveJournal(save % 2 == 0 ? second : first, path("j.txt")))
                    _exit(1);
            }
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed to save";
        const std::string bytes = readBytes(path("j.txt"));
        EXPECT_TRUE(bytes == texts[0] || bytes == texts[1]) << "kill " << kill;
        for (const QString &name : entries()) {
            if (name == QStringLiteral("j.txt"))
                continue;
            EXPECT_TRUE(journal::isTemporarySaveName(name)) << name.toStdString();
            ageFile(path(name));
            strays.insert(name);
        }
    }
    ASSERT_FALSE(journal::saveJournal(first, path("j.txt")));
    EXPECT_EQ(entries(), QStringList {"j.txt"});
    EXPECT_EQ(readBytes(path("j.txt")), texts[0]);
    if (makesUnnamedFiles(m_dir.path())) {
        // Only the moment between naming the complete file and renaming it is open.
        EXPECT_LE(strays.size(), 4);
    }
    std::printf(
        "[          ] 40 killed saves left %d temporary files\n", static_cast<int>(strays.size()));
}

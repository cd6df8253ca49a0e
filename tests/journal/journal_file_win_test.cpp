// Journal files where Windows differs: device names in every folder,
// read-only files, files in use by another program, flushing to the disk,
// and what the system's errors say.

#include "journal/draw_journal.h"
#include "journal/journal_file_platform.h"
#include "journal/safe_save.h"

#include "journal_files.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

using journal::DrawJournal;
using journal_files::JournalFile;
using journal_files::readBytes;
using journal_files::sampleJournal;
using journal_files::speaksRussianOnly;
using journal_files::writeBytes;

namespace {

// Set by a test: the error that the next flushes to the disk fail with.
std::atomic<DWORD> failingFlush {0};

BOOL WINAPI flushOrFail(HANDLE file)
{
    if (const DWORD error = failingFlush.load()) {
        ::SetLastError(error);
        return FALSE;
    }
    using Flush = BOOL(WINAPI *)(HANDLE);
    static const auto real = reinterpret_cast<Flush>(reinterpret_cast<void *>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "FlushFileBuffers")));
    return real(file);
}

std::wstring wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

// The test program's own entry for FlushFileBuffers, in place of the one
// the import library would bring: calls to it go through flushOrFail, so
// that a test can make the flush fail as a failing or network disk does.
extern "C" {
BOOL(WINAPI *__imp_FlushFileBuffers)(HANDLE) = &flushOrFail;
}

TEST_F(JournalFile, DeviceNamesAreRefusedAndTouchNothing)
{
    // "nul" is what the save and open dialogs offer; Windows keeps it and
    // the other device names for devices in every folder, with any extension.
    const QString names[] = {"nul", "NUL.txt", "con", "prn.log", "aux", "com0", "com1", "COM9",
        "lpt0.txt", "LPT1.txt", "lpt9"};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        DrawJournal journal = sampleJournal();
        const auto saved = journal::saveJournal(journal, path(name));
        const auto loaded = journal::loadJournal(journal, path(name));
        for (const auto &error : {saved, loaded}) {
            ASSERT_TRUE(error);
            EXPECT_TRUE(error->message.contains(QStringLiteral("Windows оставляет за устройством")))
                << error->message.toStdString();
        }
        EXPECT_TRUE(journal == sampleJournal());
        EXPECT_TRUE(entries().isEmpty());
    }
}

TEST_F(JournalFile, ReadOnlyFileKeepsItsBytes)
{
    const std::string old = "read\r\nonly\r\n";
    writeBytes(path("j.txt"), old);
    ASSERT_TRUE(::SetFileAttributesW(wide(path("j.txt")).c_str(), FILE_ATTRIBUTE_READONLY));
    const auto error = journal::saveJournal(sampleJournal(), path("j.txt"));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->message.contains(QStringLiteral("защищён от записи")))
        << error->message.toStdString();
    EXPECT_EQ(readBytes(path("j.txt")), old);
    EXPECT_EQ(entries(), QStringList {"j.txt"});
    ASSERT_TRUE(::SetFileAttributesW(wide(path("j.txt")).c_str(), FILE_ATTRIBUTE_NORMAL));
}

TEST_F(JournalFile, FileInUseForWritingIsToldAsSuch)
{
    // Another program holds the file open for writing and lets nobody in.
    writeBytes(path("j.txt"), "a\r\n");
    const HANDLE other = ::CreateFileW(wide(path("j.txt")).c_str(), GENERIC_WRITE, 0, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    DrawJournal journal = sampleJournal();
    const auto error = journal::loadJournal(journal, path("j.txt"));
    ::CloseHandle(other);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->message.contains(QStringLiteral("файл занят другой программой")))
        << error->message.toStdString();
    EXPECT_TRUE(speaksRussianOnly(error->message, path("j.txt")));
    EXPECT_TRUE(journal == sampleJournal());
}

TEST_F(JournalFile, FailedFlushIsAFailedSave)
{
    const std::string old = "old\r\njournal\r\n";
    writeBytes(path("j.txt"), old);
    struct Case
    {
        DWORD error;
        const char *reason;
    };
    const Case cases[] = {
        {ERROR_WRITE_FAULT, "ошибка записи на диск"},
        {ERROR_DISK_FULL, "на диске нет места"},
        {ERROR_NETNAME_DELETED, "сетевой диск больше недоступен"},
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

TEST(JournalFileReasons, WindowsErrorsGetRussianReasons)
{
    using journal::platform::Purpose;
    struct Case
    {
        DWORD error;
        const char *reading;
        const char *writing;
    };
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, "такого файла нет", "такого файла нет"},
        {ERROR_PATH_NOT_FOUND, "нет папки, в которой он должен лежать",
            "нет папки, в которой он должен лежать"},
        {ERROR_ACCESS_DENIED, "нет прав на чтение", "нет прав на запись"},
        {ERROR_SHARING_VIOLATION, "файл занят другой программой", "файл занят другой программой"},
        {ERROR_DISK_FULL, "на диске нет места", "на диске нет места"},
        {ERROR_FILENAME_EXCED_RANGE, "слишком длинное имя файла или путь",
            "слишком длинное имя файла или путь"},
        {ERROR_WRITE_PROTECT, "диск защищён от записи", "диск защищён от записи"},
        {ERROR_INVALID_NAME, "недопустимое имя файла", "недопустимое имя файла"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reading);
        EXPECT_EQ(journal::platform::reason({c.error}, Purpose::Reading), c.reading);
        EXPECT_EQ(journal::platform::reason({c.error}, Purpose::Writing), c.writing);
    }
    // An error without words of our own is named by its number; the
    // system's own text may follow in brackets.
    const std::string unknown
        = journal::platform::reason({ERROR_INVALID_FUNCTION}, Purpose::Writing);
    EXPECT_EQ(unknown.rfind("ошибка Windows 1", 0), 0U) << unknown;
}

TEST_F(JournalFile, ALeftoverThatAnotherSaveHoldsIsKept)
{
    // A save holds its temporary file open without leave to delete it:
    // another save into the folder keeps it, and removes it once it is closed.
    const QString leftover = path("j.txt.~zlAbCdEf");
    writeBytes(leftover, "being written\r\n");
    std::filesystem::last_write_time(QFile(leftover).filesystemFileName(),
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const HANDLE held = ::CreateFileW(wide(leftover).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ASSERT_FALSE(journal::saveFileSafely(path("j.txt"), "new\r\n"));
    EXPECT_EQ(entries(), (QStringList {"j.txt", "j.txt.~zlAbCdEf"}));
    ::CloseHandle(held);
    ASSERT_FALSE(journal::saveFileSafely(path("j.txt"), "new\r\n"));
    EXPECT_EQ(entries(), QStringList {"j.txt"});
}

// The one safe save, as any writer of a file uses it: bytes at once or made
// piece by piece, a save given up half way, and what killed saves left.

#include "journal/journal_file_platform.h"
#include "journal/safe_save.h"

#include "journal_files.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using journal_files::JournalFile;
using journal_files::readBytes;
using journal_files::writeBytes;

namespace {

std::filesystem::path systemPath(const QString &path)
{
    return QFile(path).filesystemFileName();
}

// Makes a file look as if it was last written an hour ago.
void age(const QString &path)
{
    std::filesystem::last_write_time(
        systemPath(path), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

} // namespace

TEST_F(JournalFile, ProducedPiecesMakeTheFileAndAGivenUpSaveChangesNothing)
{
    struct Case
    {
        const char *what;
        std::vector<std::string> pieces;
        bool givesUp;
        bool oldFile;
    };
    const Case cases[] = {
        {"pieces over an old file", {"a;b\r\n", "", std::string(5000, 'x'), "\r\n"}, false, true},
        {"pieces as a new file", {"one piece"}, false, false},
        {"given up over an old file", {"half ", "written"}, true, true},
        {"given up as a new file", {"half ", "written"}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        const QString target = path(QStringLiteral("отчёт.csv"));
        if (c.oldFile)
            writeBytes(target, "old\r\n");
        const auto error = journal::saveFileSafely(target, [&](journal::FileSink &sink) {
            for (const std::string &piece : c.pieces) {
                if (!sink.write(piece))
                    return false;
            }
            return !c.givesUp;
        });
        std::string whole;
        for (const std::string &piece : c.pieces)
            whole += piece;
        if (c.givesUp) {
            ASSERT_TRUE(error);
            EXPECT_TRUE(error->cancelled);
            EXPECT_EQ(entries(), c.oldFile ? QStringList {"отчёт.csv"} : QStringList {});
            if (c.oldFile) {
                EXPECT_EQ(readBytes(target), "old\r\n");
            }
        } else {
            EXPECT_FALSE(error) << error->message.toStdString();
            EXPECT_EQ(readBytes(target), whole);
            EXPECT_EQ(entries(), QStringList {"отчёт.csv"});
        }
    }
}

TEST_F(JournalFile, AFailedSaveIsToldInTheCallersWordsOrInPlainOnes)
{
    const QString target = path(QStringLiteral("нет/файл.xlsx"));
    const auto own = journal::saveFileSafely(target, "x", QStringLiteral("Книга «%1»: %2."));
    const auto plain = journal::saveFileSafely(target, "x");
    ASSERT_TRUE(own);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(own->cancelled);
    EXPECT_EQ(own->message,
        QStringLiteral("Книга «%1»: нет папки, в которой он должен лежать.").arg(target));
    EXPECT_TRUE(
        plain->message.startsWith(QStringLiteral("Не удалось сохранить файл «%1»: ").arg(target)))
        << plain->message.toStdString();
}

TEST_F(JournalFile, WhatKilledSavesLeftIsRemovedByTheNextSaveIntoTheFolder)
{
    // Files of our naming that nobody holds any more go, however recently
    // they changed (a save holds its own from the moment it has its name),
    // so that kills in a row cannot pile them up; the user's own files that
    // merely look alike stay.
    const QStringList leftovers
        = {"j.txt.~zlAb3dE9", "отчёт.csv.~zl000000", ".~zlzzzzzz", "fresh.txt.~zlAAAAAA"};
    const QStringList kept = {
        "j.txt.backup", "j.txt.~zl12345", "j.txt.~zl1234567", "j.txt~zl123456", "j.txt.~zl12-456"};
    for (const QString &name : leftovers + kept) {
        writeBytes(path(name), "left\r\n");
        if (name != QStringLiteral("fresh.txt.~zlAAAAAA"))
            age(path(name));
    }
    ASSERT_FALSE(journal::saveFileSafely(path("j.txt"), "new\r\n"));
    QStringList expected = kept;
    expected << "j.txt";
    expected.sort();
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(readBytes(path("j.txt")), "new\r\n");
}

// What the save relies on when it cleans up: a temporary file is held from
// the moment it has a name, so the cleaning of another save, here or in a
// second program saving into the same folder, leaves it; once let go, the
// next cleaning removes it.
TEST_F(JournalFile, ATemporaryFileIsHeldFromTheMomentItHasItsName)
{
    namespace platform = journal::platform;
    writeBytes(path("j.txt"), "old\r\n");
    const QString named = path("j.txt.~zlAbCdEf");
    platform::SystemError error;
    platform::File made
        = platform::File::create(systemPath(named), systemPath(path("j.txt")), error);
    ASSERT_TRUE(made.isOpen());
    platform::removeUnused(systemPath(named));
    EXPECT_TRUE(QFileInfo::exists(named)) << "a file being written was taken";

    // Where the system makes files without a name, one gets its name while held.
    const QString linked = path("j.txt.~zlGhIjKl");
    platform::File unnamed
        = platform::File::createUnnamed(systemPath(m_dir.path()), systemPath(path("j.txt")), error);
    if (unnamed.isOpen()) {
        ASSERT_FALSE(unnamed.link(systemPath(linked)));
        platform::removeUnused(systemPath(linked));
        EXPECT_TRUE(QFileInfo::exists(linked)) << "a file just named was taken";
        unnamed.close();
        EXPECT_TRUE(QFileInfo::exists(linked)) << "a file just named was taken";
        platform::removeUnused(systemPath(linked));
        EXPECT_FALSE(QFileInfo::exists(linked));
    }
    // Windows may only mark a file that is open for removal, and remove it
    // once it is closed.
    made.close();
    EXPECT_TRUE(QFileInfo::exists(named)) << "a file being written was taken";
    platform::removeUnused(systemPath(named));
    EXPECT_FALSE(QFileInfo::exists(named));
}

TEST_F(JournalFile, ASaveIntoTheFolderWhileAnotherIsWrittenLeavesItWhole)
{
    writeBytes(path("a.txt"), "old a\r\n");
    std::optional<journal::FileError> inner;
    const auto outer = journal::saveFileSafely(path("a.txt"), [&](journal::FileSink &sink) {
        if (!sink.write("new a, "))
            return false;
        // Whatever this save's file is called, the other save finds it in
        // the making and leaves it, however old it looks.
        for (const QString &name : entries()) {
            std::error_code held; // Windows lets nobody touch the file meanwhile
            std::filesystem::last_write_time(systemPath(path(name)),
                std::filesystem::file_time_type::clock::now() - std::chrono::hours(1), held);
        }
        inner = journal::saveFileSafely(path("b.txt"), "b\r\n");
        return sink.write("whole\r\n");
    });
    ASSERT_FALSE(inner) << inner->message.toStdString();
    ASSERT_FALSE(outer) << outer->message.toStdString();
    EXPECT_EQ(readBytes(path("a.txt")), "new a, whole\r\n");
    EXPECT_EQ(readBytes(path("b.txt")), "b\r\n");
    EXPECT_EQ(entries(), (QStringList {"a.txt", "b.txt"}));
}

TEST(SafeSave, NamesOfTemporaryFiles)
{
    struct Case
    {
        QString name;
        bool temporary;
    };
    const Case cases[] = {
        {"j.txt.~zlAb3dE9", true},
        {QStringLiteral("журнал.txt.~zl0a0a0a"), true},
        {".~zlzzzzzz", true},
        {"j.txt", false},
        {"j.txt.~zl", false},
        {"j.txt.~zl12345", false},
        {"j.txt.~zl1234567", false},
        {"j.txt.~zl12 456", false},
        {QStringLiteral("j.txt.~zl12345ё"), false},
        {"j.txt.90NjyS", false},
        {"j.txt.backup", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(journal::isTemporarySaveName(c.name), c.temporary);
    }
}

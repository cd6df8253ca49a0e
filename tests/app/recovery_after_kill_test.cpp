#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "journal/draw_journal.h"
#include "journal/safe_save.h"

namespace {

// What the program did, as it told it: one line per step, with the time it was done.
struct Step
{
    enum Kind { Add, Edit, Import } kind;
    int number = 0; // of the add or the edit
    int row = 0; // of the edit
    long long at = 0;
};

constexpr int kImportedDraws = 100'000;
constexpr long long kImportedDrawBase = 1'000'000'000; // as the probe numbers them
constexpr long long kMostLostMs = 2000;

// A letter and a number ("e42"), built without the string concatenation
// that GCC 12 warns about at -O3.
std::string tagged(char letter, long long number)
{
    std::string text(1, letter);
    text += std::to_string(number);
    return text;
}

std::vector<Step> stepsOf(const QByteArray &log)
{
    std::vector<Step> steps;
    for (const QByteArray &line : log.split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words[0] == "add" && words.size() == 3)
            steps.push_back({Step::Add, words[1].toInt(), 0, words[2].toLongLong()});
        else if (words[0] == "edit" && words.size() == 4)
            steps.push_back(
                {Step::Edit, words[1].toInt(), words[2].toInt(), words[3].toLongLong()});
        else if (words[0] == "import" && words.size() == 2)
            steps.push_back({Step::Import, 0, 0, words[1].toLongLong()});
    }
    return steps;
}

QProcessEnvironment probeEnvironment(const QString &mode, const QTemporaryDir &dir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ZL_PROBE", mode);
    environment.insert("ZL_RECOVERY_FOLDER", dir.filePath("recovery"));
    environment.insert("ZL_PROBE_OUT", dir.filePath("restored.txt"));
    return environment;
}

long long now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Whether the journal is the one that the first `count` steps made: every
// row in place, each edit up to there shown and none after it.
bool madeBy(const journal::DrawJournal &journal, const std::vector<Step> &steps, std::size_t count)
{
    std::vector<std::string> drawNumbers; // of each row
    for (std::size_t s = 0; s < count; ++s) {
        if (steps[s].kind == Step::Add) {
            drawNumbers.push_back(std::to_string(steps[s].number));
            drawNumbers.emplace_back();
        } else if (steps[s].kind == Step::Import) {
            for (int n = 0; n < kImportedDraws; ++n) {
                drawNumbers.push_back(std::to_string(kImportedDrawBase + n));
                drawNumbers.emplace_back();
            }
        }
    }
    if (journal.rowCount() != drawNumbers.size())
        return false;
    std::map<std::size_t, std::string> edited;
    for (std::size_t s = 0; s < count; ++s)
        if (steps[s].kind == Step::Edit)
            edited[static_cast<std::size_t>(steps[s].row)] = tagged('e', steps[s].number);
    for (std::size_t row = 0; row < journal.rowCount(); ++row) {
        if (journal.cell(row, 5) != drawNumbers[row])
            return false;
        const auto edit = edited.find(row);
        const std::string_view first = journal.cell(row, 0);
        if (edit != edited.end() ? first != edit->second : first.starts_with('e'))
            return false;
    }
    return true;
}

// Every line a whole row: the header, then lines of six cells, each ended by CR LF.
bool wholeJournalFile(const QByteArray &bytes)
{
    if (!bytes.startsWith("1\t2\t3\t4\t5\t\xD2\xE8\xF0\xE0\xE6\xB9\r\n") || !bytes.endsWith("\r\n"))
        return false;
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // after the last LF
    for (const QByteArray &line : lines)
        if (line.count('\t') != 5 || !line.endsWith('\r'))
            return false;
    return true;
}

QStringList copiesIn(const QTemporaryDir &dir)
{
    return QDir(dir.filePath("recovery")).entryList({"*.txt"}, QDir::Files);
}

// What a program started on that folder restored, as its file text.
QByteArray restoredBy(const QTemporaryDir &dir)
{
    QProcess again;
    again.setProcessEnvironment(probeEnvironment("report", dir));
    again.start(QStringLiteral(ZL_RECOVERY_PROBE));
    EXPECT_TRUE(again.waitForFinished(120000));
    EXPECT_EQ(again.exitCode(), 0);
    QFile out(dir.filePath("restored.txt"));
    return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

// The program is killed at a random moment while a user types, edits and
// imports; started again, it restores the journal of some moment of the
// last two seconds, whole.
TEST(RecoveryAfterKill, LosesAtMostTheLastTwoSecondsAndNeverDamagesTheJournal)
{
    std::mt19937 random(20261225);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QProcess work;
        work.setProcessEnvironment(probeEnvironment("work", dir));
        work.start(QStringLiteral(ZL_RECOVERY_PROBE));
        ASSERT_TRUE(QTest::qWaitFor([&] { return work.peek(64).startsWith("ready"); }, 30000));
        QTest::qWait(std::uniform_int_distribution(1500, 5000)(random));
        work.kill();
        const long long killedAt = now();
        ASSERT_TRUE(work.waitForFinished(10000));
        const std::vector<Step> steps = stepsOf(work.readAllStandardOutput());
        ASSERT_FALSE(steps.empty());

        const QStringList copies = copiesIn(dir);
        QByteArray copy;
        if (!copies.isEmpty()) {
            ASSERT_EQ(copies.size(), 1);
            QFile file(QDir(dir.filePath("recovery")).filePath(copies[0]));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            copy = file.readAll();
            EXPECT_TRUE(wholeJournalFile(copy)) << "the copy on disk is damaged";
        }

        const QByteArray restoredBytes = restoredBy(dir);
        if (!copy.isEmpty()) {
            EXPECT_EQ(restoredBytes, copy);
        }
        const journal::DrawJournal restored
            = journal::journalFromFileText(restoredBytes.toStdString());

        // The latest moment whose journal came back.
        std::size_t made = steps.size() + 1;
        for (std::size_t count = steps.size() + 1; count-- > 0;)
            if (madeBy(restored, steps, count)) {
                made = count;
                break;
            }
        ASSERT_LE(made, steps.size()) << "the restored journal is no journal the user had";
        const long long firstLost = made < steps.size() ? steps[made].at : killedAt;
        EXPECT_GE(firstLost, killedAt - kMostLostMs)
            << "lost " << steps.size() - made << " steps of the last " << killedAt - firstLost
            << " ms; rows " << restored.rowCount();
        // A kill half way through writing a copy may leave the save's own
        // temporary file where the system gives it a name (Windows); the
        // next save into the folder removes it once it is stale. Nothing
        // else may stay.
        QStringList left;
        for (const QString &name :
            QDir(dir.filePath("recovery")).entryList(QDir::Files | QDir::Hidden))
            if (!journal::isTemporarySaveName(name))
                left << name;
        EXPECT_TRUE(left.isEmpty())
            << "the copy outlived its answer: " << left.join(' ').toStdString();
    }
}

// A program started while another one works leaves that one's copy alone;
// once the other is gone, the copy is offered.
TEST(RecoveryAfterKill, TwoProgramsDoNotTakeEachOthersCopies)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess work;
    work.setProcessEnvironment(probeEnvironment("work", dir));
    work.start(QStringLiteral(ZL_RECOVERY_PROBE));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !copiesIn(dir).isEmpty(); }, 30000));
    const QStringList copies = copiesIn(dir);

    const QByteArray header = "1\t2\t3\t4\t5\t\xD2\xE8\xF0\xE0\xE6\xB9\r\n";
    EXPECT_EQ(restoredBy(dir), header) << "nothing taken from the running program";
    EXPECT_TRUE(copiesIn(dir).contains(copies[0]));

    work.kill();
    ASSERT_TRUE(work.waitForFinished(10000));
    const QByteArray restored = restoredBy(dir);
    EXPECT_TRUE(restored.startsWith(header));
    EXPECT_GT(restored.count('\n'), 1) << "the copy of the program that is gone is offered";
}

} // namespace

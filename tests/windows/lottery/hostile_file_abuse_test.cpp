#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>
#include <random>

#include "components/journal_model.h"
#include "components/thi_button.h"
#include "components/thi_edit.h"
#include "components/thi_string_table.h"
#include "journal/draw_journal.h"
#include "lottery_windows.h"
#include "test_platform.h"

namespace {

using namespace lottery_test;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray randomBytes(qsizetype size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

struct LoadOutcome
{
    bool typed = false;
    bool dialogStayed = false; // the dialog took the name as a folder to open
    QString message; // what a failed load told the user
};

// Presses "Открыть", lets the unsaved rows go, types the path and confirms
// it, and answers whatever follows: a message box is read and closed, a
// dialog that stayed open is cancelled.
LoadOutcome openThroughDialog(const Built &built, const QString &path, bool unreadable)
{
    LoadOutcome outcome;
    QTimer poll; // lives as long as the press, nested loops included
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal);
            box && box->button(QMessageBox::Discard)) {
            // The question before the unsaved rows are replaced: they may go.
            box->button(QMessageBox::Discard)->click();
        } else if (box) {
            outcome.message = box->text();
            box->accept();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal); dialog && !outcome.typed) {
            outcome.typed = true;
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
            if (dialog->isVisible()) {
                outcome.dialogStayed = true;
                dialog->reject();
            }
        }
    });
    poll.start();
    std::optional<test_support::UnreadableFile> locked;
    if (unreadable)
        locked.emplace(path);
    QTest::mouseClick(built.window->openButton(), Qt::LeftButton);
    return outcome;
}

// After any load the window still paints and still answers the user: a
// number typed into position 1 reaches its result label within a few ticks.
void expectStillAnswers(const Built &built)
{
    EXPECT_FALSE(built.form()->grab().isNull());
    components::THIEdit *entry = built.window->entry(1);
    entry->setFocus();
    entry->clear();
    QTest::keyClicks(entry, "7");
    EXPECT_TRUE(showsWithinTicks(built.window->result(1), "1-11-21"));
}

// Files no journal was ever saved to. A readable one is taken as it stands,
// exactly as the journal reads it; one that cannot be read leaves the
// journal as it was and says so.
TEST(HostileFiles, NeitherCrashNorFreezeTheWindowAndLoseNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    QFile::setPermissions(dir.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
            | QFile::ExeOther);
    const QString unreadable = dir.filePath("unreadable.txt");
    writeFile(unreadable, "1\t2\r\nsecret\r\n");

    struct Case
    {
        const char *name;
        QByteArray bytes; // written to the file, unless it is a fixture above
        bool readable;
    };
    const Case cases[] = {
        {"random bytes", randomBytes(1 << 20, 7), true},
        {"random bytes without NUL", randomBytes(1 << 20, 8).replace('\0', '\x01'), true},
        {"one line of 200 MB", QByteArray(200 << 20, 'x'), true},
        {"one line of 100000 columns", QByteArray("x\t").repeated(100'000), true},
        {"only CR", QByteArray(1 << 20, '\r'), true},
        {"only NUL", QByteArray(1 << 20, '\0'), true},
        {"folder", {}, false},
        {"unreadable.txt", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Owner owner;
        Built built = owner.open("15A7A64");
        built.form()->show();
        built.window->entry(1)->setText("12");
        ASSERT_TRUE(settled(*built.window));
        QTest::mouseClick(built.window->addButton(), Qt::LeftButton);
        const journal::DrawJournal before = built.window->journal()->journal();

        const QString path = dir.filePath(c.name);
        if (!QFileInfo::exists(path))
            writeFile(path, c.bytes);
        const LoadOutcome outcome = openThroughDialog(built, path, path == unreadable);

        const journal::DrawJournal &shown = built.window->journal()->journal();
        if (c.readable) {
            journal::DrawJournal expected;
            ASSERT_FALSE(journal::loadJournal(expected, path).has_value());
            EXPECT_TRUE(shown == expected);
            EXPECT_TRUE(outcome.message.isEmpty()) << outcome.message.toStdString();
        } else {
            EXPECT_TRUE(shown == before);
            EXPECT_TRUE(outcome.dialogStayed || outcome.message.contains(c.name))
                << outcome.message.toStdString();
        }
        EXPECT_EQ(built.window->table()->model()->rowCount(), static_cast<int>(shown.rowCount()));
        EXPECT_EQ(
            built.window->table()->model()->columnCount(), static_cast<int>(shown.columnCount()));
        expectStillAnswers(built);
        QFile::remove(path);
    }
}

} // namespace

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/TClassMainForm_15A9B28.h"
#include "app/journal_safety.h"
#include "app/main_window.h"
#include "app/recovery_copy.h"
#include "app/secondary_window_host.h"
#include "components/event_gate.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "components/thi_button.h"
#include "components/thi_edit.h"
#include "journal/draw_journal.h"
#include "test_platform.h"
#include "windows/lottery_window.h"
#include "windows/lottery_window_scheme.h"

namespace {

using app::TClassMainForm_15A9B28;

// Owns the answers a test set up; what one test left unanswered must not
// answer the next test's questions.
QObject &answers()
{
    static QObject owner;
    return owner;
}

// Drops the answers that no question came for.
void forgetAnswers()
{
    const QObjectList unanswered = answers().children();
    qDeleteAll(unanswered);
}

// Runs `answer` on the next modal widget of kind T for which `fits` holds.
template<class T>
void whenModal(
    std::function<void(T *)> answer, std::function<bool(T *)> fits = [](T *) { return true; })
{
    auto *poll = new QTimer(&answers());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, answer, fits] {
        if (auto *widget = qobject_cast<T *>(QApplication::activeModalWidget());
            widget && fits(widget)) {
            poll->stop();
            poll->deleteLater();
            answer(widget);
        }
    });
    poll->start();
}

QAbstractButton *buttonOf(QMessageBox *box, const QString &text)
{
    if (text == "OK")
        return box->button(QMessageBox::Ok);
    for (QAbstractButton *button : box->buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Clicks the button of the next message box that has one with that text,
// remembering what the box said.
void answerBox(const QString &button, QString *said = nullptr)
{
    whenModal<QMessageBox>(
        [button, said](QMessageBox *box) {
            if (said)
                *said = box->text() + '\n' + box->informativeText();
            buttonOf(box, button)->click();
        },
        [button](QMessageBox *box) { return buttonOf(box, button) != nullptr; });
}

// Types each path into the next file dialog in turn and confirms it; an
// empty path cancels the dialog. `titles` gets the titles of the dialogs.
void answerFileDialogs(const QStringList &paths, QStringList *titles = nullptr)
{
    auto *poll = new QTimer(&answers());
    poll->setInterval(5);
    auto next = std::make_shared<qsizetype>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, paths, next, titles] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (titles)
            *titles << dialog->windowTitle();
        const QString &path = paths[(*next)++];
        if (*next == paths.size()) {
            poll->stop();
            poll->deleteLater();
        }
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    poll->start();
}

void answerFileDialog(const QString &path)
{
    answerFileDialogs({path});
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray fileText(const journal::DrawJournal &journal)
{
    const std::string text = journal::journalFileText(journal);
    return {text.data(), static_cast<qsizetype>(text.size())};
}

// The program's main window scheme with its recovery copies in a folder of
// the test's own.
class JournalSafety : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        app::setRecoveryFolder(folder());
    }
    void TearDown() override
    {
        forgetAnswers();
        m_scheme.reset();
        app::setRecoveryFolder({});
    }

    QString folder() const { return m_dir.filePath("recovery"); }

    TClassMainForm_15A9B28 &started()
    {
        m_scheme = std::make_unique<TClassMainForm_15A9B28>();
        m_scheme->start();
        return *m_scheme;
    }

    windows::LotteryWindow &window(const char *windowClass) const
    {
        return static_cast<windows::LotteryWindowScheme *>(m_scheme->host(windowClass)->scheme())
            ->window();
    }

    // One press of "Добавить" after typing a number and a draw number.
    windows::LotteryWindow &withRows(const char *windowClass, const char *draw = "15")
    {
        windows::LotteryWindow &w = window(windowClass);
        w.entry(1)->setText("7");
        w.drawBox()->setText(draw);
        QTest::mouseClick(w.addButton(), Qt::LeftButton);
        return w;
    }

    app::RecoveryCopy &copyOf(const windows::LotteryWindow &w) const
    {
        return m_scheme->journalSafety()->copyOf(w);
    }

    bool copyFollows(const windows::LotteryWindow &w) const
    {
        const app::RecoveryCopy &copy = copyOf(w);
        return QTest::qWaitFor([&] { return copy.isCurrent(); }, 3000)
            && contents(copy.path()) == fileText(w.journal()->journal());
    }

    // A copy as a program that ended without closing leaves it.
    QString leftBehind(const char *windowClass, const QByteArray &bytes, qint64 pid = 999'999)
    {
        QDir().mkpath(folder());
        QString path = app::recoveryCopyPath(folder(), windowClass, pid);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TClassMainForm_15A9B28> m_scheme;
};

TEST_F(JournalSafety, NothingIsAskedOrKeptWhileNoJournalHasUnsavedChanges)
{
    TClassMainForm_15A9B28 &scheme = started();
    bool asked = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked = true;
            box->reject();
        }
    });
    watch.start(5);
    EXPECT_TRUE(scheme.mainWindow()->close());
    EXPECT_FALSE(asked);
    EXPECT_FALSE(scheme.eventGate().isOpen());
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

// Each answer to the question before the program ends.
TEST_F(JournalSafety, ClosingTheProgramAsksAboutTheChangedJournalsAndDoesAsAnswered)
{
    struct Case
    {
        const char *name;
        const char *answer;
        bool saveDialogConfirmed;
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {"cancel", "Отмена", false, false, false},
        {"discard", "Не сохранять", false, true, false},
        {"save", "Сохранить", true, true, true},
        {"save, dialog cancelled", "Сохранить", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TClassMainForm_15A9B28 &scheme = started();
        windows::LotteryWindow &first = withRows("TClassChildForm_15A7A64");
        windows::LotteryWindow &second = withRows("TClassChildForm_163C2F8");
        ASSERT_TRUE(copyFollows(first));
        ASSERT_TRUE(copyFollows(second));
        const journal::DrawJournal rows = first.journal()->journal();

        QString said;
        answerBox(c.answer, &said);
        const QString saved[] = {m_dir.filePath("first.txt"), m_dir.filePath("second.txt")};
        for (const QString &path : saved)
            QFile::remove(path);
        // One save dialog for each changed window, in turn.
        if (std::string_view(c.answer) == "Сохранить")
            answerFileDialogs(
                c.saveDialogConfirmed ? QStringList {saved[0], saved[1]} : QStringList {QString()});
        EXPECT_EQ(scheme.mainWindow()->close(), c.closes);
        EXPECT_TRUE(said.contains("«ЗЕНТА ЛОТО 5_36»")) << said.toStdString();
        EXPECT_TRUE(said.contains("«ЗЕНТА ЛОТО 6_56 исключение номеров»")) << said.toStdString();
        EXPECT_FALSE(said.contains("6_45"));
        EXPECT_EQ(scheme.eventGate().isOpen(), !c.closes);
        EXPECT_EQ(first.journal()->journal(), rows);
        EXPECT_EQ(QFileInfo::exists(saved[0]) && QFileInfo::exists(saved[1]), c.saved);
        EXPECT_EQ(first.journal()->hasUnsavedChanges(), !c.saved);
        // A copy stays only while the changes wait for an answer.
        EXPECT_EQ(QFileInfo::exists(copyOf(first).path()), !c.closes);
        m_scheme.reset();
        EXPECT_TRUE(QDir(folder()).isEmpty()) << "a normal end leaves no copy";
    }
}

TEST_F(JournalSafety, OpeningOverUnsavedRowsAsksFirst)
{
    const QString other = m_dir.filePath("other.txt");
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1\t2\t3\t4\t5\t\xD2\xE8\xF0\xE0\xE6\xB9\r\na\tb\tc\td\te\t1\r\n");
    }
    struct Case
    {
        const char *answer;
        bool replaced;
    };
    for (const Case c :
        {Case {"Отмена", false}, Case {"Не сохранять", true}, Case {"Сохранить", true}}) {
        SCOPED_TRACE(c.answer);
        started();
        windows::LotteryWindow &w = withRows("TClassChildForm_15A7A64");
        const journal::DrawJournal rows = w.journal()->journal();
        const QString saved = m_dir.filePath("saved.txt");
        QFile::remove(saved);

        answerBox(c.answer);
        // After "Сохранить" the save dialog comes first, then the open dialog.
        QStringList dialogs {other};
        if (std::string_view(c.answer) == "Сохранить")
            dialogs.prepend(saved);
        // After "Отмена" no dialog comes; one that did would be cancelled.
        if (!c.replaced)
            dialogs = QStringList {QString()};
        QStringList titles;
        answerFileDialogs(dialogs, &titles);
        QTest::mouseClick(w.openButton(), Qt::LeftButton);
        EXPECT_EQ(titles.contains("Open Dialog"), c.replaced) << titles.join(", ").toStdString();
        EXPECT_EQ(w.journal()->rowCount(), c.replaced ? 1 : 2);
        EXPECT_EQ(w.journal()->hasUnsavedChanges(), !c.replaced);
        if (std::string_view(c.answer) == "Сохранить") {
            EXPECT_EQ(contents(saved), fileText(rows));
        }
        forgetAnswers();
        m_scheme.reset();
    }
}

TEST_F(JournalSafety, CtrlSAndCtrlOStandForTheButtons)
{
    started();
    windows::LotteryWindow &w = window("TClassChildForm_16B6AC8");
    w.form()->show();
    for (const auto &[key, title] :
        {std::pair {Qt::Key_O, "Open Dialog"}, {Qt::Key_S, "Save Dialog"}}) {
        SCOPED_TRACE(title);
        // Offscreen, a closed dialog keeps the focus until it is given back.
        w.form()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == w.form()->windowHandle(); }));
        QString shown;
        whenModal<QFileDialog>([&](QFileDialog *dialog) {
            shown = dialog->windowTitle();
            dialog->reject();
        });
        QTest::keySequence(w.form(), QKeySequence(Qt::CTRL | key));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 2000));
        EXPECT_EQ(shown, title);
    }
}

// While a journal has unsaved changes its copy follows it; saving, opening
// a file or letting the changes go removes it.
TEST_F(JournalSafety, TheRecoveryCopyFollowsTheUnsavedJournal)
{
    started();
    windows::LotteryWindow &w = withRows("TClassChildForm_1651264");
    ASSERT_TRUE(copyFollows(w));
    const QString copy = copyOf(w).path();
    EXPECT_TRUE(copy.startsWith(folder()));
    EXPECT_TRUE(QFileInfo(copy).fileName().startsWith("TClassChildForm_1651264-"));

    w.journal()->setCell(1, 0, "edited");
    EXPECT_TRUE(copyFollows(w));
    withRows("TClassChildForm_1651264", "16");
    EXPECT_TRUE(copyFollows(w));

    answerFileDialog(m_dir.filePath("saved.txt"));
    QTest::mouseClick(w.saveButton(), Qt::LeftButton);
    EXPECT_FALSE(w.journal()->hasUnsavedChanges());
    EXPECT_FALSE(QFileInfo::exists(copy));

    withRows("TClassChildForm_1651264", "17");
    EXPECT_TRUE(copyFollows(w));
    copyOf(w).discard();
    EXPECT_FALSE(QFileInfo::exists(copy));
    QTest::qWait(app::RecoveryCopy::kDelayMs + 200);
    EXPECT_FALSE(QFileInfo::exists(copy)) << "let go until the next change";
    EXPECT_TRUE(m_scheme->mainWindow()->close()) << "nothing left to ask about";
}

// At start, the copies of a program that ended without closing come back
// as unsaved rows, or go, as the user answers.
TEST_F(JournalSafety, CopiesLeftBehindAreOfferedAtStart)
{
    const QByteArray rows = "1\t2\t3\t4\t5\t6\t\xF2\xE8\xF0\xE0\xE6\xB9\r\n"
                            "1-11\t2\t3\t4\t5\t6\t77\r\n";
    for (const char *answer : {"Восстановить", "Удалить"}) {
        SCOPED_TRACE(answer);
        const QString copy = leftBehind("TClassChildForm_15E0DE4", rows);
        // What the program that ended was writing when it ended.
        QFile unfinished(copy + ".Ab12Cd");
        ASSERT_TRUE(unfinished.open(QIODevice::WriteOnly));
        unfinished.write(rows.left(20));
        unfinished.close();
        QString said;
        answerBox(answer, &said);
        TClassMainForm_15A9B28 &scheme = started();
        EXPECT_EQ(said.trimmed(),
            "Программа была закрыта аварийно. Восстановить журналы: «ЗЕНТА ЛОТО 6_45 "
            "исключение номеров»?");
        EXPECT_FALSE(unfinished.exists());
        windows::LotteryWindow &w = window("TClassChildForm_15E0DE4");
        const bool restore = std::string_view(answer) == "Восстановить";
        EXPECT_EQ(w.journal()->rowCount(), restore ? 1 : 0);
        EXPECT_EQ(w.journal()->hasUnsavedChanges(), restore);
        if (restore) {
            EXPECT_EQ(fileText(w.journal()->journal()), rows);
            // The rows are this program's copy now; the old one goes once it is written.
            EXPECT_TRUE(copyFollows(w));
            EXPECT_FALSE(QFileInfo::exists(copy));
            answerBox("Не сохранять");
            EXPECT_TRUE(scheme.mainWindow()->close());
        } else {
            EXPECT_FALSE(QFileInfo::exists(copy));
        }
        m_scheme.reset();
        EXPECT_TRUE(QDir(folder()).isEmpty());
    }
}

TEST_F(JournalSafety, ACopyThatCannotBeReadIsReportedAndKept)
{
    const QString copy = leftBehind("TClassChildForm_15A7A64", "1\t2\r\n");
    // The copy turns unreadable once it was offered, before it is read.
    std::optional<test_support::UnreadableFile> unreadable;
    whenModal<QMessageBox>(
        [&](QMessageBox *box) {
            unreadable.emplace(copy);
            buttonOf(box, "Восстановить")->click();
        },
        [](QMessageBox *box) { return buttonOf(box, "Восстановить") != nullptr; });
    QString report;
    answerBox("OK", &report);
    started();
    EXPECT_TRUE(report.contains(QFileInfo(copy).fileName())) << report.toStdString();
    EXPECT_EQ(window("TClassChildForm_15A7A64").journal()->rowCount(), 0);
    unreadable.reset();
    m_scheme.reset();
    EXPECT_TRUE(QFileInfo::exists(copy));
}

// The session ends: with room for a question it is the closing question;
// without, the copies are made at once and outlive the program.
TEST_F(JournalSafety, TheSessionsEndAsksOrKeepsTheCopies)
{
    TClassMainForm_15A9B28 &scheme = started();
    windows::LotteryWindow &w = withRows("TClassChildForm_1614B84");
    QString said;
    answerBox("Отмена", &said);
    EXPECT_FALSE(scheme.journalSafety()->sessionEnds(true));
    EXPECT_TRUE(said.contains("6_56"));

    EXPECT_TRUE(scheme.journalSafety()->sessionEnds(false));
    const QString copy = copyOf(w).path();
    EXPECT_EQ(contents(copy), fileText(w.journal()->journal())) << "written at once";
    // The program then ends without a further question.
    EXPECT_TRUE(scheme.mainWindow()->close());
    m_scheme.reset();
    EXPECT_EQ(contents(copy), fileText(journal::journalFromFileText(contents(copy).toStdString())));
    EXPECT_FALSE(QFileInfo::exists(app::recoveryLockPath(copy)));

    // ... and is offered at the next start.
    answerBox("Восстановить");
    started();
    EXPECT_EQ(window("TClassChildForm_1614B84").journal()->rowCount(), 2);
}

// A data folder that takes no copy is said once; the work goes on.
TEST_F(JournalSafety, AFolderThatTakesNoCopyIsToldOnceAndWorkGoesOn)
{
    // A file where the folder should be: no folder can be made there.
    QFile blocker(m_dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QStringList folders {blocker.fileName() + "/recovery"};
    if (const auto refusing = test_support::folderRefusingNewFiles())
        folders << *refusing;
    for (const QString &unusable : folders) {
        SCOPED_TRACE(unusable.toStdString());
        app::setRecoveryFolder(unusable);
        started();
        withRows("TClassChildForm_15A7A64");
        withRows("TClassChildForm_16B6AC8");
        QTest::qWait(app::RecoveryCopy::kDelayMs + 500);
        windows::LotteryWindow &w = withRows("TClassChildForm_15A7A64", "16");
        QTest::qWait(app::RecoveryCopy::kDelayMs + 500);
        const auto messages
            = m_scheme->mainWindow()->findChildren<QMessageBox *>("recoveryCopyFailed");
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0]->isVisible());
        EXPECT_TRUE(messages[0]->text().contains(QDir::toNativeSeparators(unusable)))
            << messages[0]->text().toStdString();
        EXPECT_EQ(w.journal()->rowCount(), 4);
        answerBox("Не сохранять");
        EXPECT_TRUE(m_scheme->mainWindow()->close());
        m_scheme.reset();
    }
}

// A full disk: the copy cannot be written. Said once; the work goes on.
TEST_F(JournalSafety, AFullDiskIsToldOnceAndWorkGoesOn)
{
    started();
    windows::LotteryWindow &w = window("TClassChildForm_15A7A64");
    {
        // Room for the lock beside the copy, not for a copy of these rows.
        test_support::FullDisk full(128);
        if (!full.works())
            GTEST_SKIP() << "this system has no limit to stand in for a full disk";
        for (const QString &draw : {QString(200, '1'), QString(200, '2')}) {
            withRows("TClassChildForm_15A7A64", draw.toLatin1().constData());
            QTest::qWait(app::RecoveryCopy::kDelayMs + 500);
        }
    }
    const auto messages = m_scheme->mainWindow()->findChildren<QMessageBox *>("recoveryCopyFailed");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0]->text().contains(QDir::toNativeSeparators(folder())))
        << messages[0]->text().toStdString();
    // No copy was ever made, so none will be offered either.
    EXPECT_TRUE(messages[0]->text().contains(QStringLiteral(
        "несохранённые строки журнала «ЗЕНТА ЛОТО 5_36» не восстановить: его копии ещё нет")))
        << messages[0]->text().toStdString();
    EXPECT_EQ(w.journal()->rowCount(), 4);
    EXPECT_TRUE(QDir(folder()).entryList({"*.txt"}, QDir::Files).isEmpty())
        << "no part of a copy was left";
    // Once there is room again, the next change has its copy.
    withRows("TClassChildForm_15A7A64", "3");
    EXPECT_TRUE(copyFollows(w));
    answerBox("Не сохранять");
    EXPECT_TRUE(m_scheme->mainWindow()->close());
}

// A full disk after a copy was made: the message says which rows a crash
// would keep, as the copy on disk holds them.
TEST_F(JournalSafety, AFailedCopySaysWhatTheEarlierCopyWillRestore)
{
    started();
    windows::LotteryWindow &w = withRows("TClassChildForm_15A7A64");
    ASSERT_TRUE(copyFollows(w));
    const QByteArray earlier = contents(copyOf(w).path());
    const QString written
        = QFileInfo(copyOf(w).path()).lastModified().toString(QStringLiteral("HH:mm:ss"));
    {
        test_support::FullDisk full(128);
        if (!full.works())
            GTEST_SKIP() << "this system has no limit to stand in for a full disk";
        withRows("TClassChildForm_15A7A64", QByteArray(200, '2').constData());
        QTest::qWait(app::RecoveryCopy::kDelayMs + 500);
    }
    const auto messages = m_scheme->mainWindow()->findChildren<QMessageBox *>("recoveryCopyFailed");
    ASSERT_EQ(messages.size(), 1);
    const QString text = messages[0]->text();
    EXPECT_TRUE(text.contains(QStringLiteral("журнал «ЗЕНТА ЛОТО 5_36» можно будет восстановить "
                                             "только таким, каким он был в ")
        + written))
        << text.toStdString();
    EXPECT_FALSE(text.contains("не восстановить:")) << text.toStdString();
    // What the message promises is what lies on disk: the first two rows.
    EXPECT_EQ(contents(copyOf(w).path()), earlier);
    EXPECT_EQ(journal::journalFromFileText(earlier.toStdString()).rowCount(), 2U);
    answerBox("Не сохранять");
    EXPECT_TRUE(m_scheme->mainWindow()->close());
}

} // namespace

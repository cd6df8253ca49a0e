#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "components/journal_model.h"
#include "components/thi_button.h"
#include "components/thi_edit.h"
#include "components/thi_string_table.h"
#include "lottery_windows.h"
#include "test_platform.h"
#include "windows/analysis_common.h"

namespace {

using namespace lottery_test;

// Runs `answer` on the next modal dialog of kind T as soon as it is up.
template<class T> void whenModal(std::function<void(T *)> answer)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start();
}

QLineEdit *fileNameField(QFileDialog *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

// Types the path into the file name field and confirms it with Enter.
void choose(QFileDialog *dialog, const QString &path)
{
    fileNameField(dialog)->setText(path);
    QTest::keyClick(fileNameField(dialog), Qt::Key_Return);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Ends the test program, saying why, if the scope it guards has not ended
// by then: a test that hangs fails rather than holding up the whole run.
class Watchdog
{
public:
    Watchdog(std::chrono::seconds limit, const char *hang)
        : m_thread([this, limit, hang] {
            std::unique_lock lock(m_mutex);
            if (!m_over.wait_for(lock, limit, [this] { return m_done; })) {
                std::fprintf(stderr, "watchdog: %s\n", hang);
                std::fflush(stderr);
                std::_Exit(1);
            }
        })
    { }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_over.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_over;
    bool m_done = false;
    std::thread m_thread;
};

// A window whose journal holds the two rows of one press of "Добавить".
Built windowWithRows(Owner &owner, std::string_view id)
{
    Built built = owner.open(id);
    built.form()->show();
    built.window->entry(1)->setText("7");
    built.window->drawBox()->setText("15");
    EXPECT_TRUE(settled(*built.window));
    QTest::mouseClick(built.window->addButton(), Qt::LeftButton);
    return built;
}

TEST(FileDialogs, SaveThenLoadInAnotherWindowGivesTheSameJournal)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("draws.txt");
    Owner owner;
    const Built saving = windowWithRows(owner, "15A7A64");

    QString title;
    QStringList filters;
    QString directory;
    QString offered;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        directory = dialog->directory().absolutePath();
        offered = fileNameField(dialog)->text();
        choose(dialog, path);
    });
    QTest::mouseClick(saving.window->saveButton(), Qt::LeftButton);
    EXPECT_EQ(title, "Save Dialog");
    EXPECT_EQ(filters, QStringList {"Text file (*.txt)"});
    EXPECT_EQ(directory, QDir::currentPath());
    EXPECT_EQ(offered, "nul");
    EXPECT_TRUE(contents(path).startsWith("1\t2\t3\t4\t5\t\xD2\xE8\xF0\xE0\xE6\xB9\r\n"
                                          "1-11-21\t\t\t\t\t15\r\n"));

    const Built loading = owner.open("16B6AC8");
    loading.form()->show();
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        choose(dialog, path);
    });
    QTest::mouseClick(loading.window->openButton(), Qt::LeftButton);
    EXPECT_EQ(title, "Open Dialog");
    // Any window's dialog opens where a journal was last saved or opened.
    EXPECT_EQ(QFileInfo(directory), QFileInfo(dir.path()));
    EXPECT_EQ(loading.window->journal()->journal(), saving.window->journal()->journal());
    EXPECT_EQ(loading.window->table()->model()->columnCount(), 6);
}

TEST(FileDialogs, ACancelledDialogChangesNothing)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path()); // the dialogs start in the current folder
    {
        Owner owner;
        const Built built = windowWithRows(owner, "15E0DE4");
        const journal::DrawJournal kept = built.window->journal()->journal();
        for (components::THIButton *button :
            {built.window->openButton(), built.window->saveButton()}) {
            // "Открыть" over the unsaved rows asks first; they may go.
            if (button == built.window->openButton())
                whenModal<QMessageBox>(
                    [](QMessageBox *question) { question->button(QMessageBox::Discard)->click(); });
            whenModal<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_EQ(built.window->journal()->journal(), kept);
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
    QDir::setCurrent(before);
}

TEST(FileDialogs, EachDialogIsKeptAndOffersNulEveryTime)
{
    Owner owner;
    const Built built = owner.open("15FC110");
    built.form()->show();
    for (components::THIButton *button : {built.window->openButton(), built.window->saveButton()}) {
        QList<QFileDialog *> dialogs;
        QStringList offered;
        for (int press = 0; press < 2; ++press) {
            whenModal<QFileDialog>([&](QFileDialog *dialog) {
                dialogs << dialog;
                offered << fileNameField(dialog)->text();
                fileNameField(dialog)->setText("other.txt");
                dialog->reject();
            });
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_EQ(offered, (QStringList {"nul", "nul"}));
        ASSERT_EQ(dialogs.size(), 2);
        EXPECT_EQ(dialogs[0], dialogs[1]);
    }
}

TEST(FileDialogs, SavingOverAFileAsksFirstAndDecliningReturnsToTheDialog)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.txt");
    write(path, "old");
    Owner owner;
    const Built built = windowWithRows(owner, "163C2F8");

    bool backInDialog = false;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        whenModal<QMessageBox>([&, dialog](QMessageBox *question) {
            question->button(QMessageBox::No)->click();
            QTimer::singleShot(0, dialog, [&, dialog] {
                backInDialog = dialog->isVisible();
                dialog->reject();
            });
        });
        choose(dialog, path);
    });
    QTest::mouseClick(built.window->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(backInDialog);
    EXPECT_EQ(contents(path), "old");

    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        whenModal<QMessageBox>(
            [](QMessageBox *question) { question->button(QMessageBox::Yes)->click(); });
        choose(dialog, path);
    });
    QTest::mouseClick(built.window->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(contents(path).startsWith("1\t2\t3\t4\t5\t6\t"));
}

// A save or a load that fails says so; the journal stays as it was.
TEST(FileDialogs, AFailedSaveOrLoadIsShownAndChangesNothing)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *button;
        QString path;
    };
    std::vector<Case> cases = {{"open", dir.filePath("missing.txt")}};
    if (const auto refusing = test_support::folderRefusingNewFiles())
        cases.push_back({"save", *refusing + QStringLiteral("/draws.txt")});
    Owner owner;
    const Built built = windowWithRows(owner, "15CD5BC");
    const journal::DrawJournal kept = built.window->journal()->journal();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        QString message;
        // "Открыть" over the unsaved rows asks first; they may go.
        if (std::string_view(c.button) == "open")
            whenModal<QMessageBox>(
                [](QMessageBox *question) { question->button(QMessageBox::Discard)->click(); });
        whenModal<QFileDialog>([&](QFileDialog *dialog) {
            whenModal<QMessageBox>([&](QMessageBox *box) {
                message = box->text();
                box->accept();
            });
            choose(dialog, c.path);
        });
        QTest::mouseClick(
            built.form()->findChild<components::THIButton *>(c.button), Qt::LeftButton);
        EXPECT_TRUE(message.contains(QFileInfo(c.path).fileName())) << message.toStdString();
        EXPECT_EQ(built.window->journal()->journal(), kept);
    }
}

TEST(FileDialogs, TheSaveDialogKeepsAskingWhileTheFolderDoesNotExist)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("no such folder");
    Owner owner;
    const Built built = windowWithRows(owner, "15A7A64");

    QString message;
    bool stillAsking = false;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        whenModal<QMessageBox>([&, dialog](QMessageBox *box) {
            message = box->text();
            box->accept();
            QTimer::singleShot(0, dialog, [&, dialog] {
                stillAsking = dialog->isVisible();
                choose(dialog, dir.filePath("draws.txt"));
            });
        });
        choose(dialog, missing + "/draws.txt");
    });
    QTest::mouseClick(built.window->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(stillAsking);
    EXPECT_TRUE(message.contains("no such folder")) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("draws.txt")));
}

// Qt's own texts in the dialogs speak Russian, as the windows do.
TEST(FileDialogs, TheDialogsSpeakRussian)
{
    struct Case
    {
        const char *button;
        const char *accept; // the button that confirms the name
    };
    const Case cases[] = {{"open", "&Открыть"}, {"save", "&Сохранить"}};
    Owner owner;
    const Built built = owner.open("16B6AC8");
    built.form()->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        QStringList labels;
        QStringList buttons;
        whenModal<QFileDialog>([&](QFileDialog *dialog) {
            for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                labels << dialog->findChild<QLabel *>(name)->text();
            const auto *box = dialog->findChild<QDialogButtonBox *>("buttonBox");
            for (const QAbstractButton *button : box->buttons())
                buttons << button->text();
            dialog->reject();
        });
        QTest::mouseClick(
            built.form()->findChild<components::THIButton *>(c.button), Qt::LeftButton);
        EXPECT_EQ(labels, (QStringList {"Перейти к:", "&Имя файла:", "Типы файлов:"}));
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(c.accept)))
            << buttons.join('|').toStdString();
        EXPECT_TRUE(buttons.contains("Отмена")) << buttons.join('|').toStdString();
    }
}

TEST(FileDialogs, TheQuestionBeforeReplacingAFileSpeaksRussian)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.txt");
    write(path, "old");
    Owner owner;
    const Built built = windowWithRows(owner, "15A7A64");

    QString question;
    QStringList answers;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        whenModal<QMessageBox>([&, dialog](QMessageBox *box) {
            question = box->text();
            for (const QAbstractButton *button : box->buttons())
                answers << button->text();
            box->button(QMessageBox::No)->click();
            QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
        });
        choose(dialog, path);
    });
    QTest::mouseClick(built.window->saveButton(), Qt::LeftButton);
    EXPECT_EQ(question, "old.txt уже существует.\nЗаменить его?");
    answers.sort();
    EXPECT_EQ(answers, (QStringList {"&Да", "&Нет"}));
    EXPECT_EQ(contents(path), "old");
}

TEST(FileDialogs, NameFileTypesWithoutReadingAFile)
{
    // Qt's dialog opened a file whose name says nothing of its type to look
    // inside; a file that blocks its readers, as /proc/kmsg does, then held
    // the dialog's reader of file details for good. Every dialog of the
    // program lists the folder and names types by the names alone.
    const Watchdog watchdog(std::chrono::minutes(2), "a file dialog waits on a file it reads");
    QTemporaryDir dir;
    // Where the system keeps them in a folder: a pipe nobody writes to, and a link to it.
    if (test_support::makeFileThatBlocksReaders(dir.filePath("канал"))) {
        ASSERT_TRUE(QFile::link(dir.filePath("канал"), dir.filePath("вечный")));
    }
    write(dir.filePath("журнал.txt"), "1\t2\r\n");
    write(dir.filePath("отчёт.csv"), "a;b\r\n");
    // A file whose name says nothing of its type: a reader would look inside.
    write(dir.filePath("записи"), "1-11-21\r\n");
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });

    struct Case
    {
        const char *dialog;
        std::function<void(const Built &)> open;
    };
    const Case cases[] = {
        {"Открыть",
            [](const Built &built) {
                QTest::mouseClick(built.window->openButton(), Qt::LeftButton);
            }},
        {"Сохранить",
            [](const Built &built) {
                QTest::mouseClick(built.window->saveButton(), Qt::LeftButton);
            }},
        {"a report",
            [](const Built &built) {
                windows::saveReportAs(built.form(), QStringLiteral("новый.csv"), "a;b\r\n");
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        test_support::OpenedFiles opened(dir.path());
        {
            Owner owner;
            const Built built = owner.open("15A7A64");
            built.form()->show();
            QStringList shown;
            whenModal<QFileDialog>([&](QFileDialog *dialog) {
                auto *files = dialog->findChild<QFileSystemModel *>();
                const QModelIndex folder = files->index(dir.path());
                // Every file the dialog lists, with its type once it is known.
                const auto listing = [&] {
                    QStringList rows;
                    for (int row = 0; row < files->rowCount(folder); ++row) {
                        const QModelIndex name = files->index(row, 0, folder);
                        const QString type = files->data(name.siblingAtColumn(2)).toString();
                        if (!type.isEmpty())
                            rows << name.data().toString() + QStringLiteral(": ") + type;
                    }
                    rows.sort();
                    return rows;
                };
                EXPECT_TRUE(QTest::qWaitFor([&] { return !listing().isEmpty(); }, 20000));
                shown = listing();
                dialog->reject();
            });
            c.open(built);
            const QMimeDatabase types;
            const QString text = types.mimeTypeForName("text/plain").comment();
            const QString csv = types.mimeTypeForName("text/csv").comment();
            EXPECT_EQ(shown,
                std::strcmp(c.dialog, "a report") == 0
                    ? QStringList {QStringLiteral("отчёт.csv: ") + csv}
                    : QStringList {QStringLiteral("журнал.txt: ") + text});
            // The window and its dialogs go here, and with them the dialog's
            // reader of file details, which must not be stuck in a read.
        }
        if (const std::optional<QStringList> names = opened.names()) {
            EXPECT_EQ(*names, QStringList {}) << "files opened by the dialog";
        }
    }
}

// The dialog's type column names a folder in Russian, as it names files.
TEST(FileDialogs, AFolderIsNamedInRussianInTheTypeColumn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("архив"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    QString type;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        auto *files = dialog->findChild<QFileSystemModel *>();
        const auto typeOfFolder = [&] {
            return files->index(dir.filePath("архив")).siblingAtColumn(2).data().toString();
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return !typeOfFolder().isEmpty(); }, 20000));
        type = typeOfFolder();
        dialog->reject();
    });
    QTest::mouseClick(built.window->openButton(), Qt::LeftButton);
    EXPECT_EQ(type, "Папка");
}

} // namespace

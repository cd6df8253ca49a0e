#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <vector>

#include "components/journal_model.h"
#include "components/thi_button.h"
#include "components/thi_edit.h"
#include "components/thi_string_table.h"
#include "lottery_windows.h"
#include "test_platform.h"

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
        choose(dialog, path);
    });
    QTest::mouseClick(loading.window->openButton(), Qt::LeftButton);
    EXPECT_EQ(title, "Open Dialog");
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

} // namespace

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "components/file_drop.h"
#include "test_platform.h"

namespace {

const QString kExpected = QStringLiteral("журнал или архив тиражей");

class FileDropTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString file(const QString &name, const QByteArray &bytes = "1\t2\r\n") const
    {
        QString path = m_folder.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    static std::unique_ptr<QMimeData> urls(const QList<QUrl> &list)
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls(list);
        return data;
    }

    QTemporaryDir m_folder;
};

/// Drags `data` onto `target` and lets it go there, as a file manager does.
bool dropOn(QWidget *target, const QMimeData &data)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

TEST_F(FileDropTest, TakesOneReadableLocalFileAndRefusesAnythingElse)
{
    const QString journal = file("journal.txt");
    const QString other = file("other.txt");
    QDir(m_folder.path()).mkdir("folder");
    struct Case
    {
        const char *name;
        QList<QUrl> urls;
        QString taken;
        QString refusalPart;
    };
    const std::array cases = {
        Case {"one file", {QUrl::fromLocalFile(journal)}, journal, {}},
        Case {"two files", {QUrl::fromLocalFile(journal), QUrl::fromLocalFile(other)}, {},
            "один файл"},
        Case {"a folder", {QUrl::fromLocalFile(m_folder.filePath("folder"))}, {}, "это папка"},
        Case {"a missing file", {QUrl::fromLocalFile(m_folder.filePath("gone.txt"))}, {},
            "не найден"},
        Case {"a link of the web", {QUrl("https://example.org/draws.csv")}, {},
            "с дисков этого компьютера"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const components::DroppedFile dropped = components::droppedFile(*urls(c.urls), kExpected);
        EXPECT_EQ(dropped.path, c.taken);
        if (c.refusalPart.isEmpty())
            EXPECT_TRUE(dropped.refusal.isEmpty()) << dropped.refusal.toStdString();
        else
            EXPECT_TRUE(dropped.refusal.contains(c.refusalPart)) << dropped.refusal.toStdString();
    }
}

TEST_F(FileDropTest, AFileThatCannotBeReadIsRefusedWithItsName)
{
    const QString path = file("locked.txt");
    // The folder stays open to all, so that the file alone is locked.
    QFile::setPermissions(m_folder.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::ExeOther);
    test_support::UnreadableFile unreadable(path);
    const components::DroppedFile dropped
        = components::droppedFile(*urls({QUrl::fromLocalFile(path)}), kExpected);
    EXPECT_TRUE(dropped.path.isEmpty());
    EXPECT_TRUE(dropped.refusal.contains("не удаётся прочитать")) << dropped.refusal.toStdString();
    EXPECT_TRUE(dropped.refusal.contains(QDir::toNativeSeparators(path)));
}

class DropWindow : public FileDropTest
{
protected:
    void SetUp() override
    {
        FileDropTest::SetUp();
        m_window.setWindowTitle(QStringLiteral("Окно"));
        auto *layout = new QVBoxLayout(&m_window);
        m_edit = new QLineEdit(&m_window);
        layout->addWidget(m_edit);
        new components::FileDrop(
            m_window, kExpected, [this](const QString &path) { m_opened << path; });
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    QWidget m_window;
    QLineEdit *m_edit = nullptr;
    QStringList m_opened;
};

TEST_F(DropWindow, AFileDroppedOverAnEditBoxOpensAndLeavesTheBoxAsItWas)
{
    const QString path = file("draws.csv");
    EXPECT_TRUE(dropOn(m_edit, *urls({QUrl::fromLocalFile(path)})));
    // Opened once the drop has ended, not inside it.
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_opened.isEmpty(); }));
    EXPECT_EQ(m_opened, QStringList {path});
    EXPECT_TRUE(m_edit->text().isEmpty());
}

TEST_F(DropWindow, DroppedTextStillReachesTheEditBox)
{
    QMimeData text;
    text.setText("17");
    EXPECT_TRUE(dropOn(m_edit, text));
    EXPECT_EQ(m_edit->text(), "17");
    QTest::qWait(10);
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(DropWindow, AFolderDroppedOnTheWindowIsRefusedInAMessage)
{
    QDir(m_folder.path()).mkdir("archives");
    QString shown;
    QTimer answer; // the message runs a loop of its own: answered from a timer
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->windowTitle() + "|" + box->text();
            box->accept();
        }
    });
    answer.start(10);
    EXPECT_TRUE(dropOn(&m_window, *urls({QUrl::fromLocalFile(m_folder.filePath("archives"))})));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Окно|"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("это папка"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(kExpected));
    EXPECT_TRUE(m_opened.isEmpty());
}

} // namespace

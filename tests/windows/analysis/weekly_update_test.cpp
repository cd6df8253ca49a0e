#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>

#include "analysis_windows.h"
#include "components/text_codec.h"
#include "components/thi_edit.h"
#include "components/thi_string_table.h"
#include "journal/draw_journal.h"
#include "windows/draw_import_preview.h"
#include "windows/number_statistics_window.h"

// A player's weekly update: results copied off a web page and pasted, a file
// dropped on the window, and dialogs and windows that remember.
namespace {

using namespace analysis_test;
using namespace lottery_test;

// A results page as a browser copies its table: a header, the draw number
// with "№", a date with a time, the numbers in one cell, prize fund and winners.
const QString kCopiedPage
    = QStringLiteral("Тираж\tДата\tКомбинация\tСуперприз\tПобедителей\n"
                     "№ 1236\t07.03.2024 21:30\t3 14 22 30 35\t1 234 567 ₽\t2\n"
                     "№ 1235\t06.03.2024 21:30\t1 2 3 4 5\t1 000 000 ₽\t0\n"
                     "Показать ещё\n");

/// What a preview showed: its summary and its draws' numbers, one text a draw.
struct Shown
{
    QString summary;
    QStringList draws; // "1235: 1 2 3 4 5"
};

Shown shownBy(const windows::DrawImportPreview *preview)
{
    Shown shown {preview->summary()->text(), {}};
    const QAbstractItemModel *model = preview->draws()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QString draw = model->index(row, 0).data().toString() + ":";
        for (int column = 2; column < model->columnCount() - 1; ++column)
            draw += " " + model->index(row, column).data().toString();
        shown.draws << draw;
    }
    return shown;
}

/// Answers the next message box, keeping its text; answered from a timer, as
/// the box runs a loop of its own.
QPointer<QTimer> answerMessage(QString &text)
{
    return whenModal<QMessageBox>([&text](QMessageBox *box) {
        text = box->text();
        box->accept();
    });
}

/// Drags `data` onto `target` and lets it go there, as a file manager does.
void dropOn(QWidget *target, const QMimeData &data)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    ASSERT_TRUE(drop.isAccepted());
}

std::unique_ptr<QMimeData> files(const QStringList &paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

QString cellText(const windows::LotteryWindow &window, std::size_t row, std::size_t column)
{
    return components::fromWin1251(window.journal()->journal().cell(row, column));
}

class WeeklyUpdate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_built = m_owner.open("15A7A64");
        m_built.form()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_built.form()));
    }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    windows::LotteryWindow &window() const { return *m_built.window; }

    QTemporaryDir m_dir;
    Owner m_owner;
    Built m_built;
};

TEST_F(WeeklyUpdate, DrawsCopiedOffAResultsPageArePreviewedAndAddedOldestFirst)
{
    QGuiApplication::clipboard()->setText(kCopiedPage);
    Shown shown;
    whenModal<windows::DrawImportPreview>([&](windows::DrawImportPreview *preview) {
        shown = shownBy(preview);
        EXPECT_EQ(preview->windowTitle(), "Импорт тиражей");
        EXPECT_EQ(preview->skippedLines()->model()->rowCount(), 1);
        QTest::mouseClick(preview->addButton(), Qt::LeftButton);
    });
    menuItem(window(), "Вставить тиражи из буфера обмена")->trigger();

    EXPECT_TRUE(shown.summary.startsWith("Текст из буфера обмена: строк 4."))
        << shown.summary.toStdString();
    EXPECT_TRUE(shown.summary.contains("Прочитано тиражей: 2, с № 1235 по № 1236"));
    EXPECT_EQ(shown.draws, (QStringList {"1235: 1 2 3 4 5", "1236: 3 14 22 30 35"}));
    ASSERT_EQ(window().journal()->journal().rowCount(), 4U);
    EXPECT_EQ(cellText(window(), 0, 5), "1235");
    EXPECT_EQ(cellText(window(), 1, 0), "1");
    EXPECT_EQ(cellText(window(), 3, 4), "35");
}

TEST_F(WeeklyUpdate, CtrlVInThePreviewShowsTheClipboardsDrawsInstead)
{
    QGuiApplication::clipboard()->setText(kCopiedPage);
    QStringList first;
    Shown second;
    whenModal<windows::DrawImportPreview>([&](windows::DrawImportPreview *preview) {
        first = shownBy(preview).draws;
        QGuiApplication::clipboard()->setText("Тираж\t1\t2\t3\t4\t5\n900\t5\t6\t7\t8\t9\n");
        // Pressed where the focus is, in the table of draws.
        QTest::keyClick(preview->draws(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_FALSE(preview->isVisible());
        whenModal<windows::DrawImportPreview>([&](windows::DrawImportPreview *next) {
            second = shownBy(next);
            QTest::mouseClick(next->cancelButton(), Qt::LeftButton);
        });
    });
    menuItem(window(), "Вставить тиражи из буфера обмена")->trigger();

    EXPECT_EQ(first.size(), 2);
    EXPECT_EQ(second.draws, QStringList {"900: 5 6 7 8 9"});
    EXPECT_EQ(window().journal()->journal().rowCount(), 0U);
}

TEST_F(WeeklyUpdate, AClipboardWithoutDrawsGetsAMessageAndChangesNothing)
{
    struct Case
    {
        const char *name;
        std::function<void()> fill;
        const char *says;
    };
    const Case cases[] = {
        {"empty", [] { QGuiApplication::clipboard()->clear(); }, "Буфер обмена пуст"},
        {"a picture",
            [] {
                QImage picture(4, 4, QImage::Format_RGB32);
                picture.fill(Qt::red);
                QGuiApplication::clipboard()->setImage(picture);
            },
            "не текст, а рисунок"},
        {"words only", [] { QGuiApplication::clipboard()->setText("Архив тиражей\nРеклама\n"); },
            "нет ни одной строки с тиражом"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.fill();
        QString said;
        const QPointer<QTimer> watch = answerMessage(said);
        menuItem(window(), "Вставить тиражи из буфера обмена")->trigger();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
        delete watch;
        EXPECT_EQ(window().journal()->journal().rowCount(), 0U);
    }
}

TEST_F(WeeklyUpdate, ADroppedArchiveGoesToTheImportsPreview)
{
    const QString path = m_dir.filePath("archive.csv");
    write(path, "Тираж;Ч1;Ч2;Ч3;Ч4;Ч5\r\n41;1;2;3;4;5\r\n42;6;7;8;9;10\r\n");
    Shown shown;
    whenModal<windows::DrawImportPreview>([&](windows::DrawImportPreview *preview) {
        shown = shownBy(preview);
        QTest::mouseClick(preview->addButton(), Qt::LeftButton);
    });
    dropOn(window().drawBox(), *files({path}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window().journal()->journal().rowCount() == 4; }));
    EXPECT_TRUE(shown.summary.startsWith("Файл «archive.csv»")) << shown.summary.toStdString();
    EXPECT_EQ(shown.draws, (QStringList {"41: 1 2 3 4 5", "42: 6 7 8 9 10"}));
    EXPECT_TRUE(window().drawBox()->text().isEmpty());
}

TEST_F(WeeklyUpdate, ADroppedJournalOpensAfterTheQuestionAboutUnsavedRows)
{
    const QString path = m_dir.filePath("journal.txt");
    write(path, "1\t2\t3\t4\t5\t\xD2\xE8\xF0\xE0\xE6\xB9\r\na\tb\tc\td\te\t7\r\n");
    addDraws(window(), {{"3", {"1", "2", "3", "4", "5"}}});
    ASSERT_TRUE(window().journal()->hasUnsavedChanges());

    QString asked;
    whenModal<QMessageBox>([&](QMessageBox *box) {
        asked = box->text();
        QTest::mouseClick(box->button(QMessageBox::Discard), Qt::LeftButton);
    });
    dropOn(window().table()->viewport(), *files({path}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window().journal()->journal().rowCount() == 1; }));
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_EQ(cellText(window(), 0, 0), "a");
    EXPECT_EQ(cellText(window(), 0, 5), "7");
}

TEST_F(WeeklyUpdate, SeveralFilesOrAFolderDroppedChangeNothing)
{
    const QString a = m_dir.filePath("a.csv");
    const QString b = m_dir.filePath("b.csv");
    write(a, "1;1;2;3;4;5\n");
    write(b, "2;1;2;3;4;5\n");
    addDraws(window(), {{"3", {"1", "2", "3", "4", "5"}}});
    const journal::DrawJournal kept = window().journal()->journal();
    const QStringList cases[] = {{a, b}, {m_dir.path()}};
    for (const QStringList &dropped : cases) {
        SCOPED_TRACE(dropped.join(", ").toStdString());
        QString said;
        const QPointer<QTimer> watch = answerMessage(said);
        dropOn(m_built.form(), *files(dropped));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !said.isEmpty(); }));
        EXPECT_TRUE(said.contains("журнала или архив тиражей")) << said.toStdString();
        delete watch;
        EXPECT_EQ(window().journal()->journal(), kept);
    }
}

TEST_F(WeeklyUpdate, TheImportDialogOpensWhereTheLastArchiveWasFound)
{
    QDir(m_dir.path()).mkdir("archives");
    const QString path = m_dir.filePath("archives/draws.csv");
    write(path, "1;1;2;3;4;5\n");
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        whenModal<windows::DrawImportPreview>([](windows::DrawImportPreview *preview) {
            QTest::mouseClick(preview->cancelButton(), Qt::LeftButton);
        });
        choose(dialog, path);
    });
    menuItem(window(), "Импорт тиражей…")->trigger();

    // Another window, as in the next run: its dialog starts in that folder.
    const Built other = m_owner.open("16B6AC8");
    QString opened;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        opened = dialog->directory().absolutePath();
        dialog->reject();
    });
    menuItem(*other.window, "Импорт тиражей…")->trigger();
    EXPECT_EQ(QFileInfo(opened), QFileInfo(m_dir.filePath("archives")));
}

TEST_F(WeeklyUpdate, AStatisticsWindowOpensWhereTheLastOneWasLeft)
{
    addDraws(window(), someDraws(30, 5, 36));
    windows::NumberStatisticsWindow *first = windows::NumberStatisticsWindow::open(window());
    ASSERT_TRUE(first);
    // Offscreen the screen is narrower than the window may be: its height
    // and place from the top tell whether it came back.
    const QRect screen = first->screen()->availableGeometry();
    const QRect left(first->x(), screen.top() + 40, first->width(),
        std::max(screen.height() / 2, first->minimumSizeHint().height()));
    first->setGeometry(left);
    QTest::qWait(20);
    const QRect closed(first->pos(), first->size());
    first->close();

    const Built other = m_owner.open("1651264");
    addDraws(*other.window, someDraws(30, 5, 36));
    windows::NumberStatisticsWindow *second = windows::NumberStatisticsWindow::open(*other.window);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->pos().y(), closed.y());
    EXPECT_EQ(second->height(), closed.height());
    EXPECT_EQ(closed.height(), left.height());
}

} // namespace

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTemporaryDir>

#include "components/journal_model.h"
#include "components/text_codec.h"
#include "components/thi_button.h"
#include "components/thi_edit.h"
#include "components/thi_string_table.h"
#include "lottery_windows.h"

namespace {

using namespace lottery_test;

QStringList captions(const journal::DrawJournal &journal)
{
    QStringList texts;
    for (std::size_t c = 0; c < journal.columnCount(); ++c)
        texts << components::fromWin1251(journal.column(c).caption);
    return texts;
}

QList<QStringList> rows(const journal::DrawJournal &journal)
{
    QList<QStringList> all;
    for (std::size_t r = 0; r < journal.rowCount(); ++r) {
        QStringList cells;
        for (std::size_t c = 0; c < journal.columnCount(); ++c)
            cells << components::fromWin1251(journal.cell(r, c));
        all << cells;
    }
    return all;
}

// Fills the boxes, waits for the results to follow and presses "Добавить".
void enterAndAdd(const Built &built, const QStringList &entries, const QString &draw)
{
    for (int position = 1; position <= entries.size(); ++position)
        type(built.window->entry(position), entries[position - 1]);
    type(built.window->drawBox(), draw);
    ASSERT_TRUE(settled(*built.window));
    QTest::mouseClick(built.window->addButton(), Qt::LeftButton);
}

TEST(JournalRows, AFivePositionWindowAddsItsGroupsRowThenItsNumbersRow)
{
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    const journal::DrawJournal &journal = built.window->journal()->journal();
    EXPECT_EQ(captions(journal), (QStringList {"1", "2", "3", "4", "5", "Тираж№"}));
    EXPECT_EQ(journal.column(5).width, 80);

    // A leading blank counts as no number but lands in the journal as typed.
    enterAndAdd(built, {"7", "2", "3", " 7", "07"}, "123");
    EXPECT_EQ(rows(journal),
        (QList<QStringList> {
            {"1-11-21", "22-2-12", "3-13-23", "24-4-14", "5-15-25", "123"},
            {"7", "2", "3", " 7", "07", ""},
        }));
}

TEST(JournalRows, ASixPositionWindowAddsSevenCellsAndTwoPressesAddFourRows)
{
    Owner owner;
    const Built built = owner.open("16B6AC8");
    built.form()->show();
    const journal::DrawJournal &journal = built.window->journal()->journal();
    EXPECT_EQ(captions(journal), (QStringList {"1", "2", "3", "4", "5", "6", "тираж№"}));

    enterAndAdd(built, {"1", "2", "3", "4", "5", "6"}, QStringLiteral("№5"));
    built.window->entry(1)->setText("2");
    ASSERT_TRUE(settled(*built.window));
    QTest::mouseClick(built.window->addButton(), Qt::LeftButton);

    const QStringList groups {"1-13-25-37", "38-26-14-12", "3-15-27-39", "40-28-16-4", "5-17-29-41",
        "42-30-18-6", QStringLiteral("№5")};
    QStringList secondGroups = groups;
    secondGroups[0] = "36-24-12-4";
    EXPECT_EQ(rows(journal),
        (QList<QStringList> {
            groups,
            {"1", "2", "3", "4", "5", "6", ""},
            secondGroups,
            {"2", "2", "3", "4", "5", "6", ""},
        }));
    EXPECT_EQ(built.window->table()->model()->rowCount(), 4);
}

TEST(JournalRows, PlaceholdersTypedInABoxLandVerbatim)
{
    Owner owner;
    const Built built = owner.open("15CD5BC");
    built.form()->show();
    enterAndAdd(built, {"%2", "x", "%%", "", "%7"}, "%1");
    const QList<QStringList> added = rows(built.window->journal()->journal());
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[0].last(), "%1");
    EXPECT_EQ(added[1], (QStringList {"%2", "x", "%%", "", "%7", ""}));
}

// What is pasted into an entry box or the draw box reaches the journal on one
// line of cells: TAB, CR and LF become blanks and NUL goes, so the saved rows
// read back as the same cells.
TEST(JournalRows, PastedTabsLineBreaksAndNulNeverReachTheJournal)
{
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    const QString pasted = QStringLiteral("7\tB\r\nC") + QChar(0) + "D";
    const auto paste = [&](QLineEdit *box) {
        QApplication::clipboard()->setText(pasted);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    paste(built.window->entry(1));
    paste(built.window->drawBox());
    EXPECT_EQ(built.window->entry(1)->text(), "7 B  CD");
    EXPECT_EQ(built.window->drawBox()->text(), "7 B  CD");
    ASSERT_TRUE(settled(*built.window));
    QTest::mouseClick(built.window->addButton(), Qt::LeftButton);

    const QList<QStringList> added {
        {"1-11-21", "", "", "", "", "7 B  CD"},
        {"7 B  CD", "", "", "", "", ""},
    };
    components::JournalModel *model = built.window->journal();
    EXPECT_EQ(rows(model->journal()), added);
    QTemporaryDir folder;
    const QString path = folder.filePath("journal.txt");
    ASSERT_FALSE(model->save(path).has_value());
    ASSERT_FALSE(model->load(path).has_value());
    EXPECT_EQ(rows(model->journal()), added);
}

TEST(JournalRows, APressWithNothingEnteredAddsTwoRowsOfEmptyCells)
{
    Owner owner;
    const Built built = owner.open("1651264");
    built.form()->show();
    ASSERT_TRUE(settled(*built.window));
    QTest::mouseClick(built.window->addButton(), Qt::LeftButton);
    EXPECT_EQ(rows(built.window->journal()->journal()),
        (QList<QStringList> {QStringList(6, QString()), QStringList(6, QString())}));
}

} // namespace

TEST(JournalRows, TheJournalMenuCopiesWhatTheWindowAdded)
{
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    enterAndAdd(built, {"7", "2", "3", "4", "5"}, "9");
    components::THIStringTable *table = built.window->table();
    table->selectRow(1);

    QMenu *menu = table->contextMenu();
    ASSERT_NE(menu, nullptr);
    QAction *copy = menu->actions().value(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(shownText(copy), "Копировать");
    QApplication::clipboard()->clear();
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "7\t2\t3\t4\t5\t\n");
}

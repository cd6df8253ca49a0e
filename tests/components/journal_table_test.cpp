#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "components/journal_model.h"
#include "components/text_codec.h"
#include "components/thi_string_table.h"

// Failures show texts as texts.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using components::JournalModel;
using components::THIStringTable;

// A journal of three columns and `rows` rows: row r holds "r.0", "r.1", "r.2".
struct Table
{
    explicit Table(int rows = 3)
    {
        model.setColumns("a\r\nb\r\nc");
        for (int r = 0; r < rows; ++r)
            model.addRow(QStringLiteral("%1.0\t%1.1\t%1.2").arg(r).toStdString());
        table.setJournal(&model);
        table.resize(300, 150);
        table.show();
        QApplication::setActiveWindow(&table);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&table));
    }

    QPoint centreOf(int row, int column) const
    {
        return table.visualRect(model.index(row, column)).center();
    }

    void doubleClick(int row, int column)
    {
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, centreOf(row, column));
    }

    QLineEdit *editor(int column) const { return table.editor(column); }

    QStringList editorTexts() const
    {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts << (editor(column) ? editor(column)->text() : QStringLiteral("(none)"));
        return texts;
    }

    QString cell(int row, int column) const
    {
        return model.data(model.index(row, column)).toString();
    }

    // Replaces the text of the focused editor and sends one key to it.
    void editAndPress(const QString &text, Qt::Key key)
    {
        auto *focused = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr);
        focused->selectAll();
        QTest::keyClicks(focused, text);
        QTest::keyClick(focused, key);
    }

    int focusedEditorColumn() const
    {
        for (int column = 0; column < model.columnCount(); ++column)
            if (editor(column) && editor(column)->hasFocus())
                return column;
        return -1;
    }

    JournalModel model;
    THIStringTable table;
};

TEST(JournalTable, SelectsWholeRowsWithoutSortingOrMovingColumns)
{
    Table t;
    EXPECT_EQ(t.table.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(t.table.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(t.table.isSortingEnabled());
    EXPECT_FALSE(t.table.horizontalHeader()->sectionsMovable());
    EXPECT_EQ(t.table.columnWidth(0), 80);
    EXPECT_EQ(t.model.headerData(2, Qt::Horizontal).toString(), "c");
    // The selected row stays visible when the table loses the focus.
    EXPECT_EQ(t.table.palette().color(QPalette::Inactive, QPalette::Highlight),
        t.table.palette().color(QPalette::Active, QPalette::Highlight));

    // A click on a header section leaves the rows in the order they were added.
    const QHeaderView *header = t.table.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    EXPECT_EQ(t.cell(0, 0), "0.0");
}

// A table of a window not yet shown shows, once shown, its journal as it is
// then: columns and widths set and rows added while it was hidden.
TEST(JournalTable, ShowsWhatItsJournalGotWhileTheWindowWasHidden)
{
    QWidget window;
    window.resize(400, 200);
    JournalModel model;
    THIStringTable table(&window);
    table.setGeometry(0, 0, 400, 200);
    table.setJournal(&model);
    model.setColumns("1=40\r\n2\r\ndraw=60");
    model.addRow("7\t8\t15");

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(table.model(), &model);
    EXPECT_EQ(table.journal(), &model);
    EXPECT_EQ(table.model()->columnCount(), 3);
    EXPECT_EQ(table.model()->rowCount(), 1);
    EXPECT_EQ(table.columnWidth(0), 40);
    EXPECT_EQ(table.columnWidth(1), 80);
    EXPECT_EQ(table.columnWidth(2), 60);
    EXPECT_EQ(table.rowHeight(0), table.fontMetrics().height() + 4);

    // Once shown it follows its journal at once.
    model.addRow("1\t2\t3");
    EXPECT_EQ(table.model()->rowCount(), 2);
    table.selectRow(1);
    table.openEditors();
    ASSERT_TRUE(table.isEditing());
    ASSERT_NE(table.editor(2), nullptr);
    EXPECT_EQ(table.editor(2)->text(), "3");
}

TEST(JournalTable, ADoubleClickOpensOneEditorPerCellOverTheRow)
{
    Table t;
    t.doubleClick(1, 1);
    ASSERT_TRUE(t.table.isEditing());
    EXPECT_EQ(t.table.selectedRow(), 1);
    EXPECT_EQ(t.editorTexts(), (QStringList {"1.0", "1.1", "1.2"}));
    EXPECT_EQ(t.focusedEditorColumn(), 1); // the cell under the pointer
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const QRect cell = t.table.visualRect(t.model.index(1, c));
        EXPECT_EQ(t.editor(c)->geometry(),
            QRect(cell.left(), cell.top() - 1, t.table.columnWidth(c), cell.height() + 2));
    }
}

TEST(JournalTable, EnterCommitsAndKeepsTheRowInEditing)
{
    Table t;
    t.doubleClick(2, 2);
    t.editAndPress("new", Qt::Key_Return);
    EXPECT_EQ(t.cell(2, 2), "new");
    EXPECT_EQ(t.cell(2, 0), "2.0");
    ASSERT_TRUE(t.table.isEditing());
    EXPECT_EQ(t.editorTexts(), (QStringList {"2.0", "2.1", "new"}));
    EXPECT_EQ(t.focusedEditorColumn(), 2);
}

TEST(JournalTable, CommittingKeepsCellsLongerThanALineEditHolds)
{
    Table t;
    const std::string longCell(40000, 'x');
    t.model.setCell(1, 0, QString::fromStdString(longCell));
    t.doubleClick(1, 2);
    t.editAndPress("new", Qt::Key_Return);
    EXPECT_EQ(t.model.journal().cell(1, 0), longCell);
    EXPECT_EQ(t.model.journal().cell(1, 2), "new");
}

TEST(JournalTable, EscDiscardsEveryChangeOfTheOpenEditors)
{
    Table t;
    t.doubleClick(0, 0);
    t.editor(1)->setText("lost");
    t.editAndPress("lost too", Qt::Key_Escape);
    EXPECT_FALSE(t.table.isEditing());
    EXPECT_EQ(t.cell(0, 0), "0.0");
    EXPECT_EQ(t.cell(0, 1), "0.1");
    EXPECT_TRUE(t.table.hasFocus());
}

TEST(JournalTable, UpAndDownCommitThenMoveTheEditorsOneRow)
{
    struct Case
    {
        int row;
        Qt::Key key;
        int editedAfter;
    };
    const Case cases[] = {
        {0, Qt::Key_Up, 0}, // the first row stays in editing
        {1, Qt::Key_Up, 0},
        {1, Qt::Key_Down, 2},
        {2, Qt::Key_Down, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + (c.key == Qt::Key_Up ? " up" : " down"));
        Table t;
        t.doubleClick(c.row, 1);
        t.editAndPress("x", c.key);
        EXPECT_EQ(t.cell(c.row, 1), "x");
        ASSERT_TRUE(t.table.isEditing());
        EXPECT_EQ(t.table.selectedRow(), c.editedAfter);
        EXPECT_EQ(t.editor(1)->text(), t.cell(c.editedAfter, 1));
        EXPECT_EQ(t.focusedEditorColumn(), 1);
    }
}

TEST(JournalTable, AMousePressCommitsAndForgetsTheColumn)
{
    Table t;
    t.doubleClick(0, 2);
    t.editor(2)->setText("kept");
    QTest::keyClick(t.editor(2), Qt::Key_Return); // commits, remembers column 3
    t.editor(2)->setText("kept too");
    QTest::mousePress(t.table.viewport(), Qt::LeftButton, {}, t.centreOf(2, 0));
    QTest::mouseRelease(t.table.viewport(), Qt::LeftButton, {}, t.centreOf(2, 0));
    EXPECT_FALSE(t.table.isEditing());
    EXPECT_EQ(t.cell(0, 2), "kept too");
    EXPECT_EQ(t.table.rememberedColumn(), 0);
    EXPECT_EQ(t.table.selectedRow(), 2);
}

TEST(JournalTable, EnterInTheTableOpensTheEditorsAtTheRememberedColumn)
{
    Table t;
    t.doubleClick(0, 1);
    QTest::keyClick(t.editor(1), Qt::Key_Escape);
    EXPECT_EQ(t.table.rememberedColumn(), 2);
    QTest::keyClick(&t.table, Qt::Key_Down); // an ordinary key: moves the selection
    QTest::keyClick(&t.table, Qt::Key_Return);
    ASSERT_TRUE(t.table.isEditing());
    EXPECT_EQ(t.table.selectedRow(), 1);
    EXPECT_EQ(t.focusedEditorColumn(), 1);
}

TEST(JournalTable, AnotherKeyInTheTableCommitsAndReopensOnTheRowItSelects)
{
    Table t;
    t.doubleClick(0, 0);
    t.editor(0)->setText("typed");
    t.table.setFocus();
    QTest::keyClick(&t.table, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(t.cell(0, 0), "typed");
    ASSERT_TRUE(t.table.isEditing());
    EXPECT_EQ(t.table.selectedRow(), 2);
    EXPECT_EQ(t.editorTexts(), (QStringList {"2.0", "2.1", "2.2"}));
}

TEST(JournalTable, NothingOpensWithoutASelectedRow)
{
    Table t;
    t.table.clearSelection();
    t.table.openEditors();
    EXPECT_FALSE(t.table.isEditing());
}

TEST(JournalTable, EditorsStayOverTheirCellsWhenTheTableScrolls)
{
    Table t(50);
    t.doubleClick(1, 0);
    t.table.verticalScrollBar()->setValue(1);
    const QRect cell = t.table.visualRect(t.model.index(1, 0));
    EXPECT_EQ(t.editor(0)->geometry().top(), cell.top() - 1);
}

TEST(JournalTable, ALoadedFileReplacesColumnsAndRowsAndClosesTheEditors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("j.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x=120\ty\r\n1\t2\r\n");
    file.close();

    Table t;
    t.doubleClick(0, 0);
    EXPECT_EQ(t.model.load(path), std::nullopt);
    EXPECT_FALSE(t.table.isEditing());
    EXPECT_EQ(t.model.columnCount(), 2);
    EXPECT_EQ(t.table.columnWidth(0), 120);
    EXPECT_EQ(t.cell(0, 1), "2");
}

TEST(JournalTable, AFileThatCannotBeReadLeavesTheJournalAsItWas)
{
    QTemporaryDir dir;
    Table t;
    const auto error = t.model.load(dir.filePath("missing.txt"));
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->message.isEmpty());
    EXPECT_EQ(t.model.rowCount(), 3);
    EXPECT_EQ(t.model.columnCount(), 3);
}

// A key sequence for one editor: Qt keys with modifiers; a QTest key click
// also presses and releases each modifier on its own, as a keyboard does.
struct Keystroke
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    char text = 0; // the character the key types, if any
};

void press(QWidget *widget, const Keystroke &k)
{
    if (k.text)
        QTest::keyClick(widget, k.text, k.modifiers);
    else
        QTest::keyClick(widget, k.key, k.modifiers);
}

// Keys an editor handles itself edit the cell text as in any line edit and
// commit nothing: modifiers, caret movement and the clipboard shortcuts.
TEST(JournalTable, KeysTheEditorHandlesItselfActAsInALineEditAndCommitNothing)
{
    struct Case
    {
        const char *name;
        std::vector<Keystroke> keys;
    };
    const Keystroke home {Qt::Key_Home};
    const Case cases[] = {
        {"capital in front",
            {home, {Qt::Key_A, {}, 'a'}, home, {Qt::Key_B, Qt::ShiftModifier, 'B'}}},
        {"word right then paste",
            {home, {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier}}},
        {"select a word and cut",
            {{Qt::Key_End}, {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
                {Qt::Key_X, Qt::ControlModifier}}},
        {"bare modifiers", {home, {Qt::Key_Shift}, {Qt::Key_Control}, {Qt::Key_Alt}}},
        {"keys a line edit leaves alone", {home, {Qt::Key_PageDown}, {Qt::Key_F5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->setText("#");
        QLineEdit reference("22-2-12D");
        reference.show();
        Table t;
        t.model.setCell(1, 1, "22-2-12D");
        t.doubleClick(1, 1);
        QLineEdit *editor = t.editor(1);
        ASSERT_TRUE(editor->hasFocus());
        for (const Keystroke &k : c.keys) {
            press(&reference, k);
            press(editor, k);
            ASSERT_TRUE(t.table.isEditing());
            ASSERT_EQ(t.editor(1), editor); // not reopened
            EXPECT_EQ(editor->text(), reference.text());
            EXPECT_EQ(editor->cursorPosition(), reference.cursorPosition());
        }
        // Nothing was committed: Esc still gives the cell back as it was.
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(t.cell(1, 1), "22-2-12D");
    }
}

// A press of another button on another row (a right click, say) moves the
// selection; what the editors hold stays with the row it was typed in.
TEST(JournalTable, APressOfAnyButtonOnAnotherRowCommitsToTheRowTypedIn)
{
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        Table t;
        t.doubleClick(0, 1);
        t.editor(1)->setText("typed");
        QTest::mousePress(t.table.viewport(), button, {}, t.centreOf(2, 1));
        QTest::mouseRelease(t.table.viewport(), button, {}, t.centreOf(2, 1));
        if (t.table.isEditing())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(t.cell(0, 1), "typed");
        EXPECT_EQ(t.cell(2, 1), "2.1");
    }
}

// Pasted or typed text the journal file cannot hold: TAB, CR and LF become
// blanks and NUL goes, so a saved row reads back as the same cells. A text
// that came from the journal itself is shown as it is.
TEST(JournalTable, PastedTabsLineBreaksAndNulNeverReachACell)
{
    Table t;
    t.model.setCell(1, 0, QStringLiteral("lone\nLF"));
    t.doubleClick(1, 2);
    EXPECT_EQ(t.editor(0)->text(), QStringLiteral("lone\nLF"));
    QApplication::clipboard()->setText(QStringLiteral("A\tB\r\nC") + QChar(0) + "D");
    t.editor(2)->selectAll();
    QTest::keyClick(t.editor(2), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t.editor(2)->text(), "A B  CD");
    EXPECT_EQ(t.editor(2)->cursorPosition(), 7);
    QTest::keyClick(t.editor(2), Qt::Key_Return);
    EXPECT_EQ(t.cell(1, 2), "A B  CD");
    EXPECT_EQ(t.cell(1, 0), QStringLiteral("lone\nLF"));
}

// A journal far wider than the table: editors stand over the columns in view
// only, follow the scrolling, and keep what was typed in a column scrolled
// away until the commit writes it.
TEST(JournalTable, AWideJournalHasEditorsOverTheColumnsInViewOnly)
{
    constexpr int kColumns = 2000;
    JournalModel model;
    std::string definition;
    for (int c = 0; c < kColumns; ++c)
        definition += std::to_string(c) + "\r\n";
    model.setColumns(definition);
    model.addRow("first\tsecond");
    THIStringTable table;
    table.setJournal(&model);
    table.resize(400, 150);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    table.selectRow(0);
    table.openEditors();
    ASSERT_TRUE(table.isEditing());

    auto shownEditors = [&table] {
        int shown = 0;
        for (const QLineEdit *editor : table.viewport()->findChildren<QLineEdit *>())
            shown += editor->isVisible() ? 1 : 0;
        return shown;
    };
    const int inView = table.viewport()->width() / 80 + 2;
    EXPECT_LE(shownEditors(), inView);
    ASSERT_NE(table.editor(0), nullptr);
    table.editor(0)->setText("typed");
    table.editor(1)->setText("also typed");
    table.editor(1)->setFocus();

    table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum());
    EXPECT_LE(shownEditors(), inView + 1); // the focused editor stays where it was
    QLineEdit *last = table.editor(kColumns - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isVisible());
    const QRect cell = table.visualRect(model.index(0, kColumns - 1));
    EXPECT_EQ(last->geometry(), QRect(cell.left(), cell.top() - 1, 80, cell.height() + 2));
    last->setText("at the end");

    table.horizontalScrollBar()->setValue(0);
    ASSERT_NE(table.editor(0), nullptr);
    EXPECT_EQ(table.editor(0)->text(), "typed");
    table.commitEditors();
    EXPECT_EQ(model.journal().cell(0, 0), "typed");
    EXPECT_EQ(model.journal().cell(0, 1), "also typed");
    EXPECT_EQ(model.journal().cell(0, kColumns - 1), "at the end");
    EXPECT_EQ(model.journal().cell(0, 2), "");
    EXPECT_EQ(table.rememberedColumn(), 2);
}

// Tab walks the editors in column order, bringing a column out of view into
// view, and leaves them where Tab leaves the table; Shift+Tab from the first
// editor goes back to the table. The editors stay open either way.
TEST(JournalTable, TabWalksTheEditorsInColumnOrder)
{
    Table t;
    t.table.resize(150, 150); // the third column lies out of view
    t.doubleClick(0, 0);
    ASSERT_EQ(t.focusedEditorColumn(), 0);
    QTest::keyClick(t.editor(0), Qt::Key_Tab);
    EXPECT_EQ(t.focusedEditorColumn(), 1);
    QTest::keyClick(t.editor(1), Qt::Key_Tab);
    ASSERT_EQ(t.focusedEditorColumn(), 2);
    EXPECT_TRUE(t.table.viewport()->rect().intersects(t.editor(2)->geometry()));
    EXPECT_TRUE(t.editor(2)->isVisible());

    QTest::keyClick(t.editor(2), Qt::Key_Tab);
    EXPECT_EQ(t.focusedEditorColumn(), -1);
    EXPECT_TRUE(t.table.isEditing());

    t.editor(2)->setFocus();
    for (const int column : {2, 1, 0}) {
        ASSERT_EQ(t.focusedEditorColumn(), column);
        QTest::keyClick(t.editor(column), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    EXPECT_TRUE(t.table.hasFocus());
    EXPECT_TRUE(t.table.isEditing());
    QTest::keyClick(&t.table, Qt::Key_Tab);
    EXPECT_EQ(t.focusedEditorColumn(), 0);
}

} // namespace

namespace {

// The menu a table has popped up, once it is on screen.
QMenu *poppedUpMenu()
{
    QMenu *menu = nullptr;
    // A menu that never shows is told by the null the callers check.
    static_cast<void>(QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return menu != nullptr;
    }));
    return menu;
}

void closePopups()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

TEST(JournalTable, CopiesTheSelectedRowOrEveryRowAsCellsASpreadsheetPastes)
{
    Table t(2);
    t.model.setCell(1, 1, QStringLiteral("Тираж \"12\""));
    // A line break can come from a file, where a lone LF is an ordinary byte.
    t.model.addRow("x\ty\ny\t\"q");

    QTest::keyClick(&t.table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
        "0.0\t0.1\t0.2\n1.0\tТираж \"12\"\t1.2\nx\t\"y\ny\"\t\"\"\"q\"\n");

    t.table.selectRow(1);
    QTest::keyClick(&t.table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1.0\tТираж \"12\"\t1.2\n");
}

TEST(JournalTable, CopyInAnEditorCopiesItsTextNotTheRow)
{
    Table t;
    t.doubleClick(1, 1);
    ASSERT_TRUE(t.table.isEditing());
    QApplication::clipboard()->setText(QStringLiteral("before"));
    t.editor(1)->selectAll();
    // The key alone, as the editor receives it once Ctrl is held.
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    QApplication::sendEvent(t.editor(1), &copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "1.1");
    EXPECT_TRUE(t.table.isEditing());
}

TEST(JournalTable, OpensItsContextMenuByMouseMenuKeyAndShiftF10)
{
    Table t;
    int fills = 0;
    t.table.setContextMenuFiller([&](QMenu &menu) {
        ++fills;
        menu.addAction(QStringLiteral("Пункт"));
    });
    EXPECT_EQ(fills, 0);

    struct Opening
    {
        const char *name;
        std::function<void(Table &)> open;
    };
    const Opening openings[] = {
        {"right button",
            [](Table &t) {
                const QPoint at = t.centreOf(2, 1);
                QContextMenuEvent event(
                    QContextMenuEvent::Mouse, at, t.table.viewport()->mapToGlobal(at));
                QTest::mousePress(t.table.viewport(), Qt::RightButton, {}, at);
                QApplication::sendEvent(t.table.viewport(), &event);
            }},
        {"Menu key", [](Table &t) { QTest::keyClick(&t.table, Qt::Key_Menu); }},
        {"Shift+F10", [](Table &t) { QTest::keyClick(&t.table, Qt::Key_F10, Qt::ShiftModifier); }},
    };
    for (const Opening &opening : openings) {
        SCOPED_TRACE(opening.name);
        opening.open(t);
        QMenu *menu = poppedUpMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().first()->text(), "Пункт");
        closePopups();
    }
    // The menu is built once, when first wanted.
    EXPECT_EQ(fills, 1);
    // The right button selected the row it was pressed on.
    EXPECT_EQ(t.table.selectedRow(), 2);
}

TEST(JournalTable, KeyboardMenuOpensAtTheSelectedRowAndCommitsOpenEditors)
{
    Table t;
    t.table.setContextMenuFiller([](QMenu &menu) { menu.addAction(QStringLiteral("Пункт")); });
    t.doubleClick(1, 0);
    ASSERT_TRUE(t.table.isEditing());
    t.editor(0)->setText(QStringLiteral("typed"));

    QTest::keyClick(&t.table, Qt::Key_Menu);
    QMenu *menu = poppedUpMenu();
    ASSERT_NE(menu, nullptr);
    const QRect row = t.table.visualRect(t.model.index(1, 0));
    EXPECT_EQ(menu->pos(), t.table.viewport()->mapToGlobal(row.bottomLeft()));
    closePopups();
    EXPECT_FALSE(t.table.isEditing());
    EXPECT_EQ(t.cell(1, 0), "typed");
}

TEST(JournalTable, HasNoContextMenuUntilTheWindowGivesItItems)
{
    Table t;
    QTest::keyClick(&t.table, Qt::Key_Menu);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(t.table.contextMenu(), nullptr);
}

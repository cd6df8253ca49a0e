#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include "components/fonts.h"
#include "components/thi_edit.h"

namespace {

using components::THIEdit;

QStringList reported(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &call : spy)
        texts << call.at(0).toString();
    return texts;
}

TEST(THIEdit, ReportsEveryChangeWithTheWholeTextButNotTheInitialEmptyText)
{
    THIEdit edit;
    QSignalSpy spy(&edit, &THIEdit::changed);
    edit.show();
    EXPECT_EQ(spy.count(), 0);

    QTest::keyClicks(&edit, "12");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(reported(spy), (QStringList {"1", "12", "1", ""}));

    // Cyrillic goes in one character at a time (keyClicks is Latin-1 only).
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QStringLiteral("ж"), Qt::NoModifier);
    EXPECT_EQ(reported(spy).last(), QStringLiteral("ж"));
}

TEST(THIEdit, AssignedTextKeepsTheCaretIndexAndCollapsesTheSelection)
{
    struct Case
    {
        const char *before;
        int selectionStart; // where the caret or the selection starts
        int selectionLength;
        const char *assigned;
        int caret;
    };
    const Case cases[] = {
        {"1234", 2, 0, "5678", 2},
        {"1234", 4, 0, "56", 2}, // shorter: the caret ends at the end
        {"1234", 1, 2, "99999", 1},
        {"", 0, 0, "7", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.assigned);
        THIEdit edit;
        edit.setText(c.before);
        if (c.selectionLength > 0)
            edit.setSelection(c.selectionStart, c.selectionLength);
        else
            edit.setCursorPosition(c.selectionStart);
        QSignalSpy spy(&edit, &THIEdit::changed);

        edit.assignText(c.assigned);

        EXPECT_EQ(edit.text(), c.assigned);
        EXPECT_EQ(edit.cursorPosition(), c.caret);
        EXPECT_FALSE(edit.hasSelectedText());
        EXPECT_EQ(reported(spy), QStringList {c.assigned});
    }
}

TEST(THIEdit, AssigningTheSameTextStillReportsIt)
{
    THIEdit edit;
    edit.assignText("7");
    QSignalSpy spy(&edit, &THIEdit::changed);
    edit.assignText("7");
    EXPECT_EQ(reported(spy), QStringList {"7"});
}

} // namespace

namespace {

// A box of a window not yet shown takes its font when the window shows; one
// on screen takes it at once.
TEST(THIEdit, TakesItsBoxFontWhenShown)
{
    QWidget window;
    window.setFont(components::windowFont("MS Sans Serif", 8));
    THIEdit edit(&window);
    const QFont bold = components::windowFont("MS Sans Serif", 10, true);
    edit.setBoxFont(bold);
    edit.setText(QStringLiteral("12"));

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(edit.font(), bold);
    EXPECT_EQ(edit.text(), "12");

    const QFont large = components::windowFont("MS Sans Serif", 14, true);
    edit.setBoxFont(large);
    EXPECT_EQ(edit.font(), large);

    // Hidden again and shown again, it keeps the font it has.
    window.hide();
    window.show();
    EXPECT_EQ(edit.font(), large);
}

// A line edit keeps 32,767 characters unless told otherwise; an entry box
// keeps whatever it is given or pasted.
TEST(THIEdit, HoldsTextsOfAnyLength)
{
    THIEdit edit;
    edit.show();
    const QString assigned(100'000, u'7');
    edit.assignText(assigned);
    EXPECT_EQ(edit.text(), assigned);

    const QString pasted(40'000, u'x');
    QApplication::clipboard()->setText(pasted);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), pasted);
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClicks(&edit, "12");
    EXPECT_EQ(edit.text().size(), 40'002);
}

// An entry box feeds a journal line: a pasted TAB, CR or LF becomes a blank
// and a NUL goes; what the program assigns stays as it is.
TEST(THIEdit, PastedTabsLineBreaksAndNulBecomeBlanks)
{
    THIEdit edit;
    edit.show();
    QSignalSpy spy(&edit, &THIEdit::changed);
    QApplication::clipboard()->setText(QStringLiteral("A\tB\r\nC") + QChar(0) + "D");
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "A B  CD");
    EXPECT_EQ(edit.cursorPosition(), 7);
    EXPECT_EQ(reported(spy), QStringList {"A B  CD"});

    edit.assignText("12");
    EXPECT_EQ(edit.text(), "12");
}

} // namespace

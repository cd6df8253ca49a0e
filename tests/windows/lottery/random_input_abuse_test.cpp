#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "components/journal_model.h"
#include "components/text_codec.h"
#include "components/thi_button.h"
#include "components/thi_edit.h"
#include "components/thi_string_table.h"
#include "components/thi_up_down.h"
#include "forecast/lottery_selection.h"
#include "lottery_windows.h"

namespace {

using namespace lottery_test;

constexpr int kActions = 10'000;

// What a user's fingers produce in a box: digits most of all, then letters,
// signs, blanks, a placeholder sign, Cyrillic, and the editing keys.
const QString kCharacters = QStringLiteral("0123456789012345678901234567890123456789az-+ %жЁ");
constexpr Qt::Key kEditingKeys[]
    = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
constexpr Qt::Key kTableKeys[]
    = {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Home, Qt::Key_PageDown};

QStringList rowOf(const components::JournalModel &model, int row)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.data(model.index(row, column), Qt::EditRole).toString();
    return cells;
}

/// Drives one lottery window with a seeded random sequence of the user's
/// actions, checking after each what the user can check.
class RandomUser
{
public:
    RandomUser(const Built &built, unsigned seed)
        : m_built(built)
        , m_window(*built.window)
        , m_random(seed)
        , m_touched(static_cast<std::size_t>(m_window.positions()), false)
    {
        for (int position = 1; position <= m_window.positions(); ++position)
            QObject::connect(m_window.entry(position), &components::THIEdit::changed,
                [this, position] { m_touched[static_cast<std::size_t>(position - 1)] = true; });
    }

    /// One random action; false with `failure` set once something is wrong.
    bool act()
    {
        const int roll = pick(100);
        if (roll < 45)
            typeInto(m_window.entry(1 + pick(m_window.positions())));
        else if (roll < 50)
            typeInto(m_window.drawBox());
        else if (roll < 70)
            spin();
        else if (roll < 73)
            add();
        else if (roll < 88)
            editTable();
        else if (roll < 91)
            QTest::keyClick(focused(), Qt::Key_Tab);
        else if (roll < 94)
            QTest::qWait(1); // the refresh ticks in between
        else if (roll < 99)
            clickRow();
        else if (pick(20) == 0)
            cancelADialog();
        if (!m_built.form()->isVisible() && failure.empty())
            failure = "the window went away";
        return failure.empty();
    }

    /// The journal holds every added row, as added, except rows edited in
    /// place, and the table shows exactly the journal.
    void checkJournal() const
    {
        const components::JournalModel &model = *m_window.journal();
        ASSERT_EQ(model.rowCount(), static_cast<int>(m_added.size()));
        ASSERT_EQ(model.rowCount(), static_cast<int>(model.journal().rowCount()));
        ASSERT_EQ(m_window.table()->model()->columnCount(), m_columns);
        for (int row = 0; row < model.rowCount(); ++row) {
            if (m_edited.count(row))
                continue;
            ASSERT_EQ(rowOf(model, row), m_added[static_cast<std::size_t>(row)]) << "row " << row;
        }
    }

    /// Every result label shows its rule's text for what its box holds now,
    /// or nothing for a position never entered.
    void checkResults() const
    {
        for (int position = 1; position <= m_window.positions(); ++position) {
            forecast::LotterySelection rule(m_window.spec());
            QString expected;
            if (m_touched[static_cast<std::size_t>(position - 1)]) {
                const std::string text = components::toWin1251(m_window.entry(position)->text());
                rule.entryChanged(position, text);
                expected = components::fromWin1251(rule.shownText(position));
            }
            EXPECT_EQ(m_window.result(position)->text(), expected) << "position " << position;
        }
    }

    /// How much of the journal the sequence reached.
    std::size_t addedRows() const { return m_added.size(); }
    std::size_t editedRows() const { return m_edited.size(); }

    std::string failure;

private:
    int pick(int count) { return static_cast<int>(m_random() % static_cast<unsigned>(count)); }

    QWidget *focused() const
    {
        QWidget *widget = QApplication::focusWidget();
        return widget ? widget : m_built.form();
    }

    void typeInto(QWidget *box)
    {
        if (pick(4) == 0) {
            QTest::keyClick(box, kEditingKeys[pick(std::size(kEditingKeys))]);
            return;
        }
        const QChar ch = kCharacters[pick(static_cast<int>(kCharacters.size()))];
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    void spin()
    {
        const int position = 1 + pick(m_window.positions());
        components::THIUpDown *spin = m_window.spin(position);
        components::THIEdit *entry = m_window.entry(position);
        const int before = spin->position();
        const QString text = entry->text();
        QTest::mouseClick(pick(2) ? spin->upButton() : spin->downButton(), Qt::LeftButton);
        const int after = spin->position();
        if (after == before ? entry->text() != text : entry->text() != QString::number(after))
            failure
                = "the spin wrote " + entry->text().toStdString() + " at " + std::to_string(after);
        else if (after != before && (after < 1 || after > m_window.spec().largestNumber))
            failure = "the spin left its range: " + std::to_string(after);
    }

    void add()
    {
        QStringList groups;
        QStringList numbers;
        for (int position = 1; position <= m_window.positions(); ++position) {
            groups << m_window.result(position)->text();
            numbers << m_window.entry(position)->text();
        }
        groups << m_window.drawBox()->text();
        numbers << QString();
        const int rows = m_window.journal()->rowCount();
        QTest::mouseClick(m_window.addButton(), Qt::LeftButton);
        m_added.push_back(groups);
        m_added.push_back(numbers);
        if (m_window.journal()->rowCount() != rows + 2)
            failure = "Добавить did not add two rows";
        else if (rowOf(*m_window.journal(), rows) != groups
            || rowOf(*m_window.journal(), rows + 1) != numbers)
            failure = "Добавить added other rows than the window shows";
    }

    // Any row that an editor stood over may have been rewritten.
    void noteEditedRow()
    {
        if (m_window.table()->isEditing())
            m_edited.insert(m_window.table()->selectedRow());
    }

    void editTable()
    {
        components::THIStringTable *table = m_window.table();
        noteEditedRow();
        QLineEdit *focusedEditor = nullptr;
        if (QWidget *focus = QApplication::focusWidget();
            focus && focus->parentWidget() == table->viewport())
            focusedEditor = static_cast<QLineEdit *>(focus);
        if (table->isEditing() && pick(2) == 0) {
            QLineEdit *editor = table->editor(pick(m_columns));
            if (focusedEditor || !editor)
                editor = focusedEditor;
            if (editor)
                typeInto(editor);
        } else {
            QWidget *target = table;
            if (table->isEditing())
                target = focusedEditor ? focusedEditor : table->editor(0);
            if (!target)
                target = table;
            QTest::keyClick(target, kTableKeys[pick(std::size(kTableKeys))]);
        }
        noteEditedRow();
    }

    void clickRow()
    {
        components::THIStringTable *table = m_window.table();
        const int rows = table->model()->rowCount();
        noteEditedRow();
        if (rows == 0)
            return;
        const QModelIndex cell = table->model()->index(pick(rows), pick(m_columns));
        table->scrollTo(cell);
        const QPoint at = table->visualRect(cell).center();
        if (pick(3) == 0)
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        noteEditedRow();
    }

    // "Открыть" or "Сохранить", then Cancel: nothing changes.
    void cancelADialog()
    {
        noteEditedRow();
        const journal::DrawJournal before = m_window.journal()->journal();
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                dialog->reject();
            // "Открыть" over unsaved rows asks first; they may go, the dialog is cancelled.
            else if (auto *question = qobject_cast<QMessageBox *>(modal))
                question->button(QMessageBox::Discard)->click();
        });
        poll.start();
        QTest::mouseClick(pick(2) ? m_window.openButton() : m_window.saveButton(), Qt::LeftButton);
        if (!(m_window.journal()->journal() == before))
            failure = "a cancelled dialog changed the journal";
    }

    const Built &m_built;
    const windows::LotteryWindow &m_window;
    std::mt19937 m_random;
    std::vector<bool> m_touched;
    std::vector<QStringList> m_added;
    std::set<int> m_edited;
    const int m_columns = m_window.positions() + 1;
};

class RandomInput : public testing::TestWithParam<WindowCase>
{
};

// Ten thousand keystrokes, spin clicks, button presses and table edits leave
// the window alive and answering, its journal consistent and every result
// label equal to its rule's text.
TEST_P(RandomInput, LeavesTheWindowAliveTheJournalConsistentAndTheResultsRight)
{
    Owner owner;
    const Built built = GetParam().build(&owner.main, owner.gate);
    built.form()->show();
    built.form()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(built.form()));

    RandomUser user(built, 2024);
    for (int action = 0; action < kActions; ++action)
        ASSERT_TRUE(user.act()) << "action " << action << ": " << user.failure;

    ASSERT_TRUE(settled(*built.window));
    EXPECT_TRUE(built.form()->isVisible());
    user.checkJournal();
    user.checkResults();
    // The sequence did reach the journal: rows were added and edited in place.
    EXPECT_GT(user.addedRows(), 100u);
    EXPECT_GT(user.editedRows(), 10u);
}

INSTANTIATE_TEST_SUITE_P(EveryLotteryWindow, RandomInput, testing::ValuesIn(kWindows),
    [](const testing::TestParamInfo<WindowCase> &info) { return std::string(info.param.id); });

} // namespace

#include <gtest/gtest.h>

#include "analysis/archive_rows.h"
#include "analysis/progress.h"
#include "analysis_windows.h"
#include "components/journal_model.h"
#include "components/text_codec.h"
#include "components/thi_button.h"
#include "components/thi_edit.h"
#include "forecast/lottery_catalogue.h"
#include "journal/journal_rows.h"
#include "lottery_windows.h"

namespace {

using namespace lottery_test;

class ArchiveRows : public testing::TestWithParam<WindowCase>
{
};

// The import must give exactly the rows that typing the draw and pressing
// "Добавить" gives, in every window.
TEST_P(ArchiveRows, AreTheRowsThatAddingTheDrawByHandGives)
{
    Owner owner;
    const Built built = owner.open(GetParam().id);
    built.form()->show();
    const forecast::LotteryWindowSpec &lottery = built.window->spec();
    const auto positions = static_cast<std::size_t>(lottery.positions);

    struct Typed
    {
        std::string drawNumber;
        std::vector<std::string> numbers;
    };
    const std::vector<Typed> draws = {
        {"101", {"7", "2", "3", "07", "36", "1"}},
        {"0102", {"12", "35", "8", "1", "10", "30"}},
    };
    std::vector<analysis::ArchiveDraw> imported;
    for (const Typed &draw : draws) {
        for (std::size_t p = 0; p < positions; ++p) {
            components::THIEdit *box = built.window->entry(static_cast<int>(p) + 1);
            box->clear();
            type(box, QString::fromStdString(draw.numbers[p]));
        }
        built.window->drawBox()->clear();
        type(built.window->drawBox(), QString::fromStdString(draw.drawNumber));
        ASSERT_TRUE(settled(*built.window));
        QTest::mouseClick(built.window->addButton(), Qt::LeftButton);
        const std::vector<std::string> numbers(
            draw.numbers.begin(), draw.numbers.begin() + static_cast<std::ptrdiff_t>(positions));
        imported.push_back(
            analysis_test::archiveDraw(draw.drawNumber, numbers, imported.size() + 1));
    }
    analysis::Progress progress;
    const std::vector<std::string> rows = analysis::archiveRows(lottery, imported, progress);
    ASSERT_EQ(rows.size(), 4U);

    journal::DrawJournal expected;
    expected.setColumns(journal::journalRowsFor(lottery.positions).columns);
    for (const std::string &row : rows)
        expected.addRow(row);
    EXPECT_TRUE(expected == built.window->journal()->journal());

    journal::DrawJournal appended;
    appended.setColumns(journal::journalRowsFor(lottery.positions).columns);
    ASSERT_TRUE(analysis::appendArchiveDraws(appended, lottery, imported, progress));
    EXPECT_TRUE(appended == built.window->journal()->journal());
}

INSTANTIATE_TEST_SUITE_P(Windows, ArchiveRows, testing::ValuesIn(kWindows),
    [](const testing::TestParamInfo<WindowCase> &info) { return std::string(info.param.id); });

TEST(ArchiveRows, ACancelledImportAddsNothing)
{
    const forecast::LotteryWindowSpec &lottery
        = *forecast::findByWindowClass("TClassChildForm_15A7A64");
    journal::DrawJournal journal;
    journal.setColumns(journal::journalRowsFor(5).columns);
    const std::vector<analysis::ArchiveDraw> draws
        = {analysis_test::archiveDraw("1", {"1", "2", "3", "4", "5"}, 1)};
    analysis::Progress progress;
    progress.cancel();
    EXPECT_FALSE(analysis::appendArchiveDraws(journal, lottery, draws, progress));
    EXPECT_EQ(journal.rowCount(), 0U);
    EXPECT_TRUE(analysis::archiveRows(lottery, draws, progress).empty());
}

} // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "analysis/archive_rows.h"
#include "analysis/draw_archive.h"
#include "analysis/forecast_check.h"
#include "analysis/number_statistics.h"
#include "analysis/progress.h"
#include "journal_builder.h"

namespace {

using namespace analysis_test;
using analysis::Progress;

const forecast::LotteryWindowSpec &lottery()
{
    return window("15A7A64");
}

// Enough draws that every piece of work takes many looks at its progress.
constexpr std::size_t kDraws = 200'000;

const std::string &archiveBytes()
{
    static const std::string bytes = [] {
        std::string text;
        for (std::size_t draw = kDraws; draw > 0; --draw)
            text += std::to_string(draw) + ";" + std::to_string(6 + draw % 31) + ";2;3;4;5\n";
        return text;
    }();
    return bytes;
}

const analysis::ArchiveReading &archive()
{
    static const analysis::ArchiveReading reading = [] {
        Progress progress;
        return analysis::readDrawArchive(archiveBytes(), lottery(), progress);
    }();
    return reading;
}

const journal::DrawJournal &largeJournal()
{
    static const journal::DrawJournal journal = [] {
        journal::DrawJournal made = journalOf(lottery(), {});
        Progress progress;
        if (!analysis::appendArchiveDraws(made, lottery(), archive().draws, progress))
            std::abort();
        return made;
    }();
    return journal;
}

struct WorkCase
{
    const char *name;
    /// Runs the work with the progress; true when it says it was cancelled
    /// and gives nothing.
    std::function<bool(Progress &)> runCancelled;
};

class WorkerThread : public testing::TestWithParam<WorkCase>
{
};

// The way a window runs the work: on a thread of its own, watching its
// progress and cancelling it part way through from the window's thread.
TEST_P(WorkerThread, ReportsProgressAndStopsWhenCancelledPartWay)
{
    ASSERT_EQ(archive().draws.size(), kDraws);
    (void)largeJournal();
    Progress progress;
    bool cancelled = false;
    std::thread worker([&] { cancelled = GetParam().runCancelled(progress); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((progress.done() == 0 || progress.total() == 0)
        && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    const std::size_t seen = progress.done();
    const std::size_t total = progress.total();
    progress.cancel();
    worker.join();
    EXPECT_GT(seen, 0U);
    EXPECT_LT(seen, total) << "the work ended before it was cancelled";
    EXPECT_TRUE(cancelled);
}

const WorkCase kWork[] = {
    {"ReadingAnArchive",
        [](Progress &progress) {
            const analysis::ArchiveReading reading
                = analysis::readDrawArchive(archiveBytes(), lottery(), progress);
            return reading.cancelled && reading.draws.empty() && !reading.usable();
        }},
    {"MakingTheJournalRows",
        [](Progress &progress) {
            journal::DrawJournal journal = journalOf(lottery(), {});
            const bool appended
                = analysis::appendArchiveDraws(journal, lottery(), archive().draws, progress);
            return !appended && journal.rowCount() == 0;
        }},
    {"CheckingTheForecast",
        [](Progress &progress) {
            const analysis::ForecastCheck check
                = analysis::checkForecast(largeJournal(), lottery(), progress);
            return check.cancelled && check.byPosition.empty();
        }},
    {"CountingTheNumbers",
        [](Progress &progress) {
            const analysis::NumberStatistics statistics
                = analysis::numberStatistics(largeJournal(), lottery(), 10, progress);
            return statistics.cancelled && statistics.numbers.empty();
        }},
};

INSTANTIATE_TEST_SUITE_P(Analysis, WorkerThread, testing::ValuesIn(kWork),
    [](const testing::TestParamInfo<WorkCase> &info) { return std::string(info.param.name); });

} // namespace

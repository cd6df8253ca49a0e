#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <future>

#include "analysis/draw_archive.h"
#include "analysis/progress.h"
#include "journal_builder.h"

namespace {

using namespace analysis_test;
using analysis::ArchiveReading;
using analysis::Progress;

// Windows' device names stand for the null device in every folder: reading
// one gives nothing, and an archive of nothing is no archive.
TEST(Archive, ADeviceNameGivesNoDrawsAndReturns)
{
    const auto &lottery = window("15A7A64");
    for (const QString &path : {QStringLiteral("nul"), QStringLiteral("NUL.txt")}) {
        SCOPED_TRACE(path.toStdString());
        auto reading = std::async(std::launch::async, [&] {
            Progress progress;
            return analysis::readDrawArchiveFile(path, lottery, progress);
        });
        ASSERT_EQ(reading.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        const ArchiveReading result = reading.get();
        EXPECT_TRUE(result.problem);
        EXPECT_TRUE(result.draws.empty());
    }
}

} // namespace

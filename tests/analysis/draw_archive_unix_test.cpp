#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <future>

#include <sys/stat.h>

#include "analysis/draw_archive.h"
#include "analysis/progress.h"
#include "journal_builder.h"

namespace {

using namespace analysis_test;
using analysis::ArchiveReading;
using analysis::Progress;

TEST(Archive, APipeOrADeviceIsRefusedWithoutBeingRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pipe = folder.filePath("archive.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const auto &lottery = window("15A7A64");
    for (const QString &path : {pipe, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        auto reading = std::async(std::launch::async, [&] {
            Progress progress;
            return analysis::readDrawArchiveFile(path, lottery, progress);
        });
        if (reading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            // Let the blocked open go before failing.
            QFile writer(path);
            (void)writer.open(QIODevice::WriteOnly);
            FAIL() << "reading did not return";
        }
        const ArchiveReading result = reading.get();
        ASSERT_TRUE(result.problem);
        EXPECT_EQ(result.problem->fault, analysis::ArchiveFault::NotAFile);
    }
}

} // namespace

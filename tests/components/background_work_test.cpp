#include <QApplication>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

#include "analysis/progress.h"
#include "components/background_work.h"

namespace {

using namespace std::chrono_literals;

/// Work of two phases, each stepping through `steps` steps slowly enough
/// for its progress to be seen.
void twoPhases(analysis::Progress &first, analysis::Progress &second, int steps)
{
    for (analysis::Progress *phase : {&first, &second})
        for (int step = 0; step <= steps && !phase->cancelled(); ++step) {
            phase->set(static_cast<std::size_t>(step), static_cast<std::size_t>(steps));
            std::this_thread::sleep_for(15ms);
        }
}

TEST(BackgroundWork, WorkOfSeveralPhasesShowsOneProgressThatNamesThePhase)
{
    QWidget owner;
    owner.setWindowTitle("Окно");
    owner.show();
    analysis::Progress reading;
    analysis::Progress comparing;
    const std::array phases = {
        components::WorkPhase {QStringLiteral("чтение файла"), 2, &reading},
        components::WorkPhase {QStringLiteral("сравнение с журналом"), 1, &comparing},
    };
    QList<int> values;
    QStringList labels;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *dialog = owner.findChild<QProgressDialog *>()) {
            values << dialog->value();
            if (labels.isEmpty() || labels.back() != dialog->labelText())
                labels << dialog->labelText();
        }
    });
    watch.start(5);
    EXPECT_TRUE(components::runInBackground(&owner, QStringLiteral("Чтение архива тиражей…"),
        phases, [&] { twoPhases(reading, comparing, 20); }));

    ASSERT_FALSE(values.isEmpty());
    for (int i = 1; i < values.size(); ++i)
        EXPECT_LE(values[i - 1], values[i]) << "at " << i;
    // The second phase, a third of the work, takes up where the first ended.
    EXPECT_GT(values.back(), 700);
    EXPECT_EQ(labels.front(), "Чтение архива тиражей…\nЭтап 1 из 2: чтение файла");
    EXPECT_EQ(labels.back(), "Чтение архива тиражей…\nЭтап 2 из 2: сравнение с журналом");
}

TEST(BackgroundWork, CancelStopsEveryPhase)
{
    QWidget owner;
    owner.show();
    analysis::Progress reading;
    analysis::Progress comparing;
    const std::array phases = {
        components::WorkPhase {QStringLiteral("чтение файла"), 1, &reading},
        components::WorkPhase {QStringLiteral("сравнение с журналом"), 1, &comparing},
    };
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (auto *dialog = owner.findChild<QProgressDialog *>(); dialog && dialog->isVisible())
            dialog->cancel();
    });
    cancel.start(5);
    EXPECT_FALSE(components::runInBackground(
        &owner, QStringLiteral("Чтение…"), phases, [&] { twoPhases(reading, comparing, 1000); }));
    EXPECT_TRUE(reading.cancelled());
    EXPECT_TRUE(comparing.cancelled());
}

} // namespace

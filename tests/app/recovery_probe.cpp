// The program's entry exactly as the program runs it, with a user inside it,
// for the tests that end the program at an arbitrary moment and start it
// again. Its recovery copies go to $ZL_RECOVERY_FOLDER.
//
// ZL_PROBE=work: once the main window is up, works in the "5 из 36" window
// without end: presses of "Добавить" after typing the numbers and the draw
// number (draw numbers 1, 2, ...), edits of the first cell of earlier rows
// (texts e1, e2, ...), and imports of 100 000 draws (draw numbers i0 ...
// i99999). Each step, once done, is printed with the time it was done, in
// milliseconds since the epoch: "add <k> <ms>", "edit <k> <row> <ms>",
// "import <ms>".
//
// ZL_PROBE=report: answers the question about copies left behind, if one
// comes, with "Восстановить", writes that window's journal to $ZL_PROBE_OUT,
// lets the unsaved rows go and ends.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "analysis/archive_rows.h"
#include "analysis/progress.h"
#include "app/entry.h"
#include "app/journal_safety.h"
#include "app/main_window.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "components/thi_button.h"
#include "components/thi_edit.h"
#include "components/thi_string_table.h"
#include "forecast/lottery_catalogue.h"
#include "journal/draw_journal.h"

namespace {

constexpr int kAddsPerRound = 30;
constexpr int kEditsPerRound = 30;
constexpr int kImportedDraws = 100'000;
constexpr std::uint64_t kImportedDrawBase = 1'000'000'000; // above every added draw

components::Form *lotteryWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<components::Form *>(window);
            form && form->windowTitle() == QStringLiteral("ЗЕНТА ЛОТО 5_36"))
            return form;
    return nullptr;
}

components::JournalModel *journalOf(components::Form *form)
{
    return form->findChild<components::THIStringTable *>()->journal();
}

long long now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Whether the question about copies left behind has been answered.
bool g_restoreAnswered = false;

// Clicks the button of that text on whatever message box is open.
void answerBoxes(const QStringList &buttons)
{
    auto *poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [buttons] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *button : box->buttons())
            if (buttons.contains(button->text())) {
                g_restoreAnswered |= button->text() == QStringLiteral("Восстановить");
                button->click();
            }
    });
    poll->start(5);
}

class Worker
{
public:
    explicit Worker(components::Form *form)
        : m_form(form)
        , m_journal(journalOf(form))
        , m_spec(*forecast::findByWindowClass("TClassChildForm_15A7A64"))
    {
        // Imported draws are told from added ones by their numbers, far above them.
        for (int n = 0; n < kImportedDraws; ++n) {
            analysis::ArchiveDraw draw;
            draw.drawNumber = kImportedDrawBase + static_cast<std::uint64_t>(n);
            draw.line = static_cast<std::uint32_t>(n + 1);
            draw.numbers = {1, 2, 3, 4, 5};
            m_draws.push_back(draw);
        }
    }

    void step()
    {
        const int phase = m_step++ % (kAddsPerRound + kEditsPerRound + 1);
        if (phase < kAddsPerRound)
            add();
        else if (phase < kAddsPerRound + kEditsPerRound)
            edit();
        else
            import();
        std::fflush(stdout);
    }

private:
    void add()
    {
        ++m_adds;
        auto *entry = m_form->findChild<components::THIEdit *>(QStringLiteral("entry1"));
        auto *draw = m_form->findChild<components::THIEdit *>(QStringLiteral("drawBox"));
        entry->clear();
        QTest::keyClicks(entry, QString::number(m_adds % 36 + 1));
        draw->clear();
        QTest::keyClicks(draw, QString::number(m_adds));
        QTest::mouseClick(
            m_form->findChild<components::THIButton *>(QStringLiteral("add")), Qt::LeftButton);
        std::printf("add %d %lld\n", m_adds, now());
    }

    void edit()
    {
        ++m_edits;
        const int row = m_edits % m_journal->rowCount();
        m_journal->setCell(row, 0, QStringLiteral("e%1").arg(m_edits));
        std::printf("edit %d %d %lld\n", m_edits, row, now());
    }

    void import()
    {
        analysis::Progress progress;
        m_journal->addRows(
            analysis::archiveJournal(m_spec, m_draws, m_journal->columnCount(), progress));
        std::printf("import %lld\n", now());
    }

    components::Form *m_form;
    components::JournalModel *m_journal;
    const forecast::LotteryWindowSpec &m_spec;
    std::vector<analysis::ArchiveDraw> m_draws;
    int m_step = 0;
    int m_adds = 0;
    int m_edits = 0;
};

void work(components::Form *form)
{
    // Shown, as a user has it, so that the keys reach the boxes.
    form->show();
    auto worker = std::make_shared<Worker>(form);
    auto *steps = new QTimer(QCoreApplication::instance());
    QObject::connect(steps, &QTimer::timeout, [worker] { worker->step(); });
    std::printf("ready %lld\n", now());
    std::fflush(stdout);
    steps->start(20);
}

void report(components::Form *form)
{
    const std::string text = journal::journalFileText(journalOf(form)->journal());
    if (std::FILE *out = std::fopen(qgetenv("ZL_PROBE_OUT").constData(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    answerBoxes({QStringLiteral("Не сохранять")});
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<app::MainWindow *>(window))
            main->close();
}

void startOnceShown()
{
    app::setRecoveryFolder(QString::fromLocal8Bit(qgetenv("ZL_RECOVERY_FOLDER")));
    const QByteArray mode = qgetenv("ZL_PROBE");
    if (mode == "report")
        answerBoxes({QStringLiteral("Восстановить")});
    auto *poll = new QTimer(QCoreApplication::instance());
    auto shown = std::make_shared<QElapsedTimer>();
    QObject::connect(poll, &QTimer::timeout, [poll, mode, shown] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *main = qobject_cast<app::MainWindow *>(window);
            if (!main || !main->isVisible() || QApplication::activeModalWidget())
                continue;
            if (!shown->isValid())
                shown->start();
            // A restored copy holds rows. Without one offered, the question
            // would have come right after the main window showed.
            const bool restored = g_restoreAnswered && journalOf(lotteryWindow())->rowCount() > 0;
            if (mode == "report" && !restored && shown->elapsed() < 2000)
                continue;
            poll->stop();
            components::Form *form = lotteryWindow();
            if (mode == "work")
                work(form);
            else
                report(form);
            return;
        }
    });
    poll->start(10);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startOnceShown)

int main(int argc, char *argv[])
{
    return app::runProgram(argc, argv);
}

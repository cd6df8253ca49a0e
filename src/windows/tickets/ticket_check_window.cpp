#include "windows/ticket_check_window.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

#include "components/file_drop.h"
#include "components/file_type_names.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "components/user_settings.h"
#include "forecast/lottery_catalogue.h"
#include "windows/analysis_common.h"
#include "windows/journal_window.h"
#include "windows/ticket_check_report.h"
#include "windows/ticket_check_run.h"
#include "windows/ticket_check_wording.h"
#include "windows/ticket_draws_model.h"
#include "windows/ticket_file_reading.h"
#include "windows/ticket_hits_model.h"
#include "windows/ticket_money_edit.h"
#include "windows/ticket_tally_model.h"
#include "windows/ticket_texts.h"
#include "windows/ticket_work.h"
#include "windows/ticket_worth_window.h"

namespace windows {
namespace {

constexpr QSize kSize = {780, 640};

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QTableWidget *figuresTable(int columns, const char *name, const char *accessibleName,
    const QStringList &captions, QWidget *parent)
{
    auto *table = new QTableWidget(0, columns, parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setAccessibleName(text(accessibleName));
    table->setHorizontalHeaderLabels(captions);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    return table;
}

} // namespace

TicketCheckWindow *TicketCheckWindow::open(JournalWindow &window)
{
    auto *shown
        = window.form()->findChild<TicketCheckWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!shown)
        shown = new TicketCheckWindow(window);
    shown->refresh();
    shown->show();
    shown->raise();
    shown->activateWindow();
    return shown;
}

TicketCheckWindow *TicketCheckWindow::open(
    JournalWindow &window, const std::vector<tickets::Ticket> &tickets, const QString &source)
{
    auto *shown
        = window.form()->findChild<TicketCheckWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!shown)
        shown = new TicketCheckWindow(window);
    shown->m_tickets = tickets;
    shown->m_source->setText(ticketSourceText(tickets.size(), source));
    shown->showSkipped({}, {});
    shown->refresh();
    shown->show();
    shown->raise();
    shown->activateWindow();
    return shown;
}

TicketCheckWindow::TicketCheckWindow(JournalWindow &window)
    : QWidget(window.form(), Qt::Window)
    , m_window(window)
    , m_ticketSize(window.spec().positions)
    , m_largest(window.spec().largestNumber)
{
    setWindowTitle(text("Проверка билетов — ") + lotteryCaption(window));
    setAccessibleName(windowTitle());
    resize(kSize);
    createControls();
    components::keepWindowGeometry(*this, QStringLiteral("ticketCheck"));
    // A ticket file dropped on the window is read as "Открыть файл билетов…" reads it.
    new components::FileDrop(
        *this, text("файл билетов"), [this](const QString &path) { readTicketFile(path); });
    auto *escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

TicketCheckWindow::~TicketCheckWindow()
{
    // The tables outlive the tickets and draws while the window's children
    // go, and no choice of a draw may check again meanwhile.
    m_drawBox->disconnect(this);
    m_drawsModel->show(nullptr);
    m_hitsModel->show(nullptr, nullptr, 0);
    m_tallyModel->show(nullptr, {}, 0, {});
}

void TicketCheckWindow::createControls()
{
    auto *layout = new QVBoxLayout(this);
    createSourceRow(*layout);
    createDrawRow(*layout);
    m_money = new TicketMoneyEdit(components::lotteryKey(m_window.spec()), m_ticketSize, this);
    connect(m_money, &TicketMoneyEdit::changed, this, &TicketCheckWindow::pricesChanged);
    layout->addWidget(m_money);
    createResults(*layout);
    createSkippedList(*layout);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_save = new QPushButton(text("Сохранить отчёт…"), this);
    m_save->setAccessibleName(text("Сохранить отчёт проверки в файл CSV или книгу Excel"));
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, &TicketCheckWindow::saveReport);
    buttons->addWidget(m_save);
    auto *close = new QPushButton(text("Закрыть"), this);
    close->setAccessibleName(text("Закрыть окно проверки билетов"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void TicketCheckWindow::createSourceRow(QVBoxLayout &layout)
{
    auto *sourceRow = new QHBoxLayout;
    m_source = new QLabel(noTicketsText(), this);
    m_source->setWordWrap(true);
    m_source->setAccessibleName(text("Откуда билеты"));
    m_open = new QPushButton(text("Открыть файл билетов…"), this);
    m_open->setAccessibleName(text("Открыть файл билетов: один билет в строке"));
    connect(m_open, &QPushButton::clicked, this, &TicketCheckWindow::openTicketFile);
    m_worth = new QPushButton(text("Шансы и таблица выигрышей…"), this);
    m_worth->setAccessibleName(text("Шансы этих билетов и таблица выигрышей"));
    m_worth->setEnabled(false);
    connect(m_worth, &QPushButton::clicked, this, [this] {
        TicketWorthWindow::open(*this, {m_largest, m_ticketSize}, {m_tickets, {}, {}, {}});
    });
    sourceRow->addWidget(m_source, 1);
    sourceRow->addWidget(m_open);
    sourceRow->addWidget(m_worth);
    layout.addLayout(sourceRow);
}

void TicketCheckWindow::createDrawRow(QVBoxLayout &layout)
{
    auto *drawRow = new QHBoxLayout;
    auto *drawLabel = new QLabel(text("Проверить по:"), this);
    m_drawBox = new QComboBox(this);
    m_drawBox->setAccessibleName(text("Тираж для проверки"));
    // Neither the box nor its list measures every draw of a long journal.
    constexpr int kShownLetters = 40;
    m_drawBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_drawBox->setMinimumContentsLength(kShownLetters);
    auto *list = new QListView(m_drawBox);
    list->setUniformItemSizes(true);
    m_drawBox->setView(list);
    m_drawsModel = new TicketDrawsModel(this);
    m_drawBox->setModel(m_drawsModel);
    drawLabel->setBuddy(m_drawBox);
    connect(m_drawBox, &QComboBox::currentIndexChanged, this, &TicketCheckWindow::check);
    auto *again = new QPushButton(text("Обновить"), this);
    again->setAccessibleName(text("Прочитать тиражи журнала заново"));
    connect(again, &QPushButton::clicked, this, &TicketCheckWindow::refresh);
    drawRow->addWidget(drawLabel);
    drawRow->addWidget(m_drawBox, 1);
    drawRow->addWidget(again);
    layout.addLayout(drawRow);

    m_stale = new QLabel(text("Журнал изменился после проверки: нажмите «Обновить»."), this);
    m_stale->setAccessibleName(text("Журнал изменился"));
    m_stale->hide();
    layout.addWidget(m_stale);
    // Any change of the journal may change its draws.
    components::JournalModel *journal = m_window.journal();
    auto stale = [this] { m_stale->show(); };
    connect(journal, &QAbstractItemModel::rowsInserted, this, stale);
    connect(journal, &QAbstractItemModel::modelReset, this, stale);
    connect(journal, &QAbstractItemModel::dataChanged, this, stale);
}

void TicketCheckWindow::createResults(QVBoxLayout &layout)
{
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setAccessibleName(text("Итог проверки"));
    layout.addWidget(m_summary);

    m_summaryTable = figuresTable(4, "matchSummary", "Итог по числу угаданных",
        {text("Угадано чисел"), text("Билетов"), text("В тиражах"),
            text("Совпадений билет — тираж")},
        this);
    m_summaryTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    compactRows(m_summaryTable);
    layout.addWidget(m_summaryTable);

    m_hitsModel = new TicketHitsModel(this);
    m_tallyModel = new TicketTallyModel(this);
    m_hits = new QTableView(this);
    m_hits->setObjectName(QStringLiteral("ticketHits"));
    m_hits->setAccessibleName(text("Что поймал каждый билет"));
    m_hits->setModel(m_hitsModel);
    m_hits->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_hits->verticalHeader()->hide();
    m_hits->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_hits->horizontalHeader()->setStretchLastSection(true);
    compactRows(m_hits);
    layout.addWidget(m_hits, 1);
}

void TicketCheckWindow::createSkippedList(QVBoxLayout &layout)
{
    m_skippedTitle = new QLabel(this);
    m_skippedTitle->hide();
    m_skipped = figuresTable(3, "skippedLines", "Пропущенные строки файла билетов",
        {text("Строка"), text("Причина"), text("Текст строки")}, this);
    m_skipped->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_skipped->horizontalHeader()->setStretchLastSection(true);
    m_skipped->setMaximumHeight(140);
    compactRows(m_skipped);
    m_skipped->hide();
    layout.addWidget(m_skippedTitle);
    layout.addWidget(m_skipped);
}

void TicketCheckWindow::setTickets(std::vector<tickets::Ticket> tickets, const QString &source)
{
    m_tickets = std::move(tickets);
    m_source->setText(ticketSourceText(m_tickets.size(), source));
    check();
}

void TicketCheckWindow::openTicketFile()
{
    // Later files are looked for where the last one was found, in later runs too.
    QFileDialog dialog(this, text("Открыть файл билетов"),
        components::lastFolder(components::FileKind::Tickets),
        text("Билеты (*.txt *.csv);;Все файлы (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setWindowModality(Qt::WindowModal);
    components::nameFileTypesByExtension(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    components::rememberFolder(components::FileKind::Tickets, path);
    readTicketFile(path);
}

bool TicketCheckWindow::readTicketFile(const QString &path)
{
    TicketFileReading reading = readTicketFileAt(this, path, m_ticketSize, m_largest);
    if (reading.outcome == TicketFileReading::Outcome::Cancelled)
        return false;
    if (reading.outcome != TicketFileReading::Outcome::Read
        || reading.file.problem != tickets::TicketFileProblem::None) {
        showMessage(ticketFileMessage(reading, path, m_ticketSize, m_largest),
            skippedLinesDetails(reading, m_ticketSize, m_largest));
        return false;
    }
    m_tickets = std::move(reading.file.tickets);
    m_source->setText(text("Билеты: %1 из файла «%2».")
                          .arg(plural(m_tickets.size(), "билет", "билета", "билетов"),
                              QFileInfo(path).fileName()));
    showSkipped(reading.file.skipped, reading.skippedTexts);
    check();
    return true;
}

void TicketCheckWindow::showSkipped(
    const std::vector<tickets::SkippedTicketLine> &skipped, const std::vector<QString> &lines)
{
    m_skippedTitle->setVisible(!skipped.empty());
    m_skipped->setVisible(!skipped.empty());
    m_skippedTitle->setText(skippedLinesTitle(skipped.size(), lines.size()));
    m_skipped->setRowCount(static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = static_cast<int>(i);
        auto *line = new QTableWidgetItem(QString::number(skipped[i].line));
        line->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_skipped->setItem(row, 0, line);
        m_skipped->setItem(
            row, 1, new QTableWidgetItem(ticketLineText(skipped[i], m_ticketSize, m_largest)));
        m_skipped->setItem(row, 2, new QTableWidgetItem(lines[i]));
    }
}

void TicketCheckWindow::refresh()
{
    if (std::optional<std::vector<Draw>> draws
        = readJournalDraws(this, m_window.journal()->journal(), m_ticketSize, m_largest))
        m_draws = std::move(*draws);
    m_stale->hide();
    {
        const QSignalBlocker quiet(m_drawBox);
        m_drawsModel->show(&m_draws);
        // The newest draw is chosen at first: what a player checks after a draw.
        m_drawBox->setCurrentIndex(m_draws.empty() ? -1 : 1);
    }
    check();
}

void TicketCheckWindow::check()
{
    const int chosen = m_drawBox->currentIndex() >= 0 ? m_drawBox->currentData().toInt() : 0;
    m_summaryTable->setRowCount(0);
    m_worth->setEnabled(!m_tickets.empty());
    m_save->setEnabled(false);
    m_hitsModel->show(nullptr, nullptr, 0);
    m_tallyModel->show(nullptr, {}, 0, {});
    if (m_draws.empty() || m_tickets.empty()) {
        m_summary->setText(m_draws.empty() ? noDrawsText() : noTicketsText());
        return;
    }
    std::optional<tickets::TicketTally> tally
        = runTicketTally(this, m_tickets, m_draws, chosen, m_ticketSize);
    if (!tally) {
        m_summary->setText(checkStoppedText());
        return;
    }
    // One draw shows every ticket with what it caught; all of them a row per draw.
    if (chosen == kAllDraws) {
        if (m_hits->model() != m_tallyModel)
            m_hits->setModel(m_tallyModel);
        m_tallyModel->show(&m_draws, std::move(*tally), m_tickets.size(), m_money->prizes());
    } else {
        if (m_hits->model() != m_hitsModel)
            m_hits->setModel(m_hitsModel);
        m_hitsModel->show(&m_tickets, &m_draws, static_cast<std::size_t>(chosen));
        m_tallyModel->show(nullptr, std::move(*tally), m_tickets.size(), m_money->prizes());
    }
    m_checked = chosen;
    showSummary();
    m_save->setEnabled(true);
}

void TicketCheckWindow::showSummary()
{
    const tickets::TicketTally &tally = m_tallyModel->tally();
    const QString against = m_checked == kAllDraws
        ? text("по %1 журнала").arg(plural(m_draws.size(), "тиражу", "тиражам", "тиражам"))
        : text("по тиражу %1").arg(m_drawBox->currentText().section(QLatin1Char(' '), 1));
    std::uint64_t winning = 0;
    m_summaryTable->setRowCount(static_cast<int>(tally.summary.size()));
    for (std::size_t i = 0; i < tally.summary.size(); ++i) {
        const tickets::MatchSummary &line = tally.summary[i];
        if (line.matched >= 2)
            winning += line.pairs;
        const QString cells[] = {QString::number(line.matched), groupedCount(line.tickets),
            groupedCount(line.draws), groupedCount(line.pairs)};
        for (int column = 0; column < 4; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_summaryTable->setItem(static_cast<int>(i), column, item);
        }
    }
    const int height = m_summaryTable->horizontalHeader()->sizeHint().height()
        + m_summaryTable->rowCount() * m_summaryTable->verticalHeader()->defaultSectionSize()
        + 2 * m_summaryTable->frameWidth();
    m_summaryTable->setFixedHeight(height);
    m_summary->setText(checkSummaryText(m_tickets.size(), against, winning) + QLatin1Char('\n')
        + checkMoneyText(tally, m_tickets.size(), m_money->prizes()));
}

void TicketCheckWindow::pricesChanged()
{
    m_tallyModel->setPrizes(m_money->prizes());
    if (m_tallyModel->tally().draws > 0)
        showSummary();
}

void TicketCheckWindow::saveReport()
{
    const TicketCheckFigures figures {windowTitle(), m_source->text(), m_summary->text(),
        &m_tickets, &m_draws, m_checked, &m_tallyModel->tally(), m_money->prizes()};
    saveReportAs(this, text("Проверка билетов.csv"), ticketCheckReport(figures));
}

void TicketCheckWindow::showMessage(const QString &message, const QString &details)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
    box.setDetailedText(details);
    box.exec();
}

} // namespace windows

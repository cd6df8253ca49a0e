#include "windows/ticket_worth_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "components/user_settings.h"
#include "windows/analysis_common.h"
#include "windows/ticket_texts.h"
#include "windows/ticket_worth_run.h"
#include "windows/ticket_worth_wording.h"

namespace windows {
namespace {

constexpr QSize kSize = {940, 620};

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QTableWidget *figures(const char *name, const char *accessibleName, QWidget *parent)
{
    auto *table = new QTableWidget(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setAccessibleName(text(accessibleName));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    compactRows(table);
    return table;
}

// The width of every column shown whole: the last column is stretched to the
// window, so its own contents count there, not its size.
int columnsWidth(const QTableWidget &table)
{
    const QHeaderView &header = *table.horizontalHeader();
    const int last = table.columnCount() - 1;
    int width = 0;
    for (int column = 0; column < last; ++column)
        width += header.sectionSize(column);
    if (last >= 0)
        width += std::max(static_cast<const QAbstractItemView &>(table).sizeHintForColumn(last),
            header.sectionSizeHint(last));
    return width;
}

// The width a table needs, frame and vertical scroll bar included.
int wholeWidth(const QTableWidget &table)
{
    return columnsWidth(table) + 2 * table.frameWidth()
        + table.verticalScrollBar()->sizeHint().width();
}

// The last column fills the table where all columns fit whole; where they do
// not, it keeps the width of its figures and the table scrolls to it, rather
// than the stretch cutting it short.
void keepColumnsWhole(QTableWidget &table)
{
    const int room = table.width() - 2 * table.frameWidth()
        - (table.verticalScrollBar()->isVisible() ? table.verticalScrollBar()->width() : 0);
    table.horizontalHeader()->setStretchLastSection(columnsWidth(table) <= room);
}

void put(QTableWidget &table, int row, int column, const QString &shown, bool bold = false)
{
    auto *item = new QTableWidgetItem(shown);
    item->setTextAlignment(
        column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    if (bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    table.setItem(row, column, item);
}

QString spreadText(const tickets::MatchSpread &spread)
{
    return QStringLiteral("%1 / %2 / %3")
        .arg(groupedCount(spread.least), figureText(spread.average), groupedCount(spread.greatest));
}

} // namespace

TicketWorthWindow *TicketWorthWindow::open(
    QWidget &owner, tickets::Lottery lottery, const Subject &subject)
{
    tickets::WorthOptions options;
    options.pool = subject.pool;
    options.keys = subject.keys;
    const std::optional<tickets::TicketWorth> worth
        = runTicketWorth(&owner, subject.tickets, lottery, options);
    if (!worth)
        return nullptr;
    if (worth->problem != tickets::WorthProblem::None) {
        QMessageBox::warning(&owner, owner.windowTitle(), worthProblemText(worth->problem));
        return nullptr;
    }
    auto *shown = owner.findChild<TicketWorthWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!shown)
        shown = new TicketWorthWindow(owner, lottery);
    shown->showFigures(*worth, subject);
    shown->show();
    shown->raise();
    shown->activateWindow();
    return shown;
}

TicketWorthWindow::TicketWorthWindow(QWidget &owner, tickets::Lottery lottery)
    : QWidget(&owner, Qt::Window)
    , m_lottery(lottery)
{
    setWindowTitle(text("Шансы и таблица выигрышей — ") + owner.windowTitle());
    setAccessibleName(windowTitle());
    resize(kSize);
    auto *layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setAccessibleName(text("Как сосчитаны шансы"));
    layout->addWidget(m_summary);
    layout->addWidget(new QLabel(text("Шансы в одном тираже:"), this));
    m_odds = figures("odds", "Шансы по числу угаданных", this);
    layout->addWidget(m_odds);
    layout->addWidget(new QLabel(
        text("Таблица выигрышей: сколько выпавших чисел окажется среди чисел билетов, с каким "
             "шансом, и что тогда дадут билеты по всем таким тиражам:"),
        this));
    m_winTable = figures("winTable", "Таблица выигрышей", this);
    layout->addWidget(m_winTable, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(text("Закрыть"), this);
    close->setAccessibleName(text("Закрыть окно шансов"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    auto *escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    components::keepWindowGeometry(*this, QStringLiteral("ticketWorth"));
}

void TicketWorthWindow::showFigures(const tickets::TicketWorth &worth, const Subject &subject)
{
    m_summary->setText(oddsMethodText(worth) + QLatin1Char('\n')
        + sameExpectationText(static_cast<std::uint64_t>(subject.tickets.size())));
    fillOdds(worth);
    fillWinTable(worth, subject);
    widenToFigures();
}

// A window too narrow for its columns grows to show them whole. A window
// about to open is fitted to the screen as every window is; one already open
// grows only as far as its screen allows, and past that the tables scroll.
void TicketWorthWindow::widenToFigures()
{
    const QMargins margins = layout()->contentsMargins();
    int wanted
        = std::max(wholeWidth(*m_odds), wholeWidth(*m_winTable)) + margins.left() + margins.right();
    if (isVisible() && screen())
        wanted = std::min(
            wanted, screen()->availableGeometry().width() - (frameGeometry().width() - width()));
    if (wanted > width())
        resize(wanted, height());
    keepColumnsWhole(*m_odds);
    keepColumnsWhole(*m_winTable);
}

void TicketWorthWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    keepColumnsWhole(*m_odds);
    keepColumnsWhole(*m_winTable);
}

void TicketWorthWindow::fillOdds(const tickets::TicketWorth &worth)
{
    m_odds->clear();
    m_odds->setColumnCount(4);
    m_odds->setHorizontalHeaderLabels(
        {text("Угадано"), text("Хотя бы один билет угадает столько или больше"),
            text("То же у стольких же случайных разных билетов"),
            text("В среднем билетов угадают ровно столько")});
    m_odds->setRowCount(static_cast<int>(worth.odds.size()));
    int row = 0;
    for (auto odds = worth.odds.rbegin(); odds != worth.odds.rend(); ++odds, ++row) {
        put(*m_odds, row, 0, QString::number(odds->matched));
        put(*m_odds, row, 1, chanceText(odds->atLeastOne, odds->low, odds->high, worth.method));
        put(*m_odds, row, 2, chanceText(odds->randomAtLeastOne));
        put(*m_odds, row, 3, figureText(odds->expectedTickets));
    }
    const int height = m_odds->horizontalHeader()->sizeHint().height()
        + m_odds->rowCount() * m_odds->verticalHeader()->defaultSectionSize()
        + 2 * m_odds->frameWidth();
    m_odds->setFixedHeight(height);
}

void TicketWorthWindow::fillWinTable(const tickets::TicketWorth &worth, const Subject &subject)
{
    const int keys = static_cast<int>(subject.keys.size());
    QStringList captions {text("Выпало"), text("Шанс такого тиража"),
        text("Лучший билет угадает\n(меньше всего / обычно / больше всего)")};
    for (int m = 2; m <= m_lottery.drawn; ++m)
        captions << text("Билетов с %1\n(мин. / сред. / макс.)").arg(m);
    m_winTable->clear();
    m_winTable->setColumnCount(static_cast<int>(captions.size()));
    m_winTable->setHorizontalHeaderLabels(captions);
    m_winTable->setRowCount(static_cast<int>(worth.winTable.size()));
    for (std::size_t i = 0; i < worth.winTable.size(); ++i) {
        const tickets::WinTableRow &line = worth.winTable[i];
        const int row = static_cast<int>(i);
        // The row the guarantee speaks of stands out.
        const bool promised = subject.promised && subject.promised->keysDrawn == line.keysDrawn
            && subject.promised->othersDrawn == line.othersDrawn;
        put(*m_winTable, row, 0,
            winRowText(line, keys) + (promised ? text(" — гарантия") : QString()), promised);
        put(*m_winTable, row, 1, chanceText(line.chance), promised);
        if (line.subsets == 0)
            continue;
        put(*m_winTable, row, 2,
            QStringLiteral("%1 / %2 / %3")
                .arg(line.leastBest)
                .arg(line.typicalBest)
                .arg(line.greatestBest),
            promised);
        for (const tickets::MatchSpread &spread : line.matching)
            put(*m_winTable, row, 1 + spread.matched, spreadText(spread), promised);
    }
}

} // namespace windows

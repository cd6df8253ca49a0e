#include "windows/ticket_check_window.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStringDecoder>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "analysis/journal_pairs.h"
#include "analysis/progress.h"
#include "components/background_work.h"
#include "components/file_type_names.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "components/text_codec.h"
#include "forecast/lottery_catalogue.h"
#include "journal/draw_journal.h"
#include "windows/analysis_common.h"
#include "windows/journal_window.h"
#include "windows/ticket_texts.h"

namespace windows {
namespace {

constexpr QSize kSize = {780, 640};
// Behind the window's list of skipped lines, and a message's details, so many at most.
constexpr std::size_t kShownSkipped = 1000;
constexpr std::size_t kDetailedSkipped = 100;
constexpr int kAllDraws = -1;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString numbersText(std::span<const int> numbers)
{
    QStringList parts;
    for (const int number : numbers)
        parts << QString::number(number);
    return parts.join(QLatin1Char(' '));
}

QString decoded(std::string_view bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString line = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? components::fromWin1251(bytes) : line;
}

// The texts of the given 1-based lines, in the order asked for (ascending).
std::vector<QString> lineTexts(std::string_view bytes, const std::vector<std::size_t> &wanted)
{
    std::vector<QString> texts;
    std::size_t line = 1;
    std::size_t start = 0;
    for (const std::size_t number : wanted) {
        while (line < number && start < bytes.size()) {
            const std::size_t end = bytes.find('\n', start);
            start = end == std::string_view::npos ? bytes.size() : end + 1;
            ++line;
        }
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view content = bytes.substr(start, end - start);
        if (!content.empty() && content.back() == '\r')
            content.remove_suffix(1);
        if (line == 1 && content.starts_with("\xEF\xBB\xBF"))
            content.remove_prefix(3);
        constexpr std::size_t kLongest = 200;
        std::size_t cut = std::min(content.size(), kLongest);
        // A UTF-8 character is not cut in two, which would make the whole
        // line read as Windows-1251: its continuation bytes go with it.
        for (int back = 0; cut < content.size() && cut > 0 && back < 3
             && (static_cast<unsigned char>(content[cut]) & 0xC0U) == 0x80U;
             ++back)
            --cut;
        texts.push_back(decoded(content.substr(0, cut)));
    }
    return texts;
}

enum HitColumn { DrawColumn, TicketColumn, TicketNumbers, CaughtCount, Caught, kHitColumns };

} // namespace

/// What each ticket caught: against one draw every ticket, against all
/// draws every ticket and draw where it caught 2 numbers or more.
class TicketCheckWindow::HitsModel : public QAbstractTableModel
{
public:
    explicit HitsModel(QObject *parent)
        : QAbstractTableModel(parent)
    { }

    void show(const std::vector<tickets::Ticket> *tickets, const std::vector<Draw> *draws,
        int oneDraw, std::vector<tickets::TicketHit> hits)
    {
        beginResetModel();
        m_tickets = tickets;
        m_draws = draws;
        m_oneDraw = oneDraw;
        m_hits = std::move(hits);
        endResetModel();
    }

    int rowCount(const QModelIndex &parent) const override
    {
        if (parent.isValid() || !m_tickets)
            return 0;
        return static_cast<int>(m_oneDraw == kAllDraws ? m_hits.size() : m_tickets->size());
    }
    int columnCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : kHitColumns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return index.column() == TicketNumbers || index.column() == Caught
                ? QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter)
                : QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        const auto row = static_cast<std::size_t>(index.row());
        std::size_t ticket = row;
        std::size_t draw = static_cast<std::size_t>(m_oneDraw);
        std::vector<int> caught;
        if (m_oneDraw == kAllDraws) {
            ticket = m_hits[row].ticket;
            draw = m_hits[row].draw;
            caught = m_hits[row].caught;
        } else {
            const std::vector<int> &drawn = (*m_draws)[draw].numbers;
            const tickets::Ticket &numbers = (*m_tickets)[ticket];
            std::set_intersection(numbers.begin(), numbers.end(), drawn.begin(), drawn.end(),
                std::back_inserter(caught));
        }
        switch (index.column()) {
        case DrawColumn:
            return (*m_draws)[draw].number;
        case TicketColumn:
            return static_cast<qulonglong>(ticket + 1);
        case TicketNumbers:
            return numbersText((*m_tickets)[ticket]);
        case CaughtCount:
            return static_cast<int>(caught.size());
        case Caught:
            return numbersText(caught);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        static const char *const captions[kHitColumns]
            = {"Тираж №", "Билет", "Числа билета", "Угадано", "Угаданные числа"};
        return text(captions[section]);
    }

private:
    const std::vector<tickets::Ticket> *m_tickets = nullptr;
    const std::vector<Draw> *m_draws = nullptr;
    int m_oneDraw = kAllDraws;
    std::vector<tickets::TicketHit> m_hits;
};

/// The choices of the draw box: all draws, then every draw, newest first.
/// A journal may hold a million draws: the texts are made when shown.
class TicketCheckWindow::DrawsModel : public QAbstractListModel
{
public:
    explicit DrawsModel(QObject *parent)
        : QAbstractListModel(parent)
    { }

    void show(const std::vector<Draw> *draws)
    {
        beginResetModel();
        m_draws = draws;
        endResetModel();
    }

    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() || !m_draws || m_draws->empty()
            ? 0
            : static_cast<int>(m_draws->size()) + 1;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!m_draws || index.row() < 0 || (role != Qt::DisplayRole && role != Qt::UserRole))
            return {};
        if (index.row() == 0)
            return role == Qt::UserRole
                ? QVariant(kAllDraws)
                : QVariant(text("все тиражи журнала (%1)").arg(groupedCount(m_draws->size())));
        const std::size_t draw = m_draws->size() - static_cast<std::size_t>(index.row());
        if (role == Qt::UserRole)
            return static_cast<int>(draw);
        const Draw &shown = (*m_draws)[draw];
        const QString number
            = shown.number.isEmpty() ? QString::number(draw + 1) : text("№ %1").arg(shown.number);
        return text("тираж %1: %2").arg(number, numbersText(shown.numbers));
    }

private:
    const std::vector<Draw> *m_draws = nullptr;
};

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
    shown->m_source->setText(
        text("Билеты: %1, %2.").arg(plural(tickets.size(), "билет", "билета", "билетов"), source));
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
    auto *escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

TicketCheckWindow::~TicketCheckWindow()
{
    // The tables outlive the tickets and draws while the window's children
    // go, and no choice of a draw may check again meanwhile.
    m_drawBox->disconnect(this);
    m_drawsModel->show(nullptr);
    m_hitsModel->show(nullptr, nullptr, kAllDraws, {});
}

void TicketCheckWindow::createControls()
{
    auto *layout = new QVBoxLayout(this);

    auto *sourceRow = new QHBoxLayout;
    m_source = new QLabel(text("Билетов нет: откройте файл билетов или составьте их в окне "
                               "«Составить билеты»."),
        this);
    m_source->setWordWrap(true);
    m_source->setAccessibleName(text("Откуда билеты"));
    m_open = new QPushButton(text("Открыть файл билетов…"), this);
    m_open->setAccessibleName(text("Открыть файл билетов: один билет в строке"));
    connect(m_open, &QPushButton::clicked, this, &TicketCheckWindow::openTicketFile);
    sourceRow->addWidget(m_source, 1);
    sourceRow->addWidget(m_open);
    layout->addLayout(sourceRow);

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
    m_drawsModel = new DrawsModel(this);
    m_drawBox->setModel(m_drawsModel);
    drawLabel->setBuddy(m_drawBox);
    connect(m_drawBox, &QComboBox::currentIndexChanged, this, &TicketCheckWindow::check);
    auto *again = new QPushButton(text("Обновить"), this);
    again->setAccessibleName(text("Прочитать тиражи журнала заново"));
    connect(again, &QPushButton::clicked, this, &TicketCheckWindow::refresh);
    drawRow->addWidget(drawLabel);
    drawRow->addWidget(m_drawBox, 1);
    drawRow->addWidget(again);
    layout->addLayout(drawRow);

    m_stale = new QLabel(text("Журнал изменился после проверки: нажмите «Обновить»."), this);
    m_stale->setAccessibleName(text("Журнал изменился"));
    m_stale->hide();
    layout->addWidget(m_stale);
    // Any change of the journal may change its draws.
    components::JournalModel *journal = m_window.journal();
    auto stale = [this] { m_stale->show(); };
    connect(journal, &QAbstractItemModel::rowsInserted, this, stale);
    connect(journal, &QAbstractItemModel::modelReset, this, stale);
    connect(journal, &QAbstractItemModel::dataChanged, this, stale);

    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setAccessibleName(text("Итог проверки"));
    layout->addWidget(m_summary);

    m_summaryTable = new QTableWidget(0, 4, this);
    m_summaryTable->setObjectName(QStringLiteral("matchSummary"));
    m_summaryTable->setAccessibleName(text("Итог по числу угаданных"));
    m_summaryTable->setHorizontalHeaderLabels({text("Угадано чисел"), text("Билетов"),
        text("В тиражах"), text("Совпадений билет — тираж")});
    m_summaryTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summaryTable->verticalHeader()->hide();
    m_summaryTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    compactRows(m_summaryTable);
    layout->addWidget(m_summaryTable);

    m_hitsModel = new HitsModel(this);
    m_hits = new QTableView(this);
    m_hits->setObjectName(QStringLiteral("ticketHits"));
    m_hits->setAccessibleName(text("Что поймал каждый билет"));
    m_hits->setModel(m_hitsModel);
    m_hits->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_hits->verticalHeader()->hide();
    m_hits->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_hits->horizontalHeader()->setStretchLastSection(true);
    compactRows(m_hits);
    layout->addWidget(m_hits, 1);

    m_skippedTitle = new QLabel(this);
    m_skippedTitle->hide();
    m_skipped = new QTableWidget(0, 3, this);
    m_skipped->setObjectName(QStringLiteral("skippedLines"));
    m_skipped->setAccessibleName(text("Пропущенные строки файла билетов"));
    m_skipped->setHorizontalHeaderLabels({text("Строка"), text("Причина"), text("Текст строки")});
    m_skipped->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_skipped->verticalHeader()->hide();
    m_skipped->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_skipped->horizontalHeader()->setStretchLastSection(true);
    m_skipped->setMaximumHeight(140);
    compactRows(m_skipped);
    m_skipped->hide();
    layout->addWidget(m_skippedTitle);
    layout->addWidget(m_skipped);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(text("Закрыть"), this);
    close->setAccessibleName(text("Закрыть окно проверки билетов"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void TicketCheckWindow::setTickets(std::vector<tickets::Ticket> tickets, const QString &source)
{
    m_tickets = std::move(tickets);
    m_source->setText(text("Билеты: %1, %2.")
                          .arg(plural(m_tickets.size(), "билет", "билета", "билетов"), source));
    check();
}

void TicketCheckWindow::openTicketFile()
{
    // Later files are looked for where the last one was found.
    static QString folder;
    QFileDialog dialog(this, text("Открыть файл билетов"),
        folder.isEmpty() ? QStringLiteral(".") : folder,
        text("Билеты (*.txt *.csv);;Все файлы (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setWindowModality(Qt::WindowModal);
    components::nameFileTypesByExtension(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    folder = QFileInfo(path).absolutePath();
    readTicketFile(path);
}

bool TicketCheckWindow::readTicketFile(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // A pipe or a device would never end; a file larger than a ticket file
    // can be is refused before it is read.
    if (!info.isFile()) {
        showMessage(text("«%1» — не обычный файл. Выберите текстовый файл с билетами.").arg(path));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showMessage(text("Не удалось открыть файл «%1»: %2. Проверьте, что файл существует и "
                         "доступен для чтения.")
                        .arg(path, file.errorString()));
        return false;
    }
    if (static_cast<std::uint64_t>(file.size()) > tickets::kMaxTicketFileBytes) {
        showMessage(ticketFileProblemText(
            tickets::TicketFileProblem::TooLarge, name, m_ticketSize, m_largest));
        return false;
    }

    QByteArray bytes;
    tickets::TicketFile read;
    tickets::Progress progress;
    bool unreadable = false;
    if (!runTicketWork(this, text("Чтение файла билетов…"), progress, [&] {
            bytes = file.read(static_cast<qint64>(tickets::kMaxTicketFileBytes) + 1);
            unreadable = bytes.isNull() && file.error() != QFile::NoError;
            if (!unreadable && !progress.cancelled())
                read = tickets::readTickets(
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                    m_ticketSize, m_largest);
        }))
        return false;
    if (unreadable) {
        showMessage(text("Не удалось прочитать файл «%1»: %2.").arg(path, file.errorString()));
        return false;
    }
    if (static_cast<std::uint64_t>(bytes.size()) > tickets::kMaxTicketFileBytes)
        read.problem = tickets::TicketFileProblem::TooLarge;

    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < std::min(read.skipped.size(), kShownSkipped); ++i)
        lines.push_back(read.skipped[i].line);
    const std::vector<QString> lineText = lineTexts(view, lines);

    if (read.problem != tickets::TicketFileProblem::None) {
        QString details;
        for (std::size_t i = 0; i < std::min(lines.size(), kDetailedSkipped); ++i)
            details
                += text("Строка %1: %2: %3\n")
                       .arg(read.skipped[i].line)
                       .arg(ticketLineText(read.skipped[i], m_ticketSize, m_largest), lineText[i]);
        if (read.skipped.size() > kDetailedSkipped)
            details += text("… и ещё строк: %1\n")
                           .arg(groupedCount(read.skipped.size() - kDetailedSkipped));
        showMessage(ticketFileProblemText(read.problem, name, m_ticketSize, m_largest), details);
        return false;
    }
    m_tickets = std::move(read.tickets);
    m_source->setText(text("Билеты: %1 из файла «%2».")
                          .arg(plural(m_tickets.size(), "билет", "билета", "билетов"), name));
    showSkipped(read.skipped, lineText);
    check();
    return true;
}

void TicketCheckWindow::showSkipped(
    const std::vector<tickets::SkippedTicketLine> &skipped, const std::vector<QString> &lines)
{
    m_skippedTitle->setVisible(!skipped.empty());
    m_skipped->setVisible(!skipped.empty());
    m_skippedTitle->setText(
        text("Строки файла, которые не стали билетами: %1%2.")
            .arg(groupedCount(skipped.size()),
                skipped.size() > lines.size()
                    ? text(" (показаны первые %1)").arg(groupedCount(lines.size()))
                    : QString()));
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
    readDraws();
    m_stale->hide();
    {
        const QSignalBlocker quiet(m_drawBox);
        m_drawsModel->show(&m_draws);
        // The newest draw is chosen at first: what a player checks after a draw.
        m_drawBox->setCurrentIndex(m_draws.empty() ? -1 : 1);
    }
    check();
}

void TicketCheckWindow::readDraws()
{
    // A draw is a groups row directly followed by its numbers row, as the
    // forecast check and the statistics read the journal; the draw number is
    // the groups row's last cell.
    const journal::DrawJournal &journal = m_window.journal()->journal();
    const auto positions = static_cast<std::size_t>(m_ticketSize);
    std::vector<Draw> draws;
    analysis::Progress progress;
    components::runInBackground(this, text("Чтение тиражей журнала…"), progress, [&] {
        std::array<std::string_view, analysis::kMaxPositions + 1> cells;
        const std::span<std::string_view> row(cells.data(), positions + 1);
        const std::size_t rows = journal.rowCount();
        analysis::NumberSet group = 0;
        for (std::size_t r = 0; r + 1 < rows; ++r) {
            if (r % analysis::kProgressStride == 0) {
                progress.set(r, rows);
                if (progress.cancelled())
                    return;
            }
            journal.rowCells(r, row);
            bool groups = true;
            for (std::size_t p = 0; p < positions && groups; ++p)
                groups = analysis::readGroupText(cells[p], m_largest, group);
            if (!groups)
                continue;
            const QString number = components::fromWin1251(cells[positions]);
            journal.rowCells(r + 1, row);
            if (!cells[positions].empty())
                continue;
            std::vector<int> numbers(positions);
            bool read = true;
            for (std::size_t p = 0; p < positions && read; ++p)
                read = analysis::readNumberText(cells[p], m_largest, numbers[p]);
            if (!read)
                continue;
            std::sort(numbers.begin(), numbers.end());
            numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
            draws.push_back({number, std::move(numbers)});
            ++r;
        }
    });
    if (!progress.cancelled())
        m_draws = std::move(draws);
}

void TicketCheckWindow::check()
{
    const int chosen = m_drawBox->currentIndex() >= 0 ? m_drawBox->currentData().toInt() : 0;
    m_summaryTable->setRowCount(0);
    if (m_draws.empty()) {
        m_hitsModel->show(nullptr, nullptr, kAllDraws, {});
        m_summary->setText(text("В журнале нет тиражей: нужна строка групп и сразу за ней строка "
                                "номеров, как их добавляет «Добавить». Добавьте тиражи или "
                                "импортируйте их («Импорт тиражей…»), затем нажмите «Обновить»."));
        return;
    }
    if (m_tickets.empty()) {
        m_hitsModel->show(nullptr, nullptr, kAllDraws, {});
        m_summary->setText(text("Билетов нет: откройте файл билетов или составьте их в окне "
                                "«Составить билеты»."));
        return;
    }

    std::vector<std::vector<int>> drawn;
    if (chosen == kAllDraws) {
        for (const Draw &draw : m_draws)
            drawn.push_back(draw.numbers);
    } else {
        drawn.push_back(m_draws[static_cast<std::size_t>(chosen)].numbers);
    }
    tickets::TicketCheck result;
    tickets::Progress progress;
    if (!runTicketWork(this, text("Проверка билетов…"), progress,
            [&] { result = tickets::checkTickets(m_tickets, drawn, m_ticketSize, progress); })
        || result.cancelled) {
        m_hitsModel->show(nullptr, nullptr, kAllDraws, {});
        m_summary->setText(text("Проверка остановлена: выберите тираж снова, чтобы проверить."));
        return;
    }
    if (chosen != kAllDraws)
        for (tickets::TicketHit &hit : result.hits)
            hit.draw = static_cast<std::size_t>(chosen);
    m_hitsModel->show(&m_tickets, &m_draws, chosen, std::move(result.hits));

    const QString against = chosen == kAllDraws
        ? text("по %1 журнала").arg(plural(m_draws.size(), "тиражу", "тиражам", "тиражам"))
        : text("по тиражу %1").arg(m_drawBox->currentText().section(QLatin1Char(' '), 1));
    std::uint64_t winning = 0;
    m_summaryTable->setRowCount(static_cast<int>(result.summary.size()));
    for (std::size_t i = 0; i < result.summary.size(); ++i) {
        const tickets::MatchSummary &line = result.summary[i];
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
    m_summary->setText(text("Проверено %1 %2: совпадений по 2 числа и больше — %3.\n"
                            "Суммы выигрышей здесь не указаны: они разные в разных лотереях и "
                            "меняются; сверьте угаданное с таблицей выигрышей своей лотереи.")
                           .arg(plural(m_tickets.size(), "билет", "билета", "билетов"), against,
                               groupedCount(winning)));
}

void TicketCheckWindow::showMessage(const QString &message, const QString &details)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
    box.setDetailedText(details);
    box.exec();
}

} // namespace windows

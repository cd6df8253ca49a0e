#include "windows/wheel_window.h"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <utility>

#include "analysis/journal_pairs.h"
#include "components/file_type_names.h"
#include "components/form.h"
#include "components/text_codec.h"
#include "components/thi_label.h"
#include "forecast/lottery_catalogue.h"
#include "journal/draw_journal.h"
#include "journal/journal_csv.h"
#include "journal/journal_xlsx.h"
#include "windows/analysis_common.h"
#include "windows/journal_export.h"
#include "windows/journal_printout.h"
#include "windows/journal_window.h"
#include "windows/ticket_check_window.h"
#include "windows/ticket_texts.h"

namespace windows {
namespace {

constexpr QSize kSize = {760, 700};
constexpr int kGridColumns = 10;
constexpr QSize kNumberButton = {40, 26};
// The full wheel is not a guarantee "t если p"; the box marks it so.
constexpr int kFullWheel = 0;
// The search spends the work its case calls for, so that the same pool and
// guarantee give the same tickets on every computer; only a very slow one
// stops it earlier, with the best tickets found so far.
constexpr double kSearchSeconds = 30.0;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

int guaranteeCode(tickets::Guarantee guarantee)
{
    return guarantee.t * 100 + guarantee.p;
}

tickets::Guarantee guaranteeOf(int code)
{
    return {code / 100, code % 100};
}

// The folder of the last ticket file written, for the next one in this run.
QString &lastFolder()
{
    static QString folder = QDir::currentPath();
    return folder;
}

QString askSavePath(QWidget *owner, const QString &title, const QString &filter,
    const QString &suffix, const QString &name)
{
    // The desktop's own dialog where it has one, like the journal's "Сохранить".
    QFileDialog dialog(owner, title, lastFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.setWindowModality(Qt::WindowModal);
    components::nameFileTypesByExtension(dialog);
    dialog.selectFile(name + QLatin1Char('.') + suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().first();
    lastFolder() = QFileInfo(path).absolutePath();
    return path;
}

} // namespace

/// The tickets as rows of numbers; rows are numbered in the vertical header.
class WheelWindow::TicketsModel : public QAbstractTableModel
{
public:
    TicketsModel(int ticketSize, QObject *parent)
        : QAbstractTableModel(parent)
        , m_ticketSize(ticketSize)
    { }

    void setTickets(const std::vector<tickets::Ticket> *shown)
    {
        beginResetModel();
        m_tickets = shown;
        endResetModel();
    }

    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() || !m_tickets ? 0 : static_cast<int>(m_tickets->size());
    }
    int columnCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : m_ticketSize;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignCenter);
        if (role != Qt::DisplayRole || !m_tickets)
            return {};
        const tickets::Ticket &ticket = (*m_tickets)[static_cast<std::size_t>(index.row())];
        const auto column = static_cast<std::size_t>(index.column());
        return column < ticket.size() ? QVariant(ticket[column]) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return orientation == Qt::Horizontal ? text("Число %1").arg(section + 1)
                                             : QString::number(section + 1);
    }

private:
    int m_ticketSize = 0;
    const std::vector<tickets::Ticket> *m_tickets = nullptr;
};

/// Tickets just made and what was proven of them.
struct WheelWindow::Made
{
    std::vector<int> pool;
    tickets::Guarantee guarantee;
    bool full = false;
    std::vector<tickets::Ticket> tickets;
    std::uint64_t subsetsChecked = 0;
    std::uint64_t lowerBound = 0;
};

WheelWindow *WheelWindow::open(JournalWindow &window)
{
    auto *shown = window.form()->findChild<WheelWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!shown)
        shown = new WheelWindow(window);
    shown->takeShownNumbers();
    shown->show();
    shown->raise();
    shown->activateWindow();
    return shown;
}

WheelWindow::WheelWindow(JournalWindow &window)
    : QWidget(window.form(), Qt::Window)
    , m_window(window)
    , m_ticketSize(window.spec().positions)
    , m_largest(window.spec().largestNumber)
{
    setWindowTitle(text("Составить билеты — ") + lotteryCaption(window));
    setAccessibleName(windowTitle());
    resize(kSize);
    createControls();
    auto *escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    poolChanged();
}

WheelWindow::~WheelWindow()
{
    // The table outlives the tickets while the window's children go.
    m_model->setTickets(nullptr);
}

void WheelWindow::createControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *poolTitle = new QLabel(
        text("Числа для билетов (отметьте щелчком; сначала — то, что показывает окно):"), this);
    layout->addWidget(poolTitle);
    createPoolGrid();
    createResult();
    createButtons();
}

void WheelWindow::createPoolGrid()
{
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    // A ticked number must stand out at a glance, in every theme.
    const QString look
        = QStringLiteral("QToolButton:checked { background-color: palette(highlight); "
                         "color: palette(highlighted-text); font-weight: bold; }");
    for (int number = 1; number <= m_largest; ++number) {
        auto *button = new QToolButton(this);
        button->setText(QString::number(number));
        button->setCheckable(true);
        button->setFixedSize(kNumberButton);
        button->setStyleSheet(look);
        button->setObjectName(QStringLiteral("number%1").arg(number));
        button->setAccessibleName(text("Число %1").arg(number));
        connect(button, &QToolButton::toggled, this, &WheelWindow::poolChanged);
        grid->addWidget(button, (number - 1) / kGridColumns, (number - 1) % kGridColumns);
        m_numbers.push_back(button);
    }
    auto *poolRow = new QHBoxLayout;
    poolRow->addLayout(grid);
    poolRow->addStretch();
    layout->addLayout(poolRow);

    auto *poolButtons = new QHBoxLayout;
    m_poolSize = new QLabel(this);
    m_poolSize->setAccessibleName(text("Сколько чисел отмечено"));
    auto *shown = new QPushButton(text("Как в окне"), this);
    shown->setAccessibleName(text("Отметить числа, которые показывает окно лотереи"));
    connect(shown, &QPushButton::clicked, this, &WheelWindow::takeShownNumbers);
    auto *clear = new QPushButton(text("Снять все"), this);
    clear->setAccessibleName(text("Снять отметку со всех чисел"));
    connect(clear, &QPushButton::clicked, this, [this] { setPool({}); });
    poolButtons->addWidget(m_poolSize);
    poolButtons->addStretch();
    poolButtons->addWidget(shown);
    poolButtons->addWidget(clear);
    layout->addLayout(poolButtons);

    auto *choice = new QHBoxLayout;
    auto *size = new QLabel(text("Чисел в билете: %1.").arg(m_ticketSize), this);
    auto *guaranteeLabel = new QLabel(text("Гарантия:"), this);
    m_guarantee = new QComboBox(this);
    m_guarantee->setAccessibleName(text("Гарантия билетов"));
    m_guarantee->setToolTip(
        text("«t если p»: если p выпавших чисел окажутся среди отмеченных, хотя бы в одном "
             "билете будет не меньше t из них"));
    m_guarantee->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    guaranteeLabel->setBuddy(m_guarantee);
    connect(m_guarantee, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_tickets.empty())
            m_stale->show();
    });
    m_make = new QPushButton(text("Составить билеты"), this);
    m_make->setAccessibleName(text("Составить билеты и проверить гарантию"));
    connect(m_make, &QPushButton::clicked, this, [this] { makeTickets(); });
    choice->addWidget(size);
    choice->addSpacing(12);
    choice->addWidget(guaranteeLabel);
    choice->addWidget(m_guarantee);
    choice->addStretch();
    choice->addWidget(m_make);
    layout->addLayout(choice);
}

void WheelWindow::createResult()
{
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
    m_summary
        = new QLabel(text("Отметьте числа, выберите гарантию и нажмите «Составить билеты»."), this);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setAccessibleName(text("Итог"));
    m_stale = new QLabel(
        text("Числа или гарантия изменились после расчёта: нажмите «Составить билеты»."), this);
    m_stale->setAccessibleName(text("Числа изменились"));
    m_stale->hide();

    m_model = new TicketsModel(m_ticketSize, this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("ticketTable"));
    m_table->setAccessibleName(text("Билеты"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    compactRows(m_table);

    layout->addWidget(m_summary);
    layout->addWidget(m_stale);
    layout->addWidget(m_table, 1);
}

void WheelWindow::createButtons()
{
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
    struct Output
    {
        const char *text;
        const char *name;
        void (WheelWindow::*press)();
    };
    const Output outputs[] = {
        {"Сохранить…", "Сохранить билеты в текстовый файл", &WheelWindow::saveTickets},
        {"Копировать", "Копировать билеты в буфер обмена", &WheelWindow::copyTickets},
        {"Экспорт в CSV…", "Сохранить билеты в файл CSV", &WheelWindow::exportCsv},
        {"Экспорт в Excel (XLSX)…", "Сохранить билеты книгой Excel", &WheelWindow::exportXlsx},
        {"Печать…", "Напечатать билеты", &WheelWindow::printTickets},
        {"Сохранить в PDF…", "Сохранить билеты в PDF", &WheelWindow::saveTicketsPdf},
        {"Проверить по журналу", "Проверить билеты по тиражам журнала", &WheelWindow::checkTickets},
    };
    auto *row = new QHBoxLayout;
    for (const Output &output : outputs) {
        auto *button = new QPushButton(text(output.text), this);
        button->setAccessibleName(text(output.name));
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, output.press);
        row->addWidget(button);
        m_outputs.push_back(button);
    }
    m_check = m_outputs.back();
    row->addStretch();
    auto *close = new QPushButton(text("Закрыть"), this);
    close->setAccessibleName(text("Закрыть окно билетов"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(close);
    layout->addLayout(row);
}

std::vector<int> WheelWindow::pool() const
{
    std::vector<int> numbers;
    for (std::size_t i = 0; i < m_numbers.size(); ++i)
        if (m_numbers[i]->isChecked())
            numbers.push_back(static_cast<int>(i) + 1);
    return numbers;
}

void WheelWindow::setPool(const std::vector<int> &numbers)
{
    std::vector<bool> ticked(m_numbers.size(), false);
    for (const int number : numbers)
        if (number >= 1 && number <= m_largest)
            ticked[static_cast<std::size_t>(number) - 1] = true;
    for (std::size_t i = 0; i < m_numbers.size(); ++i) {
        const QSignalBlocker quiet(m_numbers[i]);
        m_numbers[i]->setChecked(ticked[i]);
    }
    poolChanged();
}

void WheelWindow::takeShownNumbers()
{
    // The result labels hold what the window shows: a group per position,
    // one number in the "Мини" window, or nothing yet ("Label", empty).
    analysis::NumberSet shown = 0;
    for (int position = 1; position <= m_window.positions(); ++position) {
        analysis::NumberSet group = 0;
        const std::string label = components::toWin1251(m_window.result(position)->text());
        if (analysis::readGroupText(label, m_largest, group))
            shown |= group;
    }
    const bool exclusion = m_window.spec().kind == forecast::WindowKind::Exclusion;
    std::vector<int> numbers;
    for (int number = 1; number <= m_largest; ++number)
        if (((shown >> number) & 1U) != (exclusion ? 1U : 0U))
            numbers.push_back(number);
    setPool(numbers);
}

QAbstractButton *WheelWindow::numberButton(int number) const
{
    if (number < 1 || number > m_largest)
        return nullptr;
    return m_numbers[static_cast<std::size_t>(number) - 1];
}

void WheelWindow::poolChanged()
{
    const auto size = static_cast<std::uint64_t>(pool().size());
    m_poolSize->setText(text("Отмечено: %1.").arg(plural(size, "число", "числа", "чисел")));
    fillGuarantees();
    if (!m_tickets.empty())
        m_stale->show();
}

void WheelWindow::fillGuarantees()
{
    const int v = static_cast<int>(pool().size());
    const int kept = m_guarantee->currentIndex() >= 0 ? m_guarantee->currentData().toInt() : -1;
    const QSignalBlocker quiet(m_guarantee);
    m_guarantee->clear();
    // Every sensible guarantee: 2 ≤ t ≤ p ≤ N, once the pool fills a ticket.
    if (v >= m_ticketSize) {
        for (int t = 2; t <= m_ticketSize; ++t)
            for (int p = t; p <= m_ticketSize; ++p)
                m_guarantee->addItem(guaranteeText({t, p}), guaranteeCode({t, p}));
        const std::uint64_t all = tickets::binomial(v, m_ticketSize);
        m_guarantee->addItem(
            text("все сочетания: ") + plural(all, "билет", "билета", "билетов"), kFullWheel);
    }
    const int index = m_guarantee->findData(kept);
    m_guarantee->setCurrentIndex(index >= 0 ? index : 0);
}

bool WheelWindow::makeTickets()
{
    const std::vector<int> numbers = pool();
    const int v = static_cast<int>(numbers.size());
    const bool full
        = m_guarantee->currentIndex() >= 0 && m_guarantee->currentData().toInt() == kFullWheel;
    const tickets::Guarantee guarantee = full || m_guarantee->currentIndex() < 0
        ? tickets::Guarantee {m_ticketSize, m_ticketSize}
        : guaranteeOf(m_guarantee->currentData().toInt());

    tickets::WheelProblem problem = tickets::validate(v, m_ticketSize, guarantee);
    if (problem == tickets::WheelProblem::None && full
        && tickets::binomial(v, m_ticketSize) > tickets::kMaxFullWheelTickets)
        problem = tickets::WheelProblem::TooManyTickets;
    if (problem != tickets::WheelProblem::None) {
        showMessage(wheelProblemText(problem, v, m_ticketSize, guarantee, full));
        return false;
    }

    tickets::WheelResult result;
    tickets::Progress searching;
    if (!runTicketWork(this, text("Подбор билетов…"), searching,
            [&] {
                if (full) {
                    result = tickets::fullWheel(numbers, m_ticketSize);
                } else {
                    result = tickets::searchWheel(numbers, m_ticketSize, guarantee,
                        tickets::SearchOptions {1, kSearchSeconds}, searching);
                }
            })
        || result.problem == tickets::WheelProblem::Cancelled)
        return false;
    if (result.problem != tickets::WheelProblem::None) {
        showMessage(wheelProblemText(result.problem, v, m_ticketSize, guarantee, full));
        return false;
    }

    // Nothing is shown that has not been proven over every p numbers of the pool.
    tickets::GuaranteeCheck check;
    tickets::Progress checking;
    if (!runTicketWork(this, text("Проверка гарантии по всем сочетаниям…"), checking,
            [&] { check = tickets::checkGuarantee(numbers, result.tickets, guarantee, checking); })
        || check.cancelled)
        return false;
    if (!check.holds) {
        QStringList missed;
        for (const int number : check.counterexample)
            missed << QString::number(number);
        showMessage(text("Подобранные билеты не дают гарантию «%1»: ни один не ловит %2 из "
                         "чисел %3. Билеты не показаны; попробуйте другую гарантию.")
                        .arg(guaranteeText(guarantee))
                        .arg(guarantee.t)
                        .arg(missed.join(QLatin1Char(' '))));
        return false;
    }

    Made made {numbers, guarantee, full, std::move(result.tickets), check.subsetsChecked,
        tickets::lowerBound(v, m_ticketSize, guarantee)};
    showMade(made);
    return true;
}

void WheelWindow::showMade(const Made &made)
{
    m_tickets = made.tickets;
    m_model->setTickets(&m_tickets);
    const auto count = static_cast<std::uint64_t>(m_tickets.size());
    const auto v = static_cast<std::uint64_t>(made.pool.size());
    const tickets::Guarantee g = made.guarantee;

    QString what = made.full
        ? text("Все сочетания %1 по %2: %3.")
              .arg(plural(v, "числа", "чисел", "чисел"))
              .arg(m_ticketSize)
              .arg(plural(count, "билет", "билета", "билетов"))
        : text("%1 по %2 из %3, гарантия «%4»: если %5 окажутся среди отмеченных, хотя бы "
               "в одном билете будет не меньше %6 из них.")
              .arg(plural(count, "билет", "билета", "билетов"))
              .arg(plural(static_cast<std::uint64_t>(m_ticketSize), "числу", "числа", "чисел"),
                  plural(v, "отмеченного", "отмеченных", "отмеченных"), guaranteeText(g),
                  plural(static_cast<std::uint64_t>(g.p), "выпавшее число", "выпавших числа",
                      "выпавших чисел"))
              .arg(g.t);
    QString bound;
    if (made.full) {
        bound = text("Меньше билетов здесь не бывает: каждый билет — своё сочетание.");
    } else if (count <= made.lowerBound) {
        bound = text("Нижняя граница для этого случая — %1: меньше билетов не бывает.")
                    .arg(groupedCount(made.lowerBound));
    } else {
        bound = text("Нижняя граница для этого случая — %1; билетов больше на %2 (%3).")
                    .arg(groupedCount(made.lowerBound), groupedCount(count - made.lowerBound),
                        percentText(static_cast<double>(count - made.lowerBound)
                            / static_cast<double>(std::max<std::uint64_t>(made.lowerBound, 1))));
    }
    const QString verified
        = text("Гарантия проверена: перебраны все %1 по %2 из отмеченных.")
              .arg(plural(made.subsetsChecked, "сочетание", "сочетания", "сочетаний"))
              .arg(g.p);
    m_summary->setText(what + QLatin1Char('\n') + bound + QLatin1Char('\n') + verified);
    m_stale->hide();
    for (QPushButton *button : m_outputs)
        button->setEnabled(true);
}

journal::DrawJournal WheelWindow::ticketJournal() const
{
    // The journal's own export and printout take the tickets as a journal:
    // a column per number of the ticket, a row per ticket.
    journal::DrawJournal tickets;
    std::string columns = components::toWin1251(text("Билет"));
    for (int i = 1; i <= m_ticketSize; ++i)
        columns += "\r\n" + std::to_string(i);
    tickets.setColumns(columns);
    std::string row;
    for (std::size_t i = 0; i < m_tickets.size(); ++i) {
        row = std::to_string(i + 1);
        for (const int number : m_tickets[i])
            row += '\t' + std::to_string(number);
        tickets.addRow(row);
    }
    return tickets;
}

QString WheelWindow::ticketsText(char separator) const
{
    std::string bytes;
    for (const tickets::Ticket &ticket : m_tickets) {
        for (std::size_t i = 0; i < ticket.size(); ++i) {
            if (i > 0)
                bytes += separator;
            bytes += std::to_string(ticket[i]);
        }
        bytes += "\r\n";
    }
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void WheelWindow::saveTickets()
{
    const QString path = askSavePath(this, text("Сохранить билеты"),
        text("Билеты (*.txt);;Все файлы (*)"), QStringLiteral("txt"), text("Билеты"));
    if (path.isEmpty())
        return;
    // One ticket per line, numbers apart by blanks: "Проверка билетов…" reads it back.
    const QByteArray bytes = ticketsText(' ').toLatin1();
    if (const auto error = journal::saveFileBytes(path,
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
            text("Не удалось сохранить билеты в «%1»: %2.")))
        showMessage(error->message);
}

void WheelWindow::copyTickets()
{
    QGuiApplication::clipboard()->setText(ticketsText('\t'));
}

void WheelWindow::exportCsv()
{
    const QString path = askSavePath(this, text("Экспорт в CSV"), QStringLiteral("CSV (*.csv)"),
        QStringLiteral("csv"), text("Билеты"));
    if (path.isEmpty())
        return;
    if (const auto error = journal::saveJournalCsv(ticketJournal(), path))
        showMessage(error->message);
}

void WheelWindow::exportXlsx()
{
    const QString path = askSavePath(this, text("Экспорт в Excel"), text("Книга Excel (*.xlsx)"),
        QStringLiteral("xlsx"), text("Билеты"));
    if (path.isEmpty())
        return;
    if (const auto error = journal::saveJournalXlsx(ticketJournal(), text("Билеты"), path))
        showMessage(error->message);
}

void WheelWindow::saveTicketsPdf()
{
    writeTicketsPdf();
}

// True once the PDF is written.
bool WheelWindow::writeTicketsPdf()
{
    const QString path = askSavePath(this, text("Сохранить в PDF"), QStringLiteral("PDF (*.pdf)"),
        QStringLiteral("pdf"), text("Билеты"));
    if (path.isEmpty())
        return false;
    if (const auto error
        = saveJournalPdf(ticketJournal(), windowTitle(), QDate::currentDate(), path)) {
        showMessage(error->message);
        return false;
    }
    return true;
}

void WheelWindow::printTickets()
{
    // As the journal's: the preview always, with "Сохранить в PDF…" in place
    // of printing where no printer is installed.
    const journal::DrawJournal tickets = ticketJournal();
    QPrinter printer(QPrinter::HighResolution);
    previewPrintout(this, tickets, windowTitle(), printer, [this] { return writeTicketsPdf(); });
}

void WheelWindow::checkTickets()
{
    TicketCheckWindow::open(m_window, m_tickets, text("составленные в окне «Составить билеты»"));
}

void WheelWindow::showMessage(const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

} // namespace windows

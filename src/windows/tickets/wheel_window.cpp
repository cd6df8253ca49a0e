#include "windows/wheel_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "components/form.h"
#include "components/user_settings.h"
#include "forecast/lottery_catalogue.h"
#include "windows/analysis_common.h"
#include "windows/journal_window.h"
#include "windows/ticket_check_window.h"
#include "windows/ticket_money_edit.h"
#include "windows/ticket_money_wording.h"
#include "windows/ticket_output.h"
#include "windows/ticket_texts.h"
#include "windows/ticket_worth_window.h"
#include "windows/tickets_table_model.h"
#include "windows/wheel_choice.h"
#include "windows/wheel_run.h"
#include "windows/wheel_wording.h"

namespace windows {
namespace {

constexpr QSize kSize = {760, 700};
constexpr int kGridColumns = 10;
constexpr QSize kNumberButton = {40, 26};

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

WheelWindow *WheelWindow::open(JournalWindow &window)
{
    auto *shown = window.form()->findChild<WheelWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!shown)
        shown = new WheelWindow(window);
    // What the window shows comes first; with nothing shown, the pool of last time.
    bool anything = false;
    const std::vector<int> numbers = numbersShown(window, anything);
    if (anything || !shown->takeRememberedPool())
        shown->setPool(numbers);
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
    , m_lottery(components::lotteryKey(window.spec()))
    , m_keys(static_cast<std::size_t>(window.spec().largestNumber), false)
{
    setWindowTitle(text("Составить билеты — ") + lotteryCaption(window));
    setAccessibleName(windowTitle());
    resize(kSize);
    createControls();
    components::keepWindowGeometry(*this, QStringLiteral("wheel"));
    if (const std::optional<RememberedWheel> choice = rememberedWheel(m_window))
        m_guaranteeKept = choice->guarantee;
    auto *escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    poolChanged();
    m_remembering = true;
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
    // A key number, in every ticket, is framed and underlined besides.
    const QString look
        = QStringLiteral("QToolButton:checked { background-color: palette(highlight); "
                         "color: palette(highlighted-text); font-weight: bold; }"
                         "QToolButton[key=\"true\"] { border: 2px solid palette(text); "
                         "text-decoration: underline; }");
    for (int number = 1; number <= m_largest; ++number) {
        auto *button = new QToolButton(this);
        button->setText(QString::number(number));
        button->setCheckable(true);
        button->setFixedSize(kNumberButton);
        button->setStyleSheet(look);
        button->setObjectName(QStringLiteral("number%1").arg(number));
        button->setAccessibleName(text("Число %1").arg(number));
        connect(button, &QToolButton::toggled, this, [this, number] { numberToggled(number); });
        grid->addWidget(button, (number - 1) / kGridColumns, (number - 1) % kGridColumns);
        m_numbers.push_back(button);
    }
    auto *poolRow = new QHBoxLayout;
    poolRow->addLayout(grid);
    poolRow->addStretch();
    layout->addLayout(poolRow);
    createPoolButtons(*layout);
    createGuaranteeRow(*layout);
    m_money = new TicketMoneyEdit(m_lottery, m_ticketSize, this);
    connect(m_money, &TicketMoneyEdit::changed, this, &WheelWindow::showCost);
    layout->addWidget(m_money);
}

void WheelWindow::createPoolButtons(QVBoxLayout &layout)
{
    auto *poolButtons = new QHBoxLayout;
    m_poolSize = new QLabel(this);
    m_poolSize->setAccessibleName(text("Сколько чисел отмечено"));
    auto *shown = new QPushButton(text("Как в окне"), this);
    shown->setAccessibleName(text("Отметить числа, которые показывает окно лотереи"));
    connect(shown, &QPushButton::clicked, this, &WheelWindow::takeShownNumbers);
    auto *clear = new QPushButton(text("Снять все"), this);
    clear->setAccessibleName(text("Снять отметку со всех чисел"));
    connect(clear, &QPushButton::clicked, this, [this] { setPool({}); });
    m_keyMode = new QPushButton(text("В каждом билете…"), this);
    m_keyMode->setCheckable(true);
    m_keyMode->setAccessibleName(
        text("Отмечать щелчком ключевые числа: они будут в каждом билете"));
    m_keyMode->setToolTip(text("Пока кнопка нажата, щелчок по числу делает его ключевым (оно "
                               "будет в каждом билете) или снова обычным"));
    poolButtons->addWidget(m_poolSize);
    poolButtons->addStretch();
    poolButtons->addWidget(m_keyMode);
    poolButtons->addWidget(shown);
    poolButtons->addWidget(clear);
    layout.addLayout(poolButtons);
}

void WheelWindow::createGuaranteeRow(QVBoxLayout &layout)
{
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
    connect(m_guarantee, &QComboBox::currentIndexChanged, this, &WheelWindow::choiceChanged);
    m_make = new QPushButton(text("Составить билеты"), this);
    m_make->setAccessibleName(text("Составить билеты и проверить гарантию"));
    connect(m_make, &QPushButton::clicked, this, [this] { makeTickets(); });
    choice->addWidget(size);
    choice->addSpacing(12);
    choice->addWidget(guaranteeLabel);
    choice->addWidget(m_guarantee);
    choice->addStretch();
    choice->addWidget(m_make);
    layout.addLayout(choice);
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

    m_model = new TicketsTableModel(m_ticketSize, this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("ticketTable"));
    m_table->setAccessibleName(text("Билеты"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    compactRows(m_table);

    m_cost = new QLabel(this);
    m_cost->setWordWrap(true);
    m_cost->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cost->setAccessibleName(text("Стоимость билетов"));
    m_cost->hide();

    auto *costRow = new QHBoxLayout;
    costRow->addWidget(m_cost, 1);
    auto *worth = new QPushButton(text("Шансы и таблица выигрышей…"), this);
    worth->setAccessibleName(text("Шансы билетов и таблица выигрышей"));
    worth->setEnabled(false);
    connect(worth, &QPushButton::clicked, this, &WheelWindow::showWorth);
    costRow->addWidget(worth, 0, Qt::AlignTop);
    m_outputs.push_back(worth);
    m_worth = worth;

    layout->addWidget(m_summary);
    layout->addLayout(costRow);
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
        void (*act)(const TicketOutput &);
    };
    const Output outputs[] = {
        {"Сохранить…", "Сохранить билеты в текстовый файл",
            [](const TicketOutput &out) { out.saveText(); }},
        {"Копировать", "Копировать билеты в буфер обмена",
            [](const TicketOutput &out) { out.copy(); }},
        {"Экспорт в CSV…", "Сохранить билеты в файл CSV",
            [](const TicketOutput &out) { out.exportCsv(); }},
        {"Экспорт в Excel (XLSX)…", "Сохранить билеты книгой Excel",
            [](const TicketOutput &out) { out.exportXlsx(); }},
        {"Печать…", "Напечатать билеты", [](const TicketOutput &out) { out.print(); }},
        {"Сохранить в PDF…", "Сохранить билеты в PDF",
            [](const TicketOutput &out) { out.savePdf(); }},
    };
    auto *row = new QHBoxLayout;
    for (const Output &kind : outputs) {
        auto *button = new QPushButton(text(kind.text), this);
        button->setAccessibleName(text(kind.name));
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, act = kind.act] { act(output()); });
        row->addWidget(button);
        m_outputs.push_back(button);
    }
    m_check = new QPushButton(text("Проверить по журналу"), this);
    m_check->setAccessibleName(text("Проверить билеты по тиражам журнала"));
    m_check->setEnabled(false);
    connect(m_check, &QPushButton::clicked, this, &WheelWindow::checkTickets);
    row->addWidget(m_check);
    m_outputs.push_back(m_check);
    row->addStretch();
    auto *close = new QPushButton(text("Закрыть"), this);
    close->setAccessibleName(text("Закрыть окно билетов"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(close);
    layout->addLayout(row);
}

void WheelWindow::numberToggled(int number)
{
    QAbstractButton *button = numberButton(number);
    const auto index = static_cast<std::size_t>(number) - 1;
    if (m_keyMode->isChecked()) {
        // A click marks or unmarks the number as a key; a key is always ticked.
        const QSignalBlocker quiet(button);
        button->setChecked(true);
        m_keys[index] = !m_keys[index];
    } else if (!button->isChecked()) {
        m_keys[index] = false;
    }
    showKey(number);
    poolChanged();
}

void WheelWindow::showKey(int number)
{
    QAbstractButton *button = numberButton(number);
    const bool key = m_keys[static_cast<std::size_t>(number) - 1];
    button->setProperty("key", key);
    button->setAccessibleName(
        key ? text("Число %1, в каждом билете").arg(number) : text("Число %1").arg(number));
    // The style sheet reads the property only when polished again.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

std::vector<int> WheelWindow::keys() const
{
    std::vector<int> numbers;
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i])
            numbers.push_back(static_cast<int>(i) + 1);
    return numbers;
}

void WheelWindow::setKeys(const std::vector<int> &numbers)
{
    std::fill(m_keys.begin(), m_keys.end(), false);
    for (const int number : numbers)
        if (number >= 1 && number <= m_largest) {
            m_keys[static_cast<std::size_t>(number) - 1] = true;
            const QSignalBlocker quiet(numberButton(number));
            numberButton(number)->setChecked(true);
        }
    for (int number = 1; number <= m_largest; ++number)
        showKey(number);
    poolChanged();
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
        if (!ticked[i] && m_keys[i]) {
            m_keys[i] = false;
            showKey(static_cast<int>(i) + 1);
        }
    }
    poolChanged();
}

void WheelWindow::takeShownNumbers()
{
    bool anything = false;
    setPool(numbersShown(m_window, anything));
}

bool WheelWindow::takeRememberedPool()
{
    const std::optional<RememberedWheel> choice = rememberedWheel(m_window);
    if (!choice)
        return false;
    m_guaranteeKept = choice->guarantee;
    setPool(choice->pool);
    setKeys(choice->keys);
    return true;
}

void WheelWindow::rememberChoice() const
{
    rememberWheel(m_window,
        {pool(), keys(),
            m_guarantee->currentIndex() >= 0 ? m_guarantee->currentData().toInt() : -1});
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
    choiceChanged();
}

void WheelWindow::choiceChanged()
{
    if (m_remembering)
        rememberChoice();
    // The tickets shown belong to the choice they were made for: nothing may
    // save, print or check them as if they were made for another pool.
    const bool current = m_madeFor && *m_madeFor == request();
    m_stale->setVisible(m_madeFor && !current);
    for (QPushButton *button : m_outputs)
        button->setEnabled(current);
}

void WheelWindow::fillGuarantees()
{
    const int kept
        = m_guarantee->currentIndex() >= 0 ? m_guarantee->currentData().toInt() : m_guaranteeKept;
    offerGuarantees(*m_guarantee, static_cast<int>(pool().size()), static_cast<int>(keys().size()),
        m_ticketSize, kept);
}

WheelRequest WheelWindow::request() const
{
    const std::vector<int> keyNumbers = keys();
    const int places = m_ticketSize - static_cast<int>(keyNumbers.size());
    WheelRequest asked {pool(), m_ticketSize, {places, places}, false, keyNumbers};
    if (m_guarantee->currentIndex() < 0)
        return asked;
    const int code = m_guarantee->currentData().toInt();
    asked.full = code == kFullWheel;
    if (!asked.full)
        asked.guarantee = guaranteeOf(code);
    return asked;
}

bool WheelWindow::makeTickets()
{
    const WheelRequest asked = request();
    WheelRun run = runWheel(this, asked);
    switch (run.outcome) {
    case WheelRun::Outcome::Made:
        showMade(run.made);
        return true;
    case WheelRun::Outcome::Refused:
        if (run.keyProblem != tickets::KeyProblem::None) {
            showMessage(keyProblemText(run.keyProblem, static_cast<int>(asked.pool.size()),
                static_cast<int>(asked.keys.size()), m_ticketSize));
            return false;
        }
        showMessage(wheelProblemText(run.problem, static_cast<int>(asked.pool.size()), m_ticketSize,
            asked.guarantee, asked.full));
        return false;
    case WheelRun::Outcome::NotKept:
        showMessage(guaranteeNotKeptText(asked.guarantee, run.counterexample));
        return false;
    case WheelRun::Outcome::Cancelled:
        break;
    }
    return false;
}

void WheelWindow::showMade(const MadeWheel &made)
{
    m_tickets = made.tickets;
    m_model->setTickets(&m_tickets);
    m_madeFor = made.request;
    m_summary->setText(madeWheelText(made));
    showCost();
    choiceChanged();
}

void WheelWindow::showCost()
{
    m_cost->setVisible(m_madeFor.has_value());
    if (!m_madeFor)
        return;
    const auto count = static_cast<std::uint64_t>(m_tickets.size());
    const tickets::Lottery lottery {m_largest, m_ticketSize};
    const QString back = expectedReturnText(count, lottery, m_ticketSize, m_money->prizes());
    m_cost->setText(costText(count, m_money->prizes())
        + (back.isEmpty() ? QString() : QLatin1Char(' ') + back));
}

TicketOutput WheelWindow::output() const
{
    return TicketOutput(const_cast<WheelWindow *>(this), m_tickets, m_ticketSize);
}

void WheelWindow::checkTickets()
{
    TicketCheckWindow::open(m_window, m_tickets, text("составленные в окне «Составить билеты»"));
}

void WheelWindow::showWorth()
{
    TicketWorthWindow::Subject subject {m_tickets, m_madeFor->pool, m_madeFor->keys, std::nullopt};
    if (!m_madeFor->full) {
        subject.promised.emplace();
        subject.promised->keysDrawn = static_cast<int>(m_madeFor->keys.size());
        subject.promised->othersDrawn = m_madeFor->guarantee.p;
    }
    TicketWorthWindow::open(*this, {m_largest, m_ticketSize}, subject);
}

void WheelWindow::showMessage(const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

} // namespace windows

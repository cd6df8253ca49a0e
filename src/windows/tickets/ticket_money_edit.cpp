#include "windows/ticket_money_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "components/user_settings.h"
#include "windows/ticket_money_wording.h"

namespace windows {
namespace {

constexpr int kEditWidth = 64;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString storeKey(int matched)
{
    return matched == 0 ? QStringLiteral("ticketPrice") : QStringLiteral("prize%1").arg(matched);
}

QLineEdit *moneyEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setFixedWidth(kEditWidth);
    edit->setAccessibleName(name);
    edit->setPlaceholderText(text("—"));
    return edit;
}

// Every sum box open now: the wheel window and the ticket check of a lottery
// show the same sums, so a change in one reaches the other at once.
std::vector<TicketMoneyEdit *> &openEdits()
{
    static std::vector<TicketMoneyEdit *> edits;
    return edits;
}

} // namespace

TicketMoneyEdit::TicketMoneyEdit(const QString &lottery, int ticketSize, QWidget *parent)
    : QWidget(parent)
    , m_lottery(lottery)
    , m_ticketSize(ticketSize)
    , m_good(static_cast<std::size_t>(ticketSize) + 1)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *priceLabel = new QLabel(text("Цена билета, ₽:"), this);
    m_price = moneyEdit(text("Цена билета в рублях"), this);
    priceLabel->setBuddy(m_price);
    row->addWidget(priceLabel);
    row->addWidget(m_price);
    row->addSpacing(12);
    row->addWidget(new QLabel(text("Выигрыш за угаданные, ₽:"), this));
    for (int m = 2; m <= ticketSize; ++m) {
        auto *label = new QLabel(QStringLiteral("%1:").arg(m), this);
        QLineEdit *edit = moneyEdit(text("Выигрыш за %1 угаданных, в рублях").arg(m), this);
        label->setBuddy(edit);
        row->addWidget(label);
        row->addWidget(edit);
        m_prizeEdits.push_back(edit);
    }
    row->addStretch();
    m_prizes.prize.resize(static_cast<std::size_t>(ticketSize) + 1);
    load();
    openEdits().push_back(this);
    connect(m_price, &QLineEdit::editingFinished, this, [this] { take(m_price, 0); });
    for (int m = 2; m <= ticketSize; ++m)
        connect(
            prizeEdit(m), &QLineEdit::editingFinished, this, [this, m] { take(prizeEdit(m), m); });
}

TicketMoneyEdit::~TicketMoneyEdit()
{
    std::erase(openEdits(), this);
}

QLineEdit *TicketMoneyEdit::prizeEdit(int matched) const
{
    if (matched < 2 || matched > m_ticketSize)
        return nullptr;
    return m_prizeEdits[static_cast<std::size_t>(matched) - 2];
}

void TicketMoneyEdit::load()
{
    m_prizes = tickets::Prizes {};
    m_prizes.prize.resize(static_cast<std::size_t>(m_ticketSize) + 1);
    // A stored sum that no longer reads as one is left out, as if never entered.
    for (int m = 0; m <= m_ticketSize; ++m) {
        QLineEdit *edit = m == 0 ? m_price : prizeEdit(m);
        if (!edit)
            continue;
        const QString stored = components::lotteryValue(m_lottery, storeKey(m));
        const tickets::MoneyInput sum = tickets::parseRubles(stored.toStdString());
        const bool good = sum.problem == tickets::MoneyProblem::None;
        edit->setText(good ? stored : QString());
        m_good[static_cast<std::size_t>(m)] = good ? stored : QString();
        if (!good)
            continue;
        if (m == 0)
            m_prizes.price = sum.value;
        else
            m_prizes.prize[static_cast<std::size_t>(m)] = sum.value;
    }
}

void TicketMoneyEdit::showSums(const TicketMoneyEdit &from)
{
    // Taken from the box itself, not from the store, which may not keep them.
    m_prizes = from.m_prizes;
    m_good = from.m_good;
    m_price->setText(m_good[0]);
    for (int m = 2; m <= m_ticketSize; ++m)
        prizeEdit(m)->setText(m_good[static_cast<std::size_t>(m)]);
    emit changed();
}

void TicketMoneyEdit::take(QLineEdit *edit, int matched)
{
    const QString typed = edit->text().trimmed();
    QString &good = m_good[static_cast<std::size_t>(matched)];
    if (typed == good)
        return;
    const tickets::MoneyInput sum = tickets::parseRubles(typed.toStdString());
    if (sum.problem != tickets::MoneyProblem::None && sum.problem != tickets::MoneyProblem::Empty) {
        // The sum as it was stays, so nothing worked out from it changes.
        edit->setText(good);
        QMessageBox::warning(
            window(), window()->windowTitle(), moneyProblemText(sum.problem, typed, matched));
        return;
    }
    good = typed;
    const bool entered = sum.problem == tickets::MoneyProblem::None;
    if (matched == 0)
        m_prizes.price = entered ? sum.value : 0;
    else
        m_prizes.prize[static_cast<std::size_t>(matched)]
            = entered ? std::optional<tickets::Kopecks>(sum.value) : std::nullopt;
    components::setLotteryValue(m_lottery, storeKey(matched), typed);
    emit changed();
    for (TicketMoneyEdit *other : std::vector<TicketMoneyEdit *>(openEdits()))
        if (other != this && other->m_lottery == m_lottery)
            other->showSums(*this);
}

} // namespace windows

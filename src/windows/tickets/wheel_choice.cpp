#include "windows/wheel_choice.h"

#include <QComboBox>
#include <QStringList>

#include <algorithm>
#include <string>

#include "analysis/journal_pairs.h"
#include "components/text_codec.h"
#include "components/thi_label.h"
#include "components/user_settings.h"
#include "forecast/lottery_catalogue.h"
#include "windows/journal_window.h"
#include "windows/ticket_texts.h"
#include "windows/wheel_wording.h"

namespace windows {
namespace {

// The forecast and the exclusion window of a lottery start from different pools.
QString storeKey(const JournalWindow &window, const char *what)
{
    const bool exclusion = window.spec().kind == forecast::WindowKind::Exclusion;
    return QString::fromLatin1(what) + (exclusion ? QStringLiteral("Exclusion") : QString());
}

std::vector<int> numbersIn(const QString &stored)
{
    std::vector<int> numbers;
    for (const QString &number : stored.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        numbers.push_back(number.toInt());
    return numbers;
}

QString numbersStored(const std::vector<int> &numbers)
{
    QStringList parts;
    for (const int number : numbers)
        parts << QString::number(number);
    return parts.join(QLatin1Char(' '));
}

} // namespace

int guaranteeCode(tickets::Guarantee guarantee)
{
    return guarantee.t * 100 + guarantee.p;
}

tickets::Guarantee guaranteeOf(int code)
{
    return {code / 100, code % 100};
}

void offerGuarantees(QComboBox &box, int poolSize, int keyCount, int ticketSize, int kept)
{
    const QSignalBlocker quiet(&box);
    box.clear();
    // Every sensible guarantee: 2 ≤ t ≤ p ≤ N, once the pool fills a ticket;
    // with key numbers, 1 ≤ t ≤ p on the places they leave.
    const int places = ticketSize - keyCount;
    if (poolSize >= ticketSize && places >= 1) {
        for (int t = keyCount > 0 ? 1 : 2; t <= places; ++t)
            for (int p = t; p <= std::min(places, poolSize - keyCount); ++p)
                box.addItem(
                    keyCount > 0 ? keyGuaranteeText(keyCount, {t, p}) : guaranteeText({t, p}),
                    guaranteeCode({t, p}));
        const std::uint64_t all = tickets::binomial(poolSize - keyCount, places);
        box.addItem(
            QString::fromUtf8("все сочетания: ") + plural(all, "билет", "билета", "билетов"),
            kFullWheel);
    }
    const int index = box.findData(kept);
    box.setCurrentIndex(index >= 0 ? index : 0);
}

std::vector<int> numbersShown(const JournalWindow &window, bool &anything)
{
    // The result labels hold what the window shows: a group per position,
    // one number in the "Мини" window, or nothing yet ("Label", empty).
    const int largest = window.spec().largestNumber;
    analysis::NumberSet shown = 0;
    for (int position = 1; position <= window.positions(); ++position) {
        analysis::NumberSet group = 0;
        const std::string label = components::toWin1251(window.result(position)->text());
        if (analysis::readGroupText(label, largest, group))
            shown |= group;
    }
    const bool exclusion = window.spec().kind == forecast::WindowKind::Exclusion;
    std::vector<int> numbers;
    for (int number = 1; number <= largest; ++number)
        if (((shown >> number) & 1U) != (exclusion ? 1U : 0U))
            numbers.push_back(number);
    anything = shown != 0;
    return numbers;
}

std::optional<RememberedWheel> rememberedWheel(const JournalWindow &window)
{
    const QString lottery = components::lotteryKey(window.spec());
    const QString pool
        = components::lotteryValue(lottery, storeKey(window, "wheelPool"), QStringLiteral("-"));
    if (pool == QStringLiteral("-"))
        return std::nullopt;
    RememberedWheel choice {numbersIn(pool), {},
        components::lotteryNumber(lottery, storeKey(window, "wheelGuarantee"), -1, 0, 9999)};
    for (const int key :
        numbersIn(components::lotteryValue(lottery, storeKey(window, "wheelKeys"))))
        if (std::find(choice.pool.begin(), choice.pool.end(), key) != choice.pool.end())
            choice.keys.push_back(key);
    return choice;
}

void rememberWheel(const JournalWindow &window, const RememberedWheel &choice)
{
    const QString lottery = components::lotteryKey(window.spec());
    components::setLotteryValue(lottery, storeKey(window, "wheelPool"), numbersStored(choice.pool));
    components::setLotteryValue(lottery, storeKey(window, "wheelKeys"), numbersStored(choice.keys));
    if (choice.guarantee >= 0)
        components::setLotteryNumber(lottery, storeKey(window, "wheelGuarantee"), choice.guarantee);
}

} // namespace windows

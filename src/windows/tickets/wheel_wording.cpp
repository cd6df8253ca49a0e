#include "windows/wheel_wording.h"

#include <QStringList>

#include <cstdint>

#include "windows/ticket_texts.h"
#include "windows/wheel_run.h"

namespace windows {
namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString keysWhatText(const MadeWheel &made)
{
    const auto count = static_cast<std::uint64_t>(made.tickets.size());
    const auto v = static_cast<std::uint64_t>(made.request.pool.size());
    const auto keys = static_cast<std::uint64_t>(made.request.keys.size());
    const tickets::KeyGuarantee g
        = tickets::keyGuarantee(static_cast<int>(keys), made.request.guarantee);
    QStringList numbers;
    for (const int number : made.request.keys)
        numbers << QString::number(number);
    return text("%1 по %2 из %3, в каждом — %4 (%5). Гарантия: если выпадут все ключевые числа "
                "и %6 из остальных отмеченных, хотя бы в одном билете будет не меньше %7.")
        .arg(plural(count, "билет", "билета", "билетов"))
        .arg(plural(static_cast<std::uint64_t>(made.request.ticketSize), "числу", "числа", "чисел"),
            plural(v, "отмеченного", "отмеченных", "отмеченных"),
            plural(keys, "ключевое число", "ключевых числа", "ключевых чисел"),
            numbers.join(QLatin1Char(' ')))
        .arg(g.others)
        .arg(plural(static_cast<std::uint64_t>(g.matched), "угаданного", "угаданных", "угаданных"));
}

QString whatText(const MadeWheel &made)
{
    const auto count = static_cast<std::uint64_t>(made.tickets.size());
    const auto v = static_cast<std::uint64_t>(made.request.pool.size());
    const auto k = static_cast<std::uint64_t>(made.request.ticketSize);
    const tickets::Guarantee g = made.request.guarantee;
    if (!made.request.keys.empty())
        return keysWhatText(made);
    if (made.request.full)
        return text("Все сочетания %1 по %2: %3.")
            .arg(plural(v, "числа", "чисел", "чисел"))
            .arg(k)
            .arg(plural(count, "билет", "билета", "билетов"));
    return text("%1 по %2 из %3, гарантия «%4»: если %5 окажутся среди отмеченных, хотя бы "
                "в одном билете будет не меньше %6 из них.")
        .arg(plural(count, "билет", "билета", "билетов"))
        .arg(plural(k, "числу", "числа", "чисел"),
            plural(v, "отмеченного", "отмеченных", "отмеченных"), guaranteeText(g),
            plural(static_cast<std::uint64_t>(g.p), "выпавшее число", "выпавших числа",
                "выпавших чисел"))
        .arg(g.t);
}

QString boundText(const MadeWheel &made)
{
    const auto count = static_cast<std::uint64_t>(made.tickets.size());
    if (made.request.full)
        return text("Меньше билетов здесь не бывает: каждый билет — своё сочетание.");
    if (count <= made.lowerBound)
        return text("Нижняя граница для этого случая — %1: меньше билетов не бывает.")
            .arg(groupedCount(made.lowerBound));
    // A proven bound is not always reached: tickets above it need not be spare ones.
    return text("Нижняя граница для этого случая — %1: меньше билетов с этой гарантией не бывает. "
                "Составлено на %2 больше границы; граница доказана, но достижима не всегда, "
                "поэтому меньшего набора может и не быть.")
        .arg(groupedCount(made.lowerBound),
            plural(count - made.lowerBound, "билет", "билета", "билетов"));
}

} // namespace

QString madeWheelText(const MadeWheel &made)
{
    const QString verified = made.request.keys.empty()
        ? text("Гарантия проверена: перебраны все %1 по %2 из отмеченных.")
              .arg(plural(made.subsetsChecked, "сочетание", "сочетания", "сочетаний"))
              .arg(made.request.guarantee.p)
        : text("Гарантия проверена: перебраны все %1 по %2 из остальных отмеченных вместе с "
               "ключевыми.")
              .arg(plural(made.subsetsChecked, "сочетание", "сочетания", "сочетаний"))
              .arg(made.request.guarantee.p);
    QString all
        = whatText(made) + QLatin1Char('\n') + boundText(made) + QLatin1Char('\n') + verified;
    if (made.stoppedEarly)
        all += QLatin1Char('\n')
            + text("Подбор остановлен по времени (%1 с), раньше, чем задумано: этот компьютер "
                   "считает медленно, и на другом билетов может выйти меньше. Гарантия этих "
                   "билетов проверена.")
                  .arg(kSearchSeconds);
    return all;
}

QString keyProblemText(tickets::KeyProblem problem, int poolSize, int keyCount, int ticketSize)
{
    switch (problem) {
    case tickets::KeyProblem::TooManyKeys:
        return text("Ключевых чисел отмечено %1, а в билете %2: ключевых может быть не больше %3, "
                    "иначе в билете не останется места для остальных. Снимите отметку "
                    "«в каждом билете» с части чисел.")
            .arg(keyCount)
            .arg(plural(static_cast<std::uint64_t>(ticketSize), "число", "числа", "чисел"))
            .arg(ticketSize - 1);
    case tickets::KeyProblem::TooFewOthers:
        return text("Кроме %1 отмечено %2, а в билете после ключевых остаётся %3. Отметьте ещё "
                    "чисел или сделайте часть ключевых обычными.")
            .arg(plural(static_cast<std::uint64_t>(keyCount), "ключевого", "ключевых", "ключевых"),
                plural(static_cast<std::uint64_t>(poolSize - keyCount), "число", "числа", "чисел"),
                plural(
                    static_cast<std::uint64_t>(ticketSize - keyCount), "место", "места", "мест"));
    case tickets::KeyProblem::KeyNotInPool:
    case tickets::KeyProblem::GuaranteeOutOfRange:
        return text("Эту гарантию нельзя дать для %1 ключевых и %2 остальных отмеченных чисел. "
                    "Выберите гарантию из списка.")
            .arg(keyCount)
            .arg(poolSize - keyCount);
    case tickets::KeyProblem::None:
        break;
    }
    return {};
}

QString keyGuaranteeText(int keyCount, tickets::Guarantee rest)
{
    return text("%1 если все ключевые и %2").arg(keyCount + rest.t).arg(rest.p);
}

QString wheelPhaseText(int phase, bool full)
{
    switch (static_cast<tickets::WheelPhase>(phase)) {
    case tickets::WheelPhase::Greedy:
        return full ? text("Составление всех сочетаний…") : text("Подбор билетов: первый набор…");
    case tickets::WheelPhase::Constructing:
        return text("Подбор билетов: наборы из симметрий пула…");
    case tickets::WheelPhase::Shrinking:
        return text("Подбор билетов: сокращение набора…");
    case tickets::WheelPhase::Checking:
        return text("Проверка гарантии по всем сочетаниям…");
    }
    return text("Подбор билетов…");
}

QString guaranteeNotKeptText(tickets::Guarantee guarantee, const std::vector<int> &missed)
{
    QStringList numbers;
    for (const int number : missed)
        numbers << QString::number(number);
    return text("Подобранные билеты не дают гарантию «%1»: ни один не ловит %2 из "
                "чисел %3. Билеты не показаны; попробуйте другую гарантию.")
        .arg(guaranteeText(guarantee))
        .arg(guarantee.t)
        .arg(numbers.join(QLatin1Char(' ')));
}

} // namespace windows

#include "windows/analysis_wording.h"

#include <cmath>

#include "analysis/report.h"
#include "windows/analysis_common.h"

namespace windows {
namespace {

bool isExclusion(forecast::WindowKind kind)
{
    return kind == forecast::WindowKind::Exclusion;
}

/// "попадание", "попадания" or "попаданий" after a whole count.
QString hitsWord(long long count)
{
    const long long tens = count % 100;
    const long long ones = count % 10;
    if (tens >= 11 && tens <= 14)
        return QStringLiteral("попаданий");
    if (ones == 1)
        return QStringLiteral("попадание");
    if (ones >= 2 && ones <= 4)
        return QStringLiteral("попадания");
    return QStringLiteral("попаданий");
}

QString signedDecimal(double value)
{
    QString text = decimalText(std::abs(value));
    if (text == decimalText(0))
        return text;
    return (value > 0 ? QStringLiteral("+") : QStringLiteral("\u2212")) + text;
}

const char *testName()
{
    return "точный биномиальный, двусторонний, уровень 5 %";
}

} // namespace

QString verdictWord(analysis::Verdict verdict, forecast::WindowKind kind)
{
    const bool exclusion = isExclusion(kind);
    switch (verdict) {
    case analysis::Verdict::LikeChance:
        return QStringLiteral("как случайно");
    case analysis::Verdict::AboveChance:
        return exclusion ? QStringLiteral("чаще случайного (хуже)")
                         : QStringLiteral("чаще случайного (лучше)");
    case analysis::Verdict::BelowChance:
        return exclusion ? QStringLiteral("реже случайного (лучше)")
                         : QStringLiteral("реже случайного (хуже)");
    }
    return {};
}

QString verdictSentence(const analysis::HitRate &rate, forecast::WindowKind kind, int tests)
{
    if (rate.trials == 0)
        return QStringLiteral("Сравнивать не с чем.");
    const QString test = QStringLiteral(" (%1, с поправкой Холма на число строк: %2).")
                             .arg(QString::fromUtf8(testName()))
                             .arg(tests);
    const bool exclusion = isExclusion(kind);
    switch (rate.verdict) {
    case analysis::Verdict::LikeChance:
        return (exclusion ? QStringLiteral("Исключённые номера выпадают так же, как случайные: "
                                           "отличие в пределах везения")
                          : QStringLiteral("Прогноз угадывает как случайный выбор: отличие в "
                                           "пределах везения"))
            + test;
    case analysis::Verdict::AboveChance:
        return (exclusion ? QStringLiteral("Исключённые номера выпадают чаще случайных — "
                                           "исключение вредит, и везением это не объяснить")
                          : QStringLiteral("Прогноз угадывает чаще случайного выбора, и везением "
                                           "это не объяснить"))
            + test;
    case analysis::Verdict::BelowChance:
        return (exclusion ? QStringLiteral("Исключённые номера выпадают реже случайных — "
                                           "исключение помогает, и везением это не объяснить")
                          : QStringLiteral("Прогноз угадывает реже случайного выбора, и везением "
                                           "это не объяснить"))
            + test;
    }
    return {};
}

QString drawOrderSentence(bool byDrawNumber, bool reordered)
{
    if (!byDrawNumber)
        return QStringLiteral("Тиражи взяты в порядке строк журнала: не у каждого тиража есть "
                              "номер.");
    if (reordered)
        return QStringLiteral("Тиражи взяты по порядку их номеров: в журнале они стоят не по "
                              "порядку (файл журнала от этого не меняется).");
    return QStringLiteral("Тиражи взяты по порядку их номеров.");
}

QString correctionSentence(const analysis::ForecastCheck &check)
{
    return QStringLiteral("Все строки — позиции (%1) и весь тираж со своим отдельным тестом — "
                          "проверены вместе, с поправкой Холма на их число (%2), так что на "
                          "случайных тиражах «лучше» или «хуже» хотя бы в одной строке выходит не "
                          "чаще чем в 5 % журналов.")
        .arg(check.positions)
        .arg(check.positions + 1);
}

QString pointsText(double share)
{
    return signedDecimal(100 * share) + QStringLiteral(" п. п.");
}

QString intervalSentence()
{
    return QStringLiteral("Интервал отличия — все отличия от случайного, которые тот же тест с той "
                          "же поправкой не отверг бы, поэтому 0 лежит вне интервала ровно тогда, "
                          "когда вывод — «лучше» или «хуже».");
}

QString pointsIntervalText(const analysis::RateInterval &difference)
{
    return QStringLiteral("от %1 до %2 п. п.")
        .arg(signedDecimal(100 * difference.lower), signedDecimal(100 * difference.upper));
}

QString per100DrawsText(const analysis::HitRate &rate, forecast::WindowKind kind)
{
    const double extra = rate.extraHitsPer100Draws();
    const QString what = isExclusion(kind) ? QStringLiteral(" в исключённые") : QString();
    // Whole hits where the difference is large, tenths where it is small.
    const double shown = std::abs(extra) >= 10 ? std::round(std::abs(extra))
                                               : std::round(10 * std::abs(extra)) / 10;
    if (shown == 0)
        return QStringLiteral("примерно столько же попаданий%1, сколько при случайном выборе")
            .arg(what);
    const bool whole = shown == std::floor(shown);
    const QString count = whole ? countText(static_cast<qint64>(shown)) : decimalText(shown);
    // A fraction takes the genitive singular: "0,4 попадания".
    const QString word = whole ? hitsWord(static_cast<long long>(shown)) : hitsWord(2);
    return QStringLiteral("примерно на %1 %2%3 %4, чем при случайном выборе")
        .arg(count, word, what, extra > 0 ? QStringLiteral("больше") : QStringLiteral("меньше"));
}

QString markWord(analysis::NumberMark mark)
{
    switch (mark) {
    case analysis::NumberMark::LikeChance:
        return QStringLiteral("как случайно");
    case analysis::NumberMark::Hot:
        return QStringLiteral("горячий");
    case analysis::NumberMark::Cold:
        return QStringLiteral("холодный");
    }
    return {};
}

QString statisticsFinding(const analysis::NumberStatistics &s)
{
    const bool differ = s.chiSquarePValue < analysis::kSignificanceLevel;
    // "p = 0,259", or "p < 0,001" where the figure is smaller than shown.
    const QString p = pValueText(s.chiSquarePValue);
    const QString test = QStringLiteral("(хи-квадрат %1 при %2 степенях свободы, p %3)")
                             .arg(decimalText(s.chiSquare, 2))
                             .arg(s.degreesOfFreedom)
                             .arg(p.startsWith('<') ? p : QStringLiteral("= ") + p);
    const QString whole = differ
        ? QStringLiteral("Частоты номеров вместе отличаются от равных шансов больше, чем объясняет "
                         "везение %1.")
              .arg(test)
        : QStringLiteral("Частоты номеров вместе не отличаются от равных шансов больше, чем "
                         "объясняет везение %1.")
              .arg(test);
    int hot = 0;
    int cold = 0;
    for (const analysis::NumberFigures &f : s.numbers) {
        hot += f.mark == analysis::NumberMark::Hot ? 1 : 0;
        cold += f.mark == analysis::NumberMark::Cold ? 1 : 0;
    }
    const QString rule = QStringLiteral("Горячим или холодным номер назван, только если его счёт "
                                        "отличается от случайного и после поправки Холма на все "
                                        "%1 номеров")
                             .arg(s.largestNumber);
    const QString marks = hot + cold == 0
        ? QStringLiteral("%1; таких номеров нет.").arg(rule)
        : QStringLiteral("%1: горячих %2, холодных %3.").arg(rule).arg(hot).arg(cold);
    return whole + QLatin1Char(' ') + marks;
}

QString chiSquareNote(const analysis::NumberStatistics &s)
{
    const QString p = pValueText(s.pearsonPValue);
    return QStringLiteral("Этот хи-квадрат умножен на (M − 1) / (M − N) = %1 / %2: в тираже %3 "
                          "разных номеров, поэтому счёт номера колеблется меньше, чем в обычной "
                          "таблице частот, и без поправки критерий замечал бы отличие реже, чем "
                          "следует. Обычный хи-квадрат Пирсона, как его считает электронная "
                          "таблица, — %4 (p %5).")
        .arg(s.largestNumber - 1)
        .arg(s.largestNumber - s.positions)
        .arg(s.positions)
        .arg(decimalText(s.pearsonChiSquare, 2), p.startsWith('<') ? p : QStringLiteral("= ") + p);
}

namespace {

void rateLine(analysis::CsvReport &csv, const QString &caption, const analysis::HitRate &rate,
    forecast::WindowKind kind)
{
    const analysis::RateInterval difference = rate.differenceInterval();
    csv.field(caption)
        .field(rate.trials)
        .field(rate.hits)
        .decimal(100 * rate.rate(), 2)
        .decimal(100 * rate.chance, 2)
        .decimal(100 * rate.difference(), 2)
        .decimal(100 * difference.lower, 2)
        .decimal(100 * difference.upper, 2)
        .decimal(100 * (1 - rate.judgedLevel), 2)
        .decimal(rate.extraHitsPer100Draws(), 2)
        .decimal(rate.expectedHits(), 2)
        .probability(rate.pValue)
        .probability(rate.adjustedPValue)
        .field(verdictWord(rate.verdict, kind))
        .end();
}

} // namespace

std::string forecastCheckCsv(const analysis::ForecastCheck &check)
{
    analysis::CsvReport csv;
    const bool exclusion = isExclusion(check.kind);
    csv.field(exclusion ? "Проверка исключения номеров" : "Проверка прогноза").end();
    csv.field("Тиражей в журнале").field(check.draws).end();
    csv.field("Сравнено тиражей со следующим").field(check.comparisons).end();
    csv.field("Пропущено строк").field(check.skippedRows).end();
    csv.field("Порядок тиражей")
        .field(drawOrderSentence(check.byDrawNumber, check.reordered))
        .end();
    csv.field("Тест").field(testName()).end();
    csv.field("Поправка").field(correctionSentence(check)).end();
    csv.field("Интервал").field(intervalSentence()).end();
    csv.end();
    csv.field("Позиция")
        .field("Попыток")
        .field(exclusion ? "Попаданий в исключённые" : "Попаданий")
        .field("Доля попаданий, %")
        .field("Случайно, %")
        .field("Отличие, п. п.")
        .field("Интервал отличия: от, п. п.")
        .field("до, п. п.")
        .field("Уровень интервала, %")
        .field("Попаданий сверх случайного на 100 тиражей")
        .field("Ожидалось случайно")
        .field("p-значение")
        .field("p-значение с поправкой")
        .field("Вывод")
        .end();
    for (std::size_t p = 0; p < check.byPosition.size(); ++p)
        rateLine(csv, QString::number(p + 1), check.byPosition[p], check.kind);
    rateLine(csv, QStringLiteral("Весь тираж"), check.wholeDraw, check.kind);
    return csv.take();
}

std::string numberStatisticsCsv(const analysis::NumberStatistics &statistics)
{
    analysis::CsvReport csv;
    csv.field("Статистика номеров").end();
    csv.field("Тиражей").field(statistics.draws).end();
    csv.field("Пропущено строк").field(statistics.skippedRows).end();
    csv.field("Порядок тиражей")
        .field(drawOrderSentence(statistics.byDrawNumber, statistics.reordered))
        .end();
    csv.field("Ожидается случайно на номер").decimal(statistics.expected, 2).end();
    csv.field("Последних тиражей").field(statistics.recentUsed).end();
    csv.field("Ожидается случайно за последние").decimal(statistics.expectedRecent, 2).end();
    csv.field("Хи-квадрат").decimal(statistics.chiSquare, 2).end();
    csv.field("Степеней свободы").field(statistics.degreesOfFreedom).end();
    csv.field("p-значение").probability(statistics.chiSquarePValue).end();
    csv.field("Хи-квадрат Пирсона, без поправки").decimal(statistics.pearsonChiSquare, 2).end();
    csv.field("p-значение Пирсона").probability(statistics.pearsonPValue).end();
    csv.field("Поправка хи-квадрат").field(chiSquareNote(statistics)).end();
    csv.field("Вывод").field(statisticsFinding(statistics)).end();
    csv.end();
    csv.field("Номер")
        .field("Выпадал, раз")
        .field("Тиражей с последнего выпадения")
        .field(QStringLiteral("За последние %1 тиражей").arg(statistics.recentUsed))
        .field("p-значение с поправкой")
        .field("Отметка")
        .end();
    for (const analysis::NumberFigures &figures : statistics.numbers) {
        csv.field(figures.number).field(figures.drawn);
        if (figures.drawsSince)
            csv.field(*figures.drawsSince);
        else
            csv.field("не выпадал");
        csv.field(figures.recent)
            .probability(figures.adjustedPValue)
            .field(markWord(figures.mark))
            .end();
    }
    return csv.take();
}

} // namespace windows

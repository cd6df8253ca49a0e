#include "analysis/report.h"

#include "analysis/forecast_check.h"
#include "analysis/number_statistics.h"
#include "journal/safe_save.h"

namespace analysis {
namespace {

/// One CSV line at a time: fields quoted where a spreadsheet needs it.
class Csv
{
public:
    Csv() { m_bytes = "\xEF\xBB\xBF"; }

    Csv &field(std::string_view text)
    {
        if (!m_lineStarted)
            m_lineStarted = true;
        else
            m_bytes += ';';
        if (text.find_first_of(";\"\r\n") == std::string_view::npos) {
            m_bytes += text;
            return *this;
        }
        m_bytes += '"';
        for (const char c : text) {
            if (c == '"')
                m_bytes += '"';
            m_bytes += c;
        }
        m_bytes += '"';
        return *this;
    }
    Csv &field(const QString &text) { return field(text.toUtf8().toStdString()); }
    Csv &field(const char *utf8) { return field(std::string_view(utf8)); }
    Csv &field(std::size_t value) { return field(std::to_string(value)); }
    Csv &field(int value) { return field(std::to_string(value)); }
    /// A number with a decimal comma, as a Russian spreadsheet reads it.
    Csv &decimal(double value, int decimals)
    {
        return field(QString::number(value, 'f', decimals).replace('.', ','));
    }
    Csv &probability(double value)
    {
        return field(QString::number(value, 'g', 4).replace('.', ','));
    }
    void end()
    {
        m_bytes += "\r\n";
        m_lineStarted = false;
    }
    std::string take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
    bool m_lineStarted = false;
};

const char *verdictWord(Verdict verdict, forecast::WindowKind kind)
{
    const bool exclusion = kind == forecast::WindowKind::Exclusion;
    switch (verdict) {
    case Verdict::LikeChance:
        return "как случайно";
    case Verdict::AboveChance:
        return exclusion ? "чаще случайного (хуже)" : "чаще случайного (лучше)";
    case Verdict::BelowChance:
        return exclusion ? "реже случайного (лучше)" : "реже случайного (хуже)";
    }
    return "";
}

void rateLine(Csv &csv, const char *caption, const HitRate &rate, forecast::WindowKind kind)
{
    csv.field(caption)
        .field(rate.trials)
        .field(rate.hits)
        .decimal(100 * rate.rate(), 2)
        .decimal(100 * rate.chance, 2)
        .decimal(rate.expectedHits(), 2)
        .probability(rate.pValue)
        .field(verdictWord(rate.verdict, kind));
    csv.end();
}

} // namespace

std::string forecastCheckCsv(const ForecastCheck &check)
{
    Csv csv;
    const bool exclusion = check.kind == forecast::WindowKind::Exclusion;
    csv.field(exclusion ? "Проверка исключения номеров" : "Проверка прогноза").end();
    csv.field("Тиражей в журнале").field(check.draws).end();
    csv.field("Сравнено тиражей со следующим").field(check.comparisons).end();
    csv.field("Пропущено строк").field(check.skippedRows).end();
    csv.field("Тест").field("точный биномиальный, двусторонний, уровень 5 %").end();
    csv.end();
    csv.field("Позиция")
        .field("Попыток")
        .field(exclusion ? "Попаданий в исключённые" : "Попаданий")
        .field("Доля попаданий, %")
        .field("Случайно, %")
        .field("Ожидалось случайно")
        .field("p-значение")
        .field("Вывод");
    csv.end();
    for (std::size_t p = 0; p < check.byPosition.size(); ++p)
        rateLine(csv, std::to_string(p + 1).c_str(), check.byPosition[p], check.kind);
    rateLine(csv, "Весь тираж", check.wholeDraw, check.kind);
    return csv.take();
}

std::string numberStatisticsCsv(const NumberStatistics &statistics)
{
    Csv csv;
    csv.field("Статистика номеров").end();
    csv.field("Тиражей").field(statistics.draws).end();
    csv.field("Пропущено строк").field(statistics.skippedRows).end();
    csv.field("Ожидается случайно на номер").decimal(statistics.expected, 2).end();
    csv.field("Последних тиражей").field(statistics.recentUsed).end();
    csv.field("Ожидается случайно за последние").decimal(statistics.expectedRecent, 2).end();
    csv.end();
    csv.field("Номер")
        .field("Выпадал, раз")
        .field("Тиражей с последнего выпадения")
        .field(QString::fromUtf8("За последние %1 тиражей").arg(statistics.recentUsed));
    csv.end();
    for (const NumberFigures &figures : statistics.numbers) {
        csv.field(figures.number).field(figures.drawn);
        if (figures.drawsSince)
            csv.field(*figures.drawsSince);
        else
            csv.field("не выпадал");
        csv.field(figures.recent);
        csv.end();
    }
    return csv.take();
}

std::optional<Problem> saveReport(const std::string &bytes, const QString &path)
{
    if (const auto error = journal::saveFileSafely(path, bytes,
            QString::fromUtf8("Не удалось сохранить отчёт в «%1»: %2. Прежний файл, если он был, "
                              "не изменён. Выберите другую папку или имя файла.")))
        return Problem {ProblemKind::SaveFailed, error->message};
    return std::nullopt;
}

} // namespace analysis

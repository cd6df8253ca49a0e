#include "analysis/report.h"

#include "journal/safe_save.h"

namespace analysis {

CsvReport::CsvReport()
    : m_bytes("\xEF\xBB\xBF")
{ }

CsvReport &CsvReport::field(std::string_view utf8)
{
    if (!m_lineStarted)
        m_lineStarted = true;
    else
        m_bytes += ';';
    if (utf8.find_first_of(";\"\r\n") == std::string_view::npos) {
        m_bytes += utf8;
        return *this;
    }
    m_bytes += '"';
    for (const char c : utf8) {
        if (c == '"')
            m_bytes += '"';
        m_bytes += c;
    }
    m_bytes += '"';
    return *this;
}

CsvReport &CsvReport::field(const QString &text)
{
    return field(std::string_view(text.toUtf8().toStdString()));
}

CsvReport &CsvReport::decimal(double value, int decimals)
{
    return field(QString::number(value, 'f', decimals).replace('.', ','));
}

CsvReport &CsvReport::probability(double value)
{
    return field(QString::number(value, 'g', 4).replace('.', ','));
}

CsvReport &CsvReport::end()
{
    m_bytes += "\r\n";
    m_lineStarted = false;
    return *this;
}

std::optional<Problem> saveReport(const std::string &bytes, const QString &path)
{
    // The file layer words the reason; the window words the rest.
    if (const auto error = journal::saveFileSafely(path, bytes, QStringLiteral("%2")))
        return Problem::saveFailed(path.toStdString(), error->message.toStdString());
    return std::nullopt;
}

} // namespace analysis

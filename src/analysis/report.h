#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/problem.h"

namespace analysis {

/// A report as a spreadsheet in a Russian locale opens it, one line at a
/// time: UTF-8 with a BOM, ";" between fields, CR LF after every line, fields
/// quoted where needed (RFC 4180), decimal commas. The words are the caller's.
class CsvReport
{
public:
    CsvReport();

    CsvReport &field(std::string_view utf8);
    CsvReport &field(const QString &text);
    CsvReport &field(const char *utf8) { return field(std::string_view(utf8)); }
    CsvReport &field(std::size_t value) { return field(std::to_string(value)); }
    CsvReport &field(int value) { return field(std::to_string(value)); }
    /// A number with `decimals` places and a decimal comma: "16,67".
    CsvReport &decimal(double value, int decimals);
    /// A p-value to four significant places: "0,01235", "1".
    CsvReport &probability(double value);
    /// Ends the line (an empty line when no field was given).
    CsvReport &end();

    std::string take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
    bool m_lineStarted = false;
};

/// Writes a report by the program's one safe save: on failure the old file
/// stays as it was and the problem says why.
std::optional<Problem> saveReport(const std::string &bytes, const QString &path);

} // namespace analysis

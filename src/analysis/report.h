#pragma once

#include <QString>

#include <optional>
#include <string>

#include "analysis/problem.h"

namespace analysis {

struct ForecastCheck;
struct NumberStatistics;

/// Reports are CSV as a spreadsheet in a Russian locale opens it: UTF-8 with
/// a BOM, ";" between fields, CR LF after every line, fields quoted where
/// needed (RFC 4180), decimal commas, Russian column captions.
std::string forecastCheckCsv(const ForecastCheck &check);
std::string numberStatisticsCsv(const NumberStatistics &statistics);

/// Writes a report by the program's one safe save: on failure the old file
/// stays as it was and the problem says why.
std::optional<Problem> saveReport(const std::string &bytes, const QString &path);

} // namespace analysis

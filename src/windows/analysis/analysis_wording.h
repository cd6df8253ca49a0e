#pragma once

#include <QString>

#include <string>

#include "analysis/forecast_check.h"
#include "analysis/number_statistics.h"

namespace windows {

/// The words of the forecast check and the number statistics, shared by
/// their windows and their reports.

/// The verdict of a row: "как случайно", or which way and whether that is
/// good ("чаще случайного (лучше)"); in an exclusion window fewer hits are
/// the good outcome.
QString verdictWord(analysis::Verdict verdict, forecast::WindowKind kind);

/// A plain sentence on a rate and the test behind it, judged together with
/// `tests` rates in all (Holm).
QString verdictSentence(const analysis::HitRate &rate, forecast::WindowKind kind, int tests);

/// In which order the draws were taken: by their draw numbers, or by the
/// journal's rows where some draw has none.
QString drawOrderSentence(bool byDrawNumber, bool reordered);

/// What the check's correction means, in one sentence.
QString correctionSentence(const analysis::ForecastCheck &check);

/// A difference in percentage points with its sign: "+5,0 п. п.".
QString pointsText(double share);
/// What the interval of a row means, in one sentence.
QString intervalSentence();
/// The interval of a difference: "от −1,2 до +11,3 п. п.".
QString pointsIntervalText(const analysis::RateInterval &difference);
/// What a rate means per 100 draws: "примерно на 1 попадание больше, чем
/// при случайном выборе".
QString per100DrawsText(const analysis::HitRate &rate, forecast::WindowKind kind);

/// "горячий", "холодный" or "как случайно".
QString markWord(analysis::NumberMark mark);
/// What the chi-square test and the marks found, in plain sentences.
QString statisticsFinding(const analysis::NumberStatistics &statistics);
/// Why the chi-square shown is scaled, with Pearson's plain one beside it.
QString chiSquareNote(const analysis::NumberStatistics &statistics);

/// The reports, as CSV a Russian spreadsheet opens (see analysis::CsvReport).
std::string forecastCheckCsv(const analysis::ForecastCheck &check);
std::string numberStatisticsCsv(const analysis::NumberStatistics &statistics);

} // namespace windows

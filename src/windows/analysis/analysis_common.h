#pragma once

#include <QString>

#include <string>

class QTableView;
class QWidget;

namespace analysis {
struct Problem;
}

namespace windows {

class JournalWindow;

/// What the analysis windows of a lottery window have in common: how they
/// speak of figures, of problems and of the reports they save.

/// What went wrong, in words a user can act on: the one place where the
/// analysis's problems are worded.
QString problemText(const analysis::Problem &problem);

/// Tells the user why nothing was done, in a message box over `parent`;
/// `details`, if any, behind the box's details button.
void showProblem(
    QWidget *parent, const analysis::Problem &problem, const QString &details = QString());

/// Asks for a CSV file name (offering `suggestedName` in the current folder)
/// and writes `bytes` there; a failed write is told, the old file kept.
/// Returns the path written, or an empty text when nothing was written.
QString saveReportAs(QWidget *parent, const QString &suggestedName, const std::string &bytes);

/// Rows as high as their text: a table of figures reads best when it fits on screen.
void compactRows(QTableView *table);

/// The lottery window's caption, as its analysis windows name it.
QString lotteryCaption(const JournalWindow &window);

/// A count as a Russian reader writes it: "800 000" (a no-break space
/// between the thousands).
QString countText(qint64 count);

/// A step of a chart's value axis: whole numbers as counts, others with one
/// decimal ("12,5").
QString axisText(double value);

/// A share as a Russian percentage with one decimal: "12,5 %".
QString percentText(double share);

/// A p-value as a reader compares it with 0,05: "0,034", "< 0,001".
QString pValueText(double pValue);

/// A figure with a decimal comma and thousands apart: "16,7", "2 777,8".
QString decimalText(double value, int decimals = 1);

} // namespace windows

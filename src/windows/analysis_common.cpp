#include "windows/analysis_common.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QTableView>

#include "analysis/problem.h"
#include "analysis/report.h"
#include "components/form.h"
#include "components/text_codec.h"
#include "forecast/lottery_catalogue.h"
#include "journal/journal_csv.h"
#include "journal/journal_xlsx.h"
#include "windows/lottery_window.h"

namespace windows {
namespace {

QLocale russian()
{
    QLocale locale(QLocale::Russian, QLocale::Russia);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

void showProblem(QWidget *parent, const analysis::Problem &problem, const QString &details)
{
    QMessageBox box(QMessageBox::Warning, parent ? parent->window()->windowTitle() : QString(),
        problem.message, QMessageBox::Ok, parent);
    box.setDetailedText(details);
    box.exec();
}

QString saveReportAs(QWidget *parent, const QString &suggestedName, const std::string &bytes)
{
    const QString xlsx = QStringLiteral("Книга Excel (*.xlsx)");
    QFileDialog dialog(parent, QStringLiteral("Сохранить отчёт"), QDir::currentPath(),
        QStringLiteral("Отчёт CSV (*.csv);;%1;;Все файлы (*)").arg(xlsx));
    // Like the journal's: the desktop's own dialog where it has one, else Qt's.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setWindowModality(Qt::WindowModal);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &filter) {
        const QString suffix = filter == xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv");
        dialog.setDefaultSuffix(suffix);
        dialog.selectFile(QFileInfo(suggestedName).completeBaseName() + '.' + suffix);
    });
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().first();
    // The same table as a workbook, when that was chosen.
    if (path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        if (const auto error = journal::saveTableXlsx(
                journal::csvTable(bytes), QFileInfo(suggestedName).completeBaseName(), path)) {
            showProblem(
                parent, analysis::Problem {analysis::ProblemKind::SaveFailed, error->message});
            return {};
        }
        return path;
    }
    if (const auto problem = analysis::saveReport(bytes, path)) {
        showProblem(parent, *problem);
        return {};
    }
    return path;
}

void compactRows(QTableView *table)
{
    constexpr int kPadding = 6;
    table->verticalHeader()->setMinimumSectionSize(0);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + kPadding);
}

QString lotteryCaption(const LotteryWindow &window)
{
    return components::fromWin1251(window.spec().caption);
}

QString percentText(double share)
{
    return russian().toString(100 * share, 'f', 1) + QStringLiteral(" %");
}

QString pValueText(double pValue)
{
    if (pValue < 0.001)
        return QStringLiteral("< ") + russian().toString(0.001, 'f', 3);
    return russian().toString(pValue, 'f', 3);
}

QString decimalText(double value, int decimals)
{
    return russian().toString(value, 'f', decimals);
}

} // namespace windows

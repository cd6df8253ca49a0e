#include "windows/analysis_common.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QTableView>

#include "analysis/problem.h"
#include "analysis/report.h"
#include "components/file_type_names.h"
#include "components/form.h"
#include "components/text_codec.h"
#include "forecast/lottery_catalogue.h"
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
    QFileDialog dialog(parent, QStringLiteral("Сохранить отчёт"), QDir::currentPath(),
        QStringLiteral("Отчёт CSV (*.csv);;Все файлы (*)"));
    // Like the journal's: the desktop's own dialog where it has one, else Qt's.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setWindowModality(Qt::WindowModal);
    components::nameFileTypesByExtension(dialog);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().first();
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

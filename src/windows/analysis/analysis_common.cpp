#include "windows/analysis_common.h"

#include <QDir>
#include <QFileDevice>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QTableView>

#include <cmath>

#include "analysis/problem.h"
#include "analysis/report.h"
#include "components/file_type_names.h"
#include "components/form.h"
#include "components/text_codec.h"
#include "components/user_settings.h"
#include "forecast/lottery_catalogue.h"
#include "journal/journal_csv.h"
#include "journal/journal_xlsx.h"
#include "windows/journal_window.h"

namespace windows {
namespace {

// Thousands apart by a no-break space ("800 000"), a decimal comma: as a
// Russian reader writes figures, whatever the system's own locale.
const QLocale &russian()
{
    static const QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}

} // namespace

QString problemText(const analysis::Problem &problem)
{
    switch (problem.kind) {
    case analysis::ProblemKind::OtherWindowColumns: {
        if (problem.count == 0)
            return QStringLiteral("В журнале нет столбцов: он загружен из пустого или "
                                  "нечитаемого файла. Откройте журнал этого окна или добавьте "
                                  "тиражи заново.");
        const std::uint64_t positions = problem.count - 1;
        const QString hint = positions == 5 || positions == 6
            ? QStringLiteral("Откройте его в окне лотереи с %1 номерами.").arg(positions)
            : QStringLiteral("Откройте журнал, сохранённый в этом окне.");
        return QStringLiteral("Журнал не от этого окна: столбцов в нём %1, а в журнале окна с %2 "
                              "номерами — %3. %4")
            .arg(countText(qint64(problem.count)))
            .arg(problem.limit - 1)
            .arg(problem.limit)
            .arg(hint);
    }
    case analysis::ProblemKind::NoDraws:
        if (problem.limit <= 1)
            return QStringLiteral("В журнале нет ни одного тиража: строки групп и сразу за ней "
                                  "строки номеров, как их добавляет кнопка «Добавить». Добавьте "
                                  "тиражи или импортируйте архив тиражей.");
        return QStringLiteral("Для проверки нужны хотя бы %1 тиража, а в журнале %2. Тираж в "
                              "журнале — это строка групп и сразу за ней строка номеров, как их "
                              "добавляет кнопка «Добавить». Добавьте тиражи или импортируйте "
                              "архив тиражей.")
            .arg(countText(qint64(problem.limit)), countText(qint64(problem.count)));
    case analysis::ProblemKind::SaveFailed:
        return QStringLiteral("Не удалось сохранить отчёт в «%1»: %2. Прежний файл, если он был, "
                              "не изменён. Выберите другую папку или имя файла, проверьте место "
                              "на диске.")
            .arg(QString::fromStdString(problem.detail), QString::fromStdString(problem.reason));
    }
    return QStringLiteral("Не удалось выполнить действие.");
}

void showProblem(QWidget *parent, const analysis::Problem &problem, const QString &details)
{
    QMessageBox box(QMessageBox::Warning, parent ? parent->window()->windowTitle() : QString(),
        problemText(problem), QMessageBox::Ok, parent);
    box.setDetailedText(details);
    box.exec();
}

QString saveReportAs(QWidget *parent, const QString &suggestedName, const std::string &bytes)
{
    const QString xlsx = QStringLiteral("Книга Excel (*.xlsx)");
    QFileDialog dialog(parent, QStringLiteral("Сохранить отчёт"),
        components::lastFolder(components::FileKind::Report, QDir::currentPath()),
        QStringLiteral("Отчёт CSV (*.csv);;%1;;Все файлы (*)").arg(xlsx));
    // Like the journal's: the desktop's own dialog where it has one, else Qt's.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setWindowModality(Qt::WindowModal);
    components::nameFileTypesByExtension(dialog);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &filter) {
        const QString suffix = filter == xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv");
        dialog.setDefaultSuffix(suffix);
        dialog.selectFile(QFileInfo(suggestedName).completeBaseName() + '.' + suffix);
    });
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().first();
    components::rememberFolder(components::FileKind::Report, path);
    // The same table as a workbook, when that was chosen; saved as the CSV is.
    std::string written = bytes;
    if (path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        QString why;
        auto book = journal::tableXlsxBytes(
            journal::csvTable(bytes), QFileInfo(suggestedName).completeBaseName(), &why);
        if (!book) {
            showProblem(
                parent, analysis::Problem::saveFailed(path.toStdString(), why.toStdString()));
            return {};
        }
        written = std::move(*book);
    }
    if (const auto problem = analysis::saveReport(written, path)) {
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

QString lotteryCaption(const JournalWindow &window)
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

QString countText(qint64 count)
{
    return russian().toString(count);
}

QString axisText(double value)
{
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return countText(static_cast<qint64>(value));
    return decimalText(value);
}

QString decimalText(double value, int decimals)
{
    return russian().toString(value, 'f', decimals);
}

} // namespace windows

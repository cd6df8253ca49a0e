#include "windows/draw_import_wording.h"

#include <QLocale>
#include <QMessageBox>

#include "analysis/draw_archive.h"
#include "components/text_codec.h"

namespace windows {
namespace {

using analysis::ArchiveFault;
using analysis::SkipReason;

/// Bytes of the archive, decoded as its file was.
QString archiveText(const analysis::ArchiveReading &reading, std::string_view bytes)
{
    if (reading.encoding == analysis::Encoding::Windows1251)
        return components::fromWin1251(bytes);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString cutText(const analysis::ArchiveReading &reading, std::string_view bytes, bool cut)
{
    QString text = archiveText(reading, bytes);
    if (cut)
        text += QStringLiteral("…");
    return text;
}

QString expectedLineHint(const analysis::ArchiveReading &reading)
{
    return QStringLiteral(
        "Каждая строка архива — один тираж: номер тиража, при желании дата, затем %1 "
        "чисел от 1 до %2 через запятую, точку с запятой, табуляцию или пробел.")
        .arg(reading.positions)
        .arg(reading.largestNumber);
}

QString numbersText(const int *numbers, std::size_t count)
{
    QStringList texts;
    for (std::size_t p = 0; p < count; ++p)
        texts << QString::number(numbers[p]);
    return texts.join(QLatin1Char(' '));
}

} // namespace

QString writtenText(const analysis::WrittenNumber &number)
{
    const std::string_view text = number.text();
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString countText(std::size_t count)
{
    return QLocale(QLocale::Russian, QLocale::Russia).toString(static_cast<qulonglong>(count));
}

namespace {

// What kept the file itself from being read.
QString fileFaultText(const analysis::ArchiveProblem &problem, const QString &path)
{
    switch (problem.fault) {
    case ArchiveFault::Folder:
        return QStringLiteral("«%1» — папка, а не файл. Выберите файл архива тиражей.").arg(path);
    case ArchiveFault::NotAFile:
        return QStringLiteral("«%1» — не обычный файл, а канал или устройство. Выберите файл "
                              "архива тиражей.")
            .arg(path);
    case ArchiveFault::CannotOpen:
        return QStringLiteral("Не удалось открыть файл «%1»: %2. Проверьте, что файл существует "
                              "и доступен для чтения.")
            .arg(path, problem.systemError);
    case ArchiveFault::CannotRead:
        return QStringLiteral("Не удалось прочитать файл «%1»: %2.").arg(path, problem.systemError);
    default:
        return {};
    }
}

} // namespace

QString archiveProblemText(const analysis::ArchiveReading &reading, const QString &path)
{
    if (!reading.problem)
        return {};
    const analysis::ArchiveProblem &problem = *reading.problem;
    switch (problem.fault) {
    case ArchiveFault::Folder:
    case ArchiveFault::NotAFile:
    case ArchiveFault::CannotOpen:
    case ArchiveFault::CannotRead:
        return fileFaultText(problem, path);
    case ArchiveFault::TooManyBytes:
        return QStringLiteral("Файл слишком велик для архива тиражей (больше %1 МБ). Разделите "
                              "его на части и импортируйте их по очереди.")
            .arg(countText(problem.limit / (std::uint64_t {1024} * 1024)));
    case ArchiveFault::TooManyDraws:
        return (problem.count > 0
                       ? QStringLiteral("В архиве %1 тиражей").arg(countText(problem.count))
                       : QStringLiteral("В архиве больше %1 тиражей").arg(countText(problem.limit)))
            + QStringLiteral(", а за один раз можно импортировать не больше %1. Разделите файл "
                             "на части и импортируйте их по очереди.")
                  .arg(countText(problem.limit));
    case ArchiveFault::Utf16:
        return QStringLiteral("Файл записан в кодировке UTF-16, её программа не читает. "
                              "Сохраните его как текст в UTF-8 или Windows-1251 (в Excel: «CSV "
                              "(разделители — запятые)» или «CSV UTF-8») и выберите снова.");
    case ArchiveFault::Workbook:
        return QStringLiteral("Это не текстовый файл, а книга Excel или архив. Откройте его в "
                              "своей программе, сохраните как CSV или текст и выберите этот файл.");
    case ArchiveFault::Binary:
        return QStringLiteral("Файл не похож на текст: в нём двоичные данные. Выберите текстовый "
                              "файл или CSV, в котором каждая строка — один тираж.");
    case ArchiveFault::Empty:
        return QStringLiteral(
            "Файл пуст: в нём нет ни одного тиража. Выберите файл архива тиражей.");
    case ArchiveFault::NoDrawLine:
        return QStringLiteral("В файле нет ни одной строки с тиражом. ")
            + expectedLineHint(reading);
    case ArchiveFault::OtherLottery:
        return QStringLiteral("В строках файла по %1 чисел, а в этом окне номеров %2: похоже, это "
                              "архив другой лотереи. Откройте окно лотереи с %1 номерами и "
                              "импортируйте архив в нём.")
            .arg(problem.count)
            .arg(problem.limit);
    }
    return {};
}

QString pastedProblemText(const analysis::ArchiveReading &reading)
{
    if (!reading.problem)
        return {};
    const analysis::ArchiveProblem &problem = *reading.problem;
    switch (problem.fault) {
    case ArchiveFault::Empty:
        return QStringLiteral("В буфере обмена нет текста. Выделите на странице результатов "
                              "лотереи таблицу тиражей, скопируйте её (Ctrl+C) и вставьте снова.");
    case ArchiveFault::NoDrawLine:
        return QStringLiteral("В скопированном тексте нет ни одной строки с тиражом: нужны номер "
                              "тиража и %1 разных чисел от 1 до %2. Скопируйте таблицу тиражей "
                              "целиком, со строкой заголовков или без неё.")
            .arg(reading.positions)
            .arg(reading.largestNumber);
    case ArchiveFault::OtherLottery:
        return QStringLiteral("В скопированных строках по %1 чисел, а в этом окне номеров %2: "
                              "похоже, это тиражи другой лотереи. Откройте окно лотереи с %1 "
                              "номерами и вставьте их в нём.")
            .arg(problem.count)
            .arg(problem.limit);
    case ArchiveFault::TooManyBytes:
    case ArchiveFault::TooManyDraws:
        return QStringLiteral("Скопировано слишком много: за один раз можно вставить не больше "
                              "%1 тиражей. Сохраните таблицу в файл и импортируйте его.")
            .arg(countText(analysis::kMaxArchiveDraws));
    default:
        return archiveProblemText(reading, QString());
    }
}

void showArchiveProblem(QWidget *parent, const analysis::ArchiveReading &reading,
    const QString &path, const QString &details)
{
    QMessageBox box(QMessageBox::Warning, parent ? parent->window()->windowTitle() : QString(),
        path.isEmpty() ? pastedProblemText(reading) : archiveProblemText(reading, path),
        QMessageBox::Ok, parent);
    box.setDetailedText(details);
    box.exec();
}

QString skipReasonText(const analysis::ArchiveReading &reading, const analysis::SkippedLine &line)
{
    const QString field = cutText(reading, line.field, line.fieldCut);
    switch (line.reason) {
    case SkipReason::WrongCount:
        return QStringLiteral("чисел %1, а нужно %2").arg(line.count).arg(reading.positions);
    case SkipReason::OutOfRange:
        return QStringLiteral("число %1 вне 1–%2").arg(field).arg(reading.largestNumber);
    case SkipReason::Repeated:
        return QStringLiteral("число %1 повторяется").arg(line.count);
    case SkipReason::NotANumber:
        return QStringLiteral("«%1» — не число").arg(field);
    case SkipReason::NotADrawNumber:
        return QStringLiteral("номер тиража «%1» — не число").arg(field);
    case SkipReason::RepeatedDraw:
        return QStringLiteral("тираж %1 уже есть в строке %2").arg(field).arg(line.count);
    }
    return {};
}

QString skippedLineText(const analysis::ArchiveReading &reading, std::size_t index)
{
    const analysis::SkippedLine &line = reading.skipped[index];
    return cutText(reading, line.text, line.textCut);
}

QString drawNumbersText(const analysis::ArchiveReading &reading, const analysis::ArchiveDraw &draw)
{
    QString text;
    for (std::size_t p = 0; p < static_cast<std::size_t>(reading.positions); ++p) {
        if (p > 0)
            text += QLatin1Char(' ');
        text += writtenText(draw.numberText(p));
    }
    return text;
}

QString conflictArchiveText(
    const analysis::ArchiveReading &reading, const analysis::DrawConflict &conflict)
{
    const analysis::ArchiveDraw &draw = reading.draws[conflict.draw];
    return QStringLiteral("строка %1: %2").arg(draw.line).arg(drawNumbersText(reading, draw));
}

QString conflictJournalText(
    const analysis::ArchiveReading &reading, const analysis::DrawConflict &conflict)
{
    return QStringLiteral("строки %1–%2: %3")
        .arg(conflict.journalRow + 1)
        .arg(conflict.journalRow + 2)
        .arg(numbersText(
            conflict.journalNumbers.data(), static_cast<std::size_t>(reading.positions)));
}

QString drawStatusText(analysis::DrawStatus status)
{
    switch (status) {
    case analysis::DrawStatus::New:
        return QStringLiteral("новый");
    case analysis::DrawStatus::InJournal:
        return QStringLiteral("уже в журнале");
    case analysis::DrawStatus::Conflict:
        return QStringLiteral("расходится с журналом");
    }
    return {};
}

QString importSummaryText(const analysis::ArchiveReading &reading,
    const analysis::ArchiveComparison &comparison, const QString &fileName)
{
    static const char *const encodings[] = {"UTF-8", "UTF-8 с BOM", "Windows-1251"};
    QString text = fileName.isEmpty()
        ? QStringLiteral("Текст из буфера обмена: строк %1.\n").arg(countText(reading.lines))
        : QStringLiteral("Файл «%1» (%2): строк %3.\n")
              .arg(fileName, QString::fromUtf8(encodings[static_cast<int>(reading.encoding)]),
                  countText(reading.lines));
    text += QStringLiteral("Прочитано тиражей: %1, с № %2 по № %3.\n")
                .arg(countText(reading.draws.size()),
                    writtenText(reading.draws.front().drawNumberText()),
                    writtenText(reading.draws.back().drawNumberText()));
    if (comparison.newDraws == 0)
        text += QStringLiteral("Новых тиражей нет: в журнал ничего не будет добавлено.\n");
    else
        text += QStringLiteral("Новых тиражей: %1. В журнал будет добавлено строк: %2, по две "
                               "на тираж, от старого к новому.\n")
                    .arg(countText(comparison.newDraws), countText(2 * comparison.newDraws));
    if (comparison.inJournal > 0)
        text += QStringLiteral("Уже в журнале: %1 (не будут добавлены).\n")
                    .arg(countText(comparison.inJournal));
    if (!comparison.conflicts.empty())
        text += QStringLiteral("Расходятся с журналом: %1 — в журнале у этих тиражей другие "
                               "числа; они не будут добавлены.\n")
                    .arg(countText(comparison.conflicts.size()));
    if (reading.headerLines > 0)
        text += QStringLiteral("Строк заголовка: %1.\n").arg(countText(reading.headerLines));
    text += reading.skippedLines == 0
        ? QStringLiteral("Пропущенных строк нет.")
        : QStringLiteral("Пропущено строк: %1 (они не будут добавлены).")
              .arg(countText(reading.skippedLines));
    if (reading.skipped.size() < reading.skippedLines)
        text += QStringLiteral(" В списке первые %1.").arg(countText(reading.skipped.size()));
    return text;
}

} // namespace windows

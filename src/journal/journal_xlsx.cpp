#include "journal/journal_xlsx.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <span>

#include "journal/win1251.h"

namespace journal {
namespace {

// Excel's width unit is the width of a digit; a little more than the text
// keeps it clear of the next cell. Below 8.43 Excel's own default stands.
constexpr double DefaultWidth = 8.43;
constexpr double MaxWidth = 255;
// A cell of Excel holds at most this many characters.
constexpr std::size_t MaxCellCharacters = 32767;
// General shows whole numbers of more digits in exponent form.
constexpr int GeneralDigits = 11;
constexpr int MaxDigits = 15;

std::size_t utf8Characters(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(),
        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text cut to what a cell holds, at a character's start.
std::string_view cellText(std::string_view text)
{
    if (text.size() <= MaxCellCharacters)
        return text;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80
            && characters++ == MaxCellCharacters)
            return text.substr(0, i);
    return text;
}

QString tooLarge(std::size_t rows, std::size_t columns)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    if (rows > XlsxMaxRows)
        return QStringLiteral("на листе Excel помещается не больше %1 строк, а их %2")
            .arg(russian.toString(qulonglong(XlsxMaxRows)), russian.toString(qulonglong(rows)));
    return QStringLiteral("на листе Excel помещается не больше %1 столбцов, а их %2")
        .arg(russian.toString(qulonglong(XlsxMaxColumns)), russian.toString(qulonglong(columns)));
}

// One sheet written row after row, in libxlsxwriter's constant-memory mode,
// into a private folder; its bytes are read back when it is done, so that
// the target is written only by the safe save.
class Workbook
{
public:
    Workbook(const QString &sheetName, std::size_t columns)
        : m_widths(columns, 0)
    {
        if (!m_folder.isValid())
            return;
        m_path = m_folder.filePath(QStringLiteral("book.xlsx"));
        // The library opens the book by a UTF-8 name and its own temporary
        // files by the system's 8-bit name of the folder.
        m_tmpdir = QFile::encodeName(m_folder.path());
        lxw_workbook_options options {};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = m_tmpdir.data();
        m_book = workbook_new_opt(m_path.toUtf8().constData(), &options);
        if (m_book == nullptr)
            return;
        m_sheet = workbook_add_worksheet(m_book, xlsxSheetName(sheetName).toUtf8().constData());
        m_bold = workbook_add_format(m_book);
        if (m_bold != nullptr)
            format_set_bold(m_bold);
        if (m_sheet != nullptr)
            worksheet_freeze_panes(m_sheet, 1, 0);
    }

    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    ~Workbook()
    {
        if (m_book != nullptr)
            lxw_workbook_free(m_book);
    }

    bool ok() const { return m_sheet != nullptr && m_bold != nullptr && m_error == LXW_NO_ERROR; }

    /// Row 0 is the header: bold, every caption text.
    void addRow(std::size_t row, std::span<const std::string_view> cells)
    {
        const auto r = static_cast<lxw_row_t>(row);
        for (std::size_t c = 0; c < cells.size() && m_error == LXW_NO_ERROR; ++c) {
            const std::string_view text = cellText(cells[c]);
            if (text.empty())
                continue;
            const auto column = static_cast<lxw_col_t>(c);
            m_widths[c] = std::max(m_widths[c], utf8Characters(text));
            const std::optional<XlsxNumber> number = row > 0 ? xlsxNumber(text) : std::nullopt;
            if (number) {
                m_error = worksheet_write_number(
                    m_sheet, r, column, number->value, numberFormat(*number));
                continue;
            }
            m_text.assign(text);
            m_error = worksheet_write_string(
                m_sheet, r, column, m_text.c_str(), row == 0 ? m_bold : nullptr);
        }
    }

    std::optional<std::string> finish(QString *error)
    {
        for (std::size_t c = 0; c < m_widths.size() && m_error == LXW_NO_ERROR; ++c) {
            const double width = std::min(MaxWidth, static_cast<double>(m_widths[c]) + 1.5);
            if (width > DefaultWidth)
                m_error = worksheet_set_column(
                    m_sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
        }
        const lxw_error closed = workbook_close(m_book);
        m_book = nullptr;
        if (m_error == LXW_NO_ERROR)
            m_error = closed;
        QFile file(m_path);
        if (m_error != LXW_NO_ERROR || !file.open(QIODevice::ReadOnly)) {
            if (error != nullptr)
                *error = QStringLiteral("не удалось составить книгу Excel (%1)")
                             .arg(QString::fromUtf8(lxw_strerror(m_error)));
            return std::nullopt;
        }
        const QByteArray bytes = file.readAll();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }

private:
    lxw_format *numberFormat(const XlsxNumber &number)
    {
        if (number.decimals == 0 && std::abs(number.value) < 1e11)
            return nullptr;
        lxw_format *&format = m_numberFormats[static_cast<std::size_t>(number.decimals)];
        if (format == nullptr) {
            format = workbook_add_format(m_book);
            const std::string pattern = number.decimals == 0
                ? std::string("0")
                : "0." + std::string(static_cast<std::size_t>(number.decimals), '0');
            format_set_num_format(format, pattern.c_str());
        }
        return format;
    }

    QTemporaryDir m_folder;
    QString m_path;
    QByteArray m_tmpdir;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    std::array<lxw_format *, MaxDigits + 1> m_numberFormats {};
    std::vector<std::size_t> m_widths;
    std::string m_text;
    lxw_error m_error = LXW_NO_ERROR;
};

const QString SaveFailure = QStringLiteral("Не удалось сохранить таблицу в файл «%1»: %2.");

std::optional<FileError> failure(const QString &path, const QString &reason)
{
    return FileError {SaveFailure.arg(path, reason)};
}

void appendUtf8(std::string &out, std::string_view win1251)
{
    for (const char c : win1251) {
        const auto byte = static_cast<unsigned char>(c);
        const unsigned code = byte < 0x80 ? byte : Win1251HighHalf[byte - 0x80];
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
}

// Windows-1251 cells as UTF-8 views into one buffer, reused row after row.
class Utf8Row
{
public:
    explicit Utf8Row(std::size_t columns)
        : m_ends(columns)
        , m_views(columns)
    { }

    std::span<const std::string_view> convert(std::span<const std::string_view> cells)
    {
        m_bytes.clear();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            appendUtf8(m_bytes, cells[c]);
            m_ends[c] = m_bytes.size();
        }
        std::size_t from = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            m_views[c] = std::string_view(m_bytes).substr(from, m_ends[c] - from);
            from = m_ends[c];
        }
        return {m_views.data(), cells.size()};
    }

private:
    std::string m_bytes;
    std::vector<std::size_t> m_ends;
    std::vector<std::string_view> m_views;
};

} // namespace

QString xlsxSheetName(const QString &name)
{
    constexpr qsizetype MaxLength = 31;
    QString sheet = name;
    for (QChar &c : sheet)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char(' ');
    while (sheet.startsWith(QLatin1Char('\'')))
        sheet.remove(0, 1);
    if (sheet.size() > MaxLength)
        sheet.truncate(sheet.at(MaxLength - 1).isHighSurrogate() ? MaxLength - 1 : MaxLength);
    while (sheet.endsWith(QLatin1Char('\'')))
        sheet.chop(1);
    if (sheet.trimmed().isEmpty())
        return QStringLiteral("Лист1");
    return sheet;
}

std::optional<XlsxNumber> xlsxNumber(std::string_view utf8)
{
    std::string_view digits = utf8;
    if (!digits.empty() && digits.front() == '-')
        digits.remove_prefix(1);
    const std::size_t comma = digits.find(',');
    const std::string_view whole = digits.substr(0, comma);
    const std::string_view fraction
        = comma == std::string_view::npos ? std::string_view() : digits.substr(comma + 1);
    const auto allDigits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || !allDigits(whole) || !allDigits(fraction)
        || (comma != std::string_view::npos && fraction.empty())
        || (whole.size() > 1 && whole.front() == '0') || whole.size() + fraction.size() > MaxDigits
        || (utf8.front() == '-' && whole == "0"
            && fraction.find_first_not_of('0') == std::string_view::npos))
        return std::nullopt;
    std::string text(utf8);
    if (comma != std::string_view::npos)
        text[text.size() - fraction.size() - 1] = '.';
    XlsxNumber number;
    number.decimals = static_cast<int>(fraction.size());
    std::from_chars(text.data(), text.data() + text.size(), number.value);
    return number;
}

namespace {

using RowReader = std::function<std::span<const std::string_view>(std::size_t row)>;

// Rows 0 (the header) to `rows` - 1 as a workbook's bytes.
std::optional<std::string> workbookBytes(const QString &sheetName, std::size_t rows,
    std::size_t columns, const RowReader &read, const RowProgress &progress, QString *error,
    bool *stopped)
{
    if (rows > XlsxMaxRows || columns > XlsxMaxColumns) {
        if (error != nullptr)
            *error = tooLarge(rows, columns);
        return std::nullopt;
    }
    Workbook book(sheetName, columns);
    for (std::size_t row = 0; row < rows && book.ok(); ++row) {
        if (progress && row % RowProgressStride == 1 && !progress(row - 1, rows - 1)) {
            *stopped = true;
            return std::nullopt;
        }
        book.addRow(row, read(row));
    }
    return book.finish(error);
}

} // namespace

std::optional<std::string> tableXlsxBytes(
    const std::vector<std::vector<std::string>> &table, const QString &sheetName, QString *error)
{
    std::size_t columns = 0;
    for (const std::vector<std::string> &row : table)
        columns = std::max(columns, row.size());
    std::vector<std::string_view> cells;
    bool stopped = false;
    return workbookBytes(
        sheetName, table.size(), columns,
        [&](std::size_t row) {
            cells.assign(table[row].begin(), table[row].end());
            return std::span<const std::string_view>(cells);
        },
        {}, error, &stopped);
}

std::optional<FileError> saveTableXlsx(const std::vector<std::vector<std::string>> &table,
    const QString &sheetName, const QString &path)
{
    QString reason;
    const std::optional<std::string> bytes = tableXlsxBytes(table, sheetName, &reason);
    if (!bytes)
        return failure(path, reason);
    return saveFileBytes(path, *bytes, SaveFailure);
}

std::optional<FileError> saveJournalXlsx(const DrawJournal &journal, const QString &sheetName,
    const QString &path, const RowProgress &progress, bool *stopped)
{
    bool stop = false;
    const std::size_t columns = journal.columnCount();
    std::vector<std::string_view> cells(columns);
    Utf8Row utf8(columns);
    QString reason;
    const std::optional<std::string> bytes = workbookBytes(
        sheetName, columns == 0 ? 0 : journal.rowCount() + 1, columns,
        [&](std::size_t row) {
            if (row == 0) {
                for (std::size_t c = 0; c < columns; ++c)
                    cells[c] = journal.column(c).caption;
            } else {
                journal.rowCells(row - 1, cells);
            }
            return utf8.convert(cells);
        },
        progress, &reason, &stop);
    if (stopped != nullptr)
        *stopped = stop;
    if (stop)
        return std::nullopt;
    if (!bytes)
        return failure(path, reason);
    return saveFileBytes(path, *bytes, SaveFailure);
}

} // namespace journal

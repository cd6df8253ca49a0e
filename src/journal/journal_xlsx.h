#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/draw_journal.h"
#include "journal/journal_csv.h"

namespace journal {

/// The most rows and columns a worksheet holds, the header row included.
inline constexpr std::size_t XlsxMaxRows = 1'048'576;
inline constexpr std::size_t XlsxMaxColumns = 16'384;

/// A name a spreadsheet accepts for a sheet: the characters [ ] : * ? / and
/// the backslash become blanks, apostrophes at either end are dropped, and it is cut to 31
/// characters; an empty name becomes "Лист1".
QString xlsxSheetName(const QString &name);

/// The number a cell goes to a spreadsheet as, or nothing when it goes as
/// text: only a plain decimal number is a number ("15", "-3", "41,70"),
/// written as it reads. "07", "+7", "1-11-21", "1.5", "1e5" and numbers of
/// more than 15 digits stay text, so that nothing shows other than typed.
struct XlsxNumber
{
    double value = 0;
    int decimals = 0;
};
std::optional<XlsxNumber> xlsxNumber(std::string_view utf8);

/// A table of UTF-8 texts, its first row the header, as the bytes of an XLSX
/// workbook of one sheet: the header row bold and frozen, each column as
/// wide as its longest text, plain numbers as numbers and every other cell
/// as text. Nothing when the table does not fit a sheet or the workbook
/// could not be made; `error` then says why.
std::optional<std::string> tableXlsxBytes(const std::vector<std::vector<std::string>> &table,
    const QString &sheetName, QString *error = nullptr);

/// tableXlsxBytes() written as safely as the journal's own save.
[[nodiscard]] std::optional<FileError> saveTableXlsx(
    const std::vector<std::vector<std::string>> &table, const QString &sheetName,
    const QString &path);

/// The journal as an XLSX workbook, captions in the header row, written as
/// safely as the journal's own save. Stopped by `progress`, it writes
/// nothing and sets `stopped`.
[[nodiscard]] std::optional<FileError> saveJournalXlsx(const DrawJournal &journal,
    const QString &sheetName, const QString &path, const RowProgress &progress = {},
    bool *stopped = nullptr);

} // namespace journal

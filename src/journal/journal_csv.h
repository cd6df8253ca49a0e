#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/draw_journal.h"

namespace journal {

/// The field separator of the spreadsheet file. Excel in a Russian locale
/// splits a CSV file at its list separator, ";" (the comma is the decimal
/// separator there); LibreOffice Calc offers ";" among its defaults.
inline constexpr char CsvSeparator = ';';

/// Told how many of how many rows are done, every RowProgressStride rows
/// (every row of a journal wider than that); false stops the work.
using RowProgress = std::function<bool(std::size_t done, std::size_t total)>;
inline constexpr std::size_t RowProgressStride = 4096;

/// The journal as a spreadsheet file: UTF-8 with a byte order mark, a line
/// of column captions, then one line per row, every line ended by CR LF.
/// A field that holds the separator, a comma, a quote, a TAB, a CR or an LF
/// is put in quotes, its quotes doubled. A field that starts with "=", "+",
/// "-", "@", TAB, CR or LF and is not a signed number ("-5", "+1,5") gets a
/// leading apostrophe, so that a spreadsheet shows it as text instead of
/// running it as a formula. A journal without columns gives the byte order
/// mark alone; a text stopped by `progress` is empty.
std::string journalCsvText(const DrawJournal &journal, const RowProgress &progress = {});

/// Writes journalCsvText() to the file as safely as the journal's own
/// save, and tells a failure in its words. The text is made while the file
/// is written, a megabyte or so at a time, never whole in memory. Stopped
/// by `progress`, it leaves the file as it was and sets `stopped`.
[[nodiscard]] std::optional<FileError> saveJournalCsv(const DrawJournal &journal,
    const QString &path, const RowProgress &progress = {}, bool *stopped = nullptr);

/// The fields of a CSV text such as a report: ";" between fields, CR LF or
/// LF after lines, quoted fields with doubled quotes; a byte order mark at
/// the start is skipped. One row per line, empty lines included.
std::vector<std::vector<std::string>> csvTable(std::string_view csv);

} // namespace journal

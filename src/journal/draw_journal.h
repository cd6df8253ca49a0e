#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace journal {

/// One column of a journal: its caption (Windows-1251), width in pixels and
/// alignment (always left).
struct Column
{
    std::string caption;
    int width = 80;
    bool leftAligned = true;
};

/// What went wrong with a journal file, in words a user can act on.
struct FileError
{
    QString message;
};

/// The journal of one lottery window: ordered columns and ordered rows of
/// Windows-1251 cell texts. Rows and columns are counted from 0 here.
class DrawJournal
{
public:
    /// Appends one column per entry of the definition (entries end at CR or
    /// CR LF, the text at NUL; "caption=width" sets a width of at least 5).
    void setColumns(std::string_view definition);

    /// Appends one row; its cells are the TAB-separated parts of the text.
    /// Parts beyond the last column are dropped, missing cells stay empty.
    void addRow(std::string_view rowText);

    /// Replaces one cell; a row or column out of range is ignored.
    void setCell(std::size_t row, std::size_t column, std::string_view text);

    /// Removes every row, then every column.
    void clear();

    std::size_t columnCount() const;
    const Column &column(std::size_t index) const;
    std::size_t rowCount() const;
    std::string_view cell(std::size_t row, std::size_t column) const;
};

/// Fills a row mask: "%%" stands for "%", "%i" for values[i - 1] unless a
/// digit follows it. Each value is inserted verbatim, never read as a mask.
std::string THIFormatStr(std::string_view mask, std::span<const std::string_view> values);

/// Writes the journal file atomically; on failure the old file stays as it was.
[[nodiscard]] std::optional<FileError> saveJournal(const DrawJournal &journal, const QString &path);

/// Replaces the journal by a file's contents; a file that cannot be read
/// leaves the journal as it was.
[[nodiscard]] std::optional<FileError> loadJournal(DrawJournal &journal, const QString &path);

} // namespace journal

#pragma once

#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace journal {

/// One column of a journal: its caption (Windows-1251), width in pixels and
/// alignment (always left).
struct Column
{
    std::string caption;
    int width = 80;
    bool leftAligned = true;

    friend bool operator==(const Column &, const Column &) = default;
};

/// What went wrong with a journal file, in words a user can act on.
struct FileError
{
    QString message;
    /// The save was given up by its producer, not failed: nothing to tell.
    bool cancelled = false;
};

/// The journal of one lottery window: ordered columns and ordered rows of
/// Windows-1251 cell texts. Rows and columns are counted from 0 here.
class DrawJournal
{
public:
    DrawJournal() = default;
    DrawJournal(const DrawJournal &other);
    DrawJournal &operator=(const DrawJournal &other);
    /// Leaves `other` an empty journal.
    DrawJournal(DrawJournal &&other) noexcept;
    DrawJournal &operator=(DrawJournal &&other) noexcept;
    ~DrawJournal() = default;

    /// Appends one column per entry of the definition (entries end at CR or
    /// CR LF, the text at NUL; "caption=width" sets a width of at least 5).
    void setColumns(std::string_view definition);

    /// Appends one row; its cells are the TAB-separated parts of the text.
    /// Parts beyond the last column are dropped, missing cells stay empty.
    void addRow(std::string_view rowText);

    /// Appends the rows of another journal after this one's, each as addRow
    /// would append its cells. Rows that `rows` got from addRow alone, with
    /// as many columns as this journal, join it as they lie, without a copy:
    /// rows made beside a journal (in the background) join it in a moment.
    /// Leaves `rows` empty.
    void appendRows(DrawJournal &&rows);

    /// Replaces one cell; a row or column out of range is ignored.
    void setCell(std::size_t row, std::size_t column, std::string_view text);

    /// Removes every row, then every column.
    void clear();

    std::size_t columnCount() const;
    /// A column out of range reads as an empty 80-pixel column.
    const Column &column(std::size_t index) const;
    std::size_t rowCount() const;
    /// A cell out of range reads as the empty text. The view stays valid
    /// until the journal is next changed.
    std::string_view cell(std::size_t row, std::size_t column) const;
    /// The row's first cells, as many as `cells` has room for, split in one
    /// pass: what cell() gives for columns 0, 1, ... Work that reads a row's
    /// cells one after another asks for them here rather than cell by cell.
    void rowCells(std::size_t row, std::span<std::string_view> cells) const;
    /// The row's text as it is kept, its cells between TABs, for work that
    /// reads rows whole, as the journal's file does: null unless the row
    /// holds every column (it was added under all of them and never changed
    /// by setCell). Parts past the last column, or too few TABs, are the
    /// caller's to even out as rowCells() does.
    std::string_view storedRow(std::size_t row) const;

    /// A copy that shares the row texts instead of copying them: cheap
    /// enough to take on every change of a large journal, and safe to read
    /// on another thread while this journal goes on growing, since texts
    /// once written never change and the copy never writes into them.
    DrawJournal snapshot() const;

    /// Same columns (captions and widths) and the same cell texts.
    friend bool operator==(const DrawJournal &a, const DrawJournal &b);

private:
    friend struct FileFormat;

    // A row is its text: cells between TABs, cut on reading. Millions of
    // rows thus cost one byte buffer and 16 bytes each, not a string per
    // cell. An added row is stored as its line of a journal file: its kept
    // cells, a TAB for each missing one, then CR LF (not counted in
    // `size`), so that runs of rows are saved as they lie in memory. A row
    // loaded from a file is its line of that file, as it was read.
    struct Row
    {
        const char *text = nullptr;
        std::size_t size = 0;
    };
    // Rows added while the journal had `columns` columns keep at most that
    // many cells, even if columns are appended later.
    struct CellLimit
    {
        std::size_t firstRow;
        std::size_t columns;
    };

    /// Takes over a file's bytes (up to its first NUL) without copying them.
    void adoptFileText(std::unique_ptr<char[]> bytes, std::size_t size);
    void appendRow(const char *text, std::size_t size);
    std::size_t cellLimit(std::size_t row) const;
    char *reserveText(std::size_t size);
    static std::size_t countTabs(std::string_view text);

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    std::vector<CellLimit> m_limits;
    // Rows 0 to m_fileRows - 1 came from a file, the others from addRow.
    std::size_t m_fileRows = 0;
    // Row texts live in these blocks, which never move once written; a
    // snapshot shares them.
    std::vector<std::shared_ptr<char[]>> m_blocks;
    char *m_free = nullptr;
    std::size_t m_freeSize = 0;
    // Cells changed by setCell, per row: all cells of that row, stored aside.
    std::unordered_map<std::size_t, std::vector<std::string>> m_edited;
};

/// Fills a row mask: "%%" stands for "%", "%i" for values[i - 1] unless a
/// digit follows it. Each value is inserted verbatim, never read as a mask.
std::string THIFormatStr(std::string_view mask, std::span<const std::string_view> values);

/// The bytes of the journal's file, exactly as saveJournal writes them.
std::string journalFileText(const DrawJournal &journal);

/// The journal that a file holding these bytes loads as.
DrawJournal journalFromFileText(std::string_view bytes);

/// Whether Windows keeps the file name for a device in every folder
/// ("nul", "NUL.txt", "com1", "lpt2.log"...), whatever the extension.
bool isWindowsDeviceName(const QString &fileName);

/// Writes the journal file atomically; on failure the old file stays as it
/// was. A folder that takes no new file gets the file written in place.
[[nodiscard]] std::optional<FileError> saveJournal(const DrawJournal &journal, const QString &path);

/// Writes other bytes, such as an export of the journal, as safely as
/// saveJournal writes the journal. A failure is told by `failure`, with %1
/// for the path and %2 for the reason in the words saveJournal uses.
[[nodiscard]] std::optional<FileError> saveFileBytes(
    const QString &path, std::string_view bytes, const QString &failure);

/// Replaces the journal by a file's contents; a file that cannot be read
/// leaves the journal as it was.
[[nodiscard]] std::optional<FileError> loadJournal(DrawJournal &journal, const QString &path);

/// Hands the memory that dropped journals held back to the system. Called
/// once a journal has been replaced, so that opening a large file again and
/// again holds the memory of one journal, not of every one opened before.
void returnFreedMemory();

} // namespace journal

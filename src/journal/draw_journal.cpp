#include "journal/draw_journal.h"

#include "forecast/text_to_integer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace journal {

namespace {

constexpr char Tab = '\t';
constexpr int MinimumWidth = 5;
// Texts of added rows are packed into blocks of this size; a longer text
// gets a block of its own.
constexpr std::size_t BlockSize = std::size_t {64} * 1024;

// The piece of a TAB-separated text before its (index + 1)-th TAB; empty
// when the text has fewer pieces.
std::string_view piece(std::string_view text, std::size_t index)
{
    std::size_t start = 0;
    for (; index > 0; --index) {
        const std::size_t tab = text.find(Tab, start);
        if (tab == std::string_view::npos)
            return {};
        start = tab + 1;
    }
    const std::size_t tab = text.find(Tab, start);
    return text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
}

} // namespace

DrawJournal::DrawJournal(const DrawJournal &other)
    : m_columns(other.m_columns)
    , m_rows(other.m_rows)
    , m_limits(other.m_limits)
    , m_edited(other.m_edited)
{
    // The copy packs every row text into one block of its own.
    std::size_t total = 0;
    for (const Row &row : m_rows)
        total += row.size;
    char *out = total > 0 ? m_blocks.emplace_back(new char[total]).get() : nullptr;
    for (Row &row : m_rows) {
        if (out != nullptr && row.size > 0) {
            std::memcpy(out, row.text, row.size);
            row.text = out;
            out += row.size;
        } else {
            row.text = nullptr;
        }
    }
}

DrawJournal &DrawJournal::operator=(const DrawJournal &other)
{
    if (this != &other)
        *this = DrawJournal(other);
    return *this;
}

DrawJournal::DrawJournal(DrawJournal &&other) noexcept
    : m_columns(std::exchange(other.m_columns, {}))
    , m_rows(std::exchange(other.m_rows, {}))
    , m_limits(std::exchange(other.m_limits, {}))
    , m_blocks(std::exchange(other.m_blocks, {}))
    , m_free(std::exchange(other.m_free, nullptr))
    , m_freeSize(std::exchange(other.m_freeSize, 0))
    , m_edited(std::exchange(other.m_edited, {}))
{ }

DrawJournal &DrawJournal::operator=(DrawJournal &&other) noexcept
{
    // The free rest of a block must go with the block, or the empty
    // journal left behind would write into rows it no longer owns.
    if (this != &other) {
        m_columns = std::exchange(other.m_columns, {});
        m_rows = std::exchange(other.m_rows, {});
        m_limits = std::exchange(other.m_limits, {});
        m_blocks = std::exchange(other.m_blocks, {});
        m_free = std::exchange(other.m_free, nullptr);
        m_freeSize = std::exchange(other.m_freeSize, 0);
        m_edited = std::exchange(other.m_edited, {});
    }
    return *this;
}

void DrawJournal::setColumns(std::string_view definition)
{
    definition = definition.substr(0, definition.find('\0'));
    std::size_t start = 0;
    while (start < definition.size()) {
        const std::size_t cr = definition.find('\r', start);
        const std::size_t end = cr == std::string_view::npos ? definition.size() : cr;
        const std::string_view entry = definition.substr(start, end - start);

        Column column;
        const std::size_t equals = entry.find('=');
        column.caption = entry.substr(0, equals);
        if (equals != std::string_view::npos) {
            column.width
                = std::max(MinimumWidth, forecast::TextToInteger(entry.substr(equals + 1)));
        }
        m_columns.push_back(std::move(column));

        start = end + 1;
        if (start < definition.size() && definition[start] == '\n')
            ++start;
    }
}

char *DrawJournal::reserveText(std::size_t size)
{
    if (size <= m_freeSize) {
        char *text = m_free;
        m_free += size;
        m_freeSize -= size;
        return text;
    }
    // A long text gets its own block, so the free rest of the current one
    // stays in use for the short rows that follow.
    if (size > BlockSize / 4)
        return m_blocks.emplace_back(new char[size]).get();
    char *block = m_blocks.emplace_back(new char[BlockSize]).get();
    m_free = block + size;
    m_freeSize = BlockSize - size;
    return block;
}

void DrawJournal::appendRow(const char *text, std::size_t size)
{
    if (m_limits.empty() || m_limits.back().columns != m_columns.size())
        m_limits.push_back({m_rows.size(), m_columns.size()});
    m_rows.push_back({text, size});
}

void DrawJournal::addRow(std::string_view rowText)
{
    char *text = nullptr;
    if (!rowText.empty()) {
        text = reserveText(rowText.size());
        std::memcpy(text, rowText.data(), rowText.size());
    }
    appendRow(text, rowText.size());
}

void DrawJournal::adoptFileText(std::unique_ptr<char[]> bytes, std::size_t size)
{
    const char *const begin = bytes.get();
    const std::string_view text(begin, size);
    m_blocks.push_back(std::move(bytes));

    // A CR or CR LF ends a line; a lone LF belongs to its line.
    std::size_t start = 0;
    bool header = true;
    while (start < text.size()) {
        const std::size_t cr = text.find('\r', start);
        const std::size_t end = cr == std::string_view::npos ? text.size() : cr;
        if (header) {
            // Every TAB of the header line ends one column definition entry.
            std::string definition;
            definition.reserve(end - start);
            for (const char c : text.substr(start, end - start)) {
                if (c == Tab)
                    definition += "\r\n";
                else
                    definition += c;
            }
            setColumns(definition);
            header = false;
        } else {
            appendRow(begin + start, end - start);
        }
        start = end + 1;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
}

void DrawJournal::setCell(std::size_t row, std::size_t column, std::string_view text)
{
    if (row >= m_rows.size() || column >= m_columns.size())
        return;
    auto edited = m_edited.find(row);
    if (edited == m_edited.end()) {
        std::vector<std::string> cells(m_columns.size());
        for (std::size_t c = 0; c < cells.size(); ++c)
            cells[c] = cell(row, c);
        edited = m_edited.emplace(row, std::move(cells)).first;
    }
    std::vector<std::string> &cells = edited->second;
    if (cells.size() < m_columns.size())
        cells.resize(m_columns.size());
    cells[column] = text;
}

void DrawJournal::clear()
{
    *this = DrawJournal();
}

std::size_t DrawJournal::columnCount() const
{
    return m_columns.size();
}

const Column &DrawJournal::column(std::size_t index) const
{
    static const Column none;
    return index < m_columns.size() ? m_columns[index] : none;
}

std::size_t DrawJournal::rowCount() const
{
    return m_rows.size();
}

std::size_t DrawJournal::cellLimit(std::size_t row) const
{
    if (m_limits.size() == 1)
        return m_limits.front().columns;
    const auto next = std::upper_bound(m_limits.begin(), m_limits.end(), row,
        [](std::size_t r, const CellLimit &limit) { return r < limit.firstRow; });
    return std::prev(next)->columns;
}

std::string_view DrawJournal::cell(std::size_t row, std::size_t column) const
{
    if (row >= m_rows.size() || column >= m_columns.size())
        return {};
    if (!m_edited.empty()) {
        const auto edited = m_edited.find(row);
        if (edited != m_edited.end()) {
            const std::vector<std::string> &cells = edited->second;
            return column < cells.size() ? std::string_view(cells[column]) : std::string_view();
        }
    }
    if (column >= cellLimit(row))
        return {};
    const Row &r = m_rows[row];
    return piece(std::string_view(r.text, r.size), column);
}

bool operator==(const DrawJournal &a, const DrawJournal &b)
{
    if (a.m_columns != b.m_columns || a.m_rows.size() != b.m_rows.size())
        return false;
    for (std::size_t row = 0; row < a.m_rows.size(); ++row) {
        for (std::size_t column = 0; column < a.m_columns.size(); ++column) {
            if (a.cell(row, column) != b.cell(row, column))
                return false;
        }
    }
    return true;
}

} // namespace journal

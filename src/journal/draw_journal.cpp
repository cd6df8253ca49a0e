#include "journal/draw_journal.h"

#include "forecast/text_to_integer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

namespace journal {

namespace {

constexpr char Tab = '\t';
constexpr std::string_view LineEnd = "\r\n";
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
    , m_fileRows(other.m_fileRows)
    , m_edited(other.m_edited)
{
    // The copy packs every row text, each followed by CR LF, into one
    // block of its own.
    if (m_rows.empty())
        return;
    std::size_t total = 0;
    for (const Row &row : m_rows)
        total += row.size + LineEnd.size();
    char *out = m_blocks.emplace_back(new char[total]).get();
    for (Row &row : m_rows) {
        if (row.size > 0)
            std::memcpy(out, row.text, row.size);
        std::memcpy(out + row.size, LineEnd.data(), LineEnd.size());
        row.text = out;
        out += row.size + LineEnd.size();
    }
}

DrawJournal DrawJournal::snapshot() const
{
    // No free rest goes with it: rows added to the copy get blocks of their own.
    DrawJournal copy;
    copy.m_columns = m_columns;
    copy.m_rows = m_rows;
    copy.m_limits = m_limits;
    copy.m_fileRows = m_fileRows;
    copy.m_blocks = m_blocks;
    copy.m_edited = m_edited;
    return copy;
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
    , m_fileRows(std::exchange(other.m_fileRows, 0))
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
        m_fileRows = std::exchange(other.m_fileRows, 0);
        m_blocks = std::exchange(other.m_blocks, {});
        m_free = std::exchange(other.m_free, nullptr);
        m_freeSize = std::exchange(other.m_freeSize, 0);
        m_edited = std::exchange(other.m_edited, {});
    }
    return *this;
}

// Eight bytes at a time: rows are measured on every add and save.
std::size_t DrawJournal::countTabs(std::string_view text)
{
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7F;
    // The high bit of exactly those bytes of the word that are TABs.
    const auto tabBits = [](const char *bytes) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        const std::uint64_t x = word ^ (Ones * '\t');
        return ~(((x & Low7) + Low7) | x | Low7);
    };
    // Sums the high bits of the eight bytes.
    const auto count
        = [](std::uint64_t bits) { return static_cast<std::size_t>(((bits >> 7) * Ones) >> 56); };
    const std::size_t size = text.size();
    const char *const p = text.data();
    if (size < sizeof(std::uint64_t))
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\t'));
    std::size_t tabs = 0;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= size; at += sizeof(std::uint64_t))
        tabs += count(tabBits(p + at));
    // The last word ends with the text; the bytes of it that were counted
    // already are shifted out.
    if (at < size) {
        const std::size_t counted = at + sizeof(std::uint64_t) - size;
        const std::uint64_t bits = tabBits(p + size - sizeof(std::uint64_t));
        if constexpr (std::endian::native == std::endian::little)
            tabs += count(bits >> (8 * counted));
        else
            tabs += count(bits << (8 * counted));
    }
    return tabs;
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
    // The row is stored as its line of a journal file: the cells that the
    // columns keep, then the TABs of the cells that it lacks.
    const std::size_t columns = m_columns.size();
    std::size_t tabs = countTabs(rowText);
    std::string_view kept = rowText;
    if (columns == 0) {
        kept = {};
        tabs = 0;
    } else if (tabs >= columns) {
        std::size_t end = kept.find(Tab);
        for (std::size_t cell = 1; cell < columns; ++cell)
            end = kept.find(Tab, end + 1);
        kept = kept.substr(0, end);
        tabs = columns - 1;
    }
    const std::size_t missing = columns == 0 ? 0 : columns - 1 - tabs;
    const std::size_t size = kept.size() + missing;
    char *text = reserveText(size + LineEnd.size());
    if (!kept.empty())
        std::memcpy(text, kept.data(), kept.size());
    std::memset(text + kept.size(), Tab, missing);
    std::memcpy(text + size, LineEnd.data(), LineEnd.size());
    appendRow(text, size);
}

void DrawJournal::appendRows(DrawJournal &&rows)
{
    if (this == &rows)
        return;
    DrawJournal other = std::move(rows);
    const bool asTheyLie = other.m_fileRows == 0 && other.m_edited.empty()
        && other.m_columns.size() == m_columns.size()
        && std::ranges::all_of(other.m_limits,
            [&](const CellLimit &limit) { return limit.columns == m_columns.size(); });
    if (!asTheyLie) {
        std::string text;
        for (std::size_t row = 0; row < other.rowCount(); ++row) {
            text.clear();
            for (std::size_t column = 0; column < other.columnCount(); ++column) {
                if (column > 0)
                    text += Tab;
                text += other.cell(row, column);
            }
            addRow(text);
        }
        return;
    }
    if (other.m_rows.empty())
        return;
    // Their texts are kept, each followed by CR LF, in blocks that move
    // over as they are; this journal's free rest stays its own.
    if (m_limits.empty() || m_limits.back().columns != m_columns.size())
        m_limits.push_back({m_rows.size(), m_columns.size()});
    m_rows.insert(m_rows.end(), other.m_rows.begin(), other.m_rows.end());
    m_blocks.insert(m_blocks.end(), std::make_move_iterator(other.m_blocks.begin()),
        std::make_move_iterator(other.m_blocks.end()));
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
    m_fileRows = m_rows.size();
}

void DrawJournal::setCell(std::size_t row, std::size_t column, std::string_view text)
{
    if (row >= m_rows.size() || column >= m_columns.size())
        return;
    auto edited = m_edited.find(row);
    if (edited == m_edited.end()) {
        // The row's text is split in one pass: looking each cell up on its
        // own would read the row once per column, which on a row of a hundred
        // thousand columns takes half a minute.
        std::vector<std::string_view> texts(m_columns.size());
        rowCells(row, texts);
        edited = m_edited.emplace(row, std::vector<std::string>(texts.begin(), texts.end())).first;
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

void DrawJournal::rowCells(std::size_t row, std::span<std::string_view> cells) const
{
    std::ranges::fill(cells, std::string_view());
    if (row >= m_rows.size())
        return;
    const std::size_t wanted = std::min(cells.size(), m_columns.size());
    if (!m_edited.empty()) {
        const auto edited = m_edited.find(row);
        if (edited != m_edited.end()) {
            const std::vector<std::string> &texts = edited->second;
            for (std::size_t c = 0; c < std::min(wanted, texts.size()); ++c)
                cells[c] = texts[c];
            return;
        }
    }
    const std::size_t kept = std::min(wanted, cellLimit(row));
    const Row &r = m_rows[row];
    std::string_view rest(r.text, r.size);
    for (std::size_t c = 0; c < kept; ++c) {
        const std::size_t tab = rest.find(Tab);
        cells[c] = rest.substr(0, tab);
        if (tab == std::string_view::npos)
            return;
        rest.remove_prefix(tab + 1);
    }
}

std::string_view DrawJournal::storedRow(std::size_t row) const
{
    if (row >= m_rows.size() || cellLimit(row) < m_columns.size()
        || (!m_edited.empty() && m_edited.contains(row)))
        return {};
    return {m_rows[row].text, m_rows[row].size};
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

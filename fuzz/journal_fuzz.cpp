// Any bytes, read as a journal file, a column definition, a row text and
// a row mask: nothing crashes, and each result agrees with a plain,
// obviously correct reading of the same rules written out below.

#include "journal/draw_journal.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

std::string_view beforeNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

// Lines (or definition entries): a CR or CR LF ends one, nothing is made
// of a break at the very end.
std::vector<std::string> lines(std::string_view text)
{
    std::vector<std::string> result;
    std::string current;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result.push_back(current);
            current.clear();
            open = false;
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += text[i];
            open = true;
        }
    }
    if (open)
        result.push_back(current);
    return result;
}

std::vector<std::string> tabPieces(std::string_view text)
{
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == '\t')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

std::vector<std::string> captions(const journal::DrawJournal &journal)
{
    std::vector<std::string> result;
    for (std::size_t c = 0; c < journal.columnCount(); ++c)
        result.push_back(journal.column(c).caption);
    return result;
}

void checkColumns(std::string_view bytes)
{
    journal::DrawJournal journal;
    journal.setColumns(bytes);
    const std::vector<std::string> entries = lines(beforeNul(bytes));
    check(journal.columnCount() == entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string &entry = entries[i];
        const journal::Column &column = journal.column(i);
        const std::size_t equals = entry.find('=');
        check(column.caption == entry.substr(0, equals));
        check(equals == std::string::npos ? column.width == 80 : column.width >= 5);
    }
}

void checkRow(std::string_view bytes)
{
    journal::DrawJournal journal;
    journal.setColumns("1\r\n2\r\n3\r\n4");
    journal.addRow(bytes);
    journal.addRow(bytes);
    std::vector<std::string> expected = tabPieces(bytes);
    expected.resize(4);
    check(journal.rowCount() == 2);
    for (std::size_t c = 0; c < 4; ++c)
        check(journal.cell(0, c) == expected[c] && journal.cell(1, c) == expected[c]);
}

// The journal a file of these bytes must load as, read line by line.
void checkFile(std::string_view bytes)
{
    const journal::DrawJournal loaded = journal::journalFromFileText(bytes);
    const std::vector<std::string> fileLines = lines(beforeNul(bytes));
    std::vector<std::string> header;
    if (!fileLines.empty()) {
        header = tabPieces(fileLines.front());
        if (header.back().empty())
            header.pop_back();
        for (std::string &caption : header)
            caption = caption.substr(0, caption.find('='));
    }
    check(captions(loaded) == header);
    check(loaded.rowCount() == (fileLines.empty() ? 0 : fileLines.size() - 1));
    for (std::size_t r = 0; r < loaded.rowCount(); ++r) {
        std::vector<std::string> cells = tabPieces(fileLines[r + 1]);
        cells.resize(header.size());
        for (std::size_t c = 0; c < header.size(); ++c)
            check(loaded.cell(r, c) == cells[c]);
    }

    // Saved and loaded again, the journal keeps its captions and cells.
    // Widths are not saved, and the format itself loses a last empty caption
    // (a TAB at the end of the header starts no column) and the rows of a
    // journal without columns.
    const std::string text = journal::journalFileText(loaded);
    const journal::DrawJournal again = journal::journalFromFileText(text);
    std::vector<std::string> kept = captions(loaded);
    if (!kept.empty() && kept.back().empty())
        kept.pop_back();
    check(captions(again) == kept);
    for (std::size_t c = 0; c < again.columnCount(); ++c)
        check(again.column(c).width == 80);
    check(again.rowCount() == (loaded.columnCount() == 0 ? 0 : loaded.rowCount()));
    for (std::size_t r = 0; r < again.rowCount(); ++r) {
        for (std::size_t c = 0; c < again.columnCount(); ++c)
            check(again.cell(r, c) == loaded.cell(r, c));
    }
    // Once the last caption is not empty, saving and loading changes nothing.
    const std::size_t columns = again.columnCount();
    if (columns > 0 ? !again.column(columns - 1).caption.empty() : again.rowCount() == 0)
        check(journal::journalFromFileText(journal::journalFileText(again)) == again);
}

// The substitution as the rule describes it, with marker bytes: right as
// long as neither the mask nor a value holds a marker or a "%".
std::string markedSubstitution(std::string s, const std::vector<std::string> &values)
{
    constexpr char P = '\0';
    constexpr char Q = '\x01';
    std::string pairs;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '%') {
            pairs += P;
            ++i;
        } else {
            pairs += s[i];
        }
    }
    s = pairs;
    for (std::size_t i = 1; i <= values.size(); ++i) {
        const std::string key = "%" + std::to_string(i);
        std::size_t at = 0;
        while ((at = s.find(key, at)) != std::string::npos) {
            const std::size_t after = at + key.size();
            if (after < s.size() && s[after] >= '0' && s[after] <= '9') {
                at = after;
                continue;
            }
            const std::string inserted = Q + values[i - 1];
            s.replace(at, key.size(), inserted);
            at += inserted.size();
        }
    }
    std::string text;
    for (const char c : s) {
        if (c == P)
            text += '%';
        else if (c != Q)
            text += c;
    }
    return text;
}

void checkMask(std::string_view bytes)
{
    const std::vector<std::string> values
        = {"7", "05", "", "1-11-21", "x", "9", "10", "", "12", "ab", "1", "2"};
    std::vector<std::string_view> views(values.begin(), values.end());
    const std::string text = journal::THIFormatStr(bytes, views);
    if (bytes.find('\0') == std::string_view::npos && bytes.find('\x01') == std::string_view::npos)
        check(text == markedSubstitution(std::string(bytes), values));

    // A value is copied as it stands: placeholders in it stay text.
    const std::vector<std::string_view> typed = {bytes, bytes};
    const std::string once = journal::THIFormatStr("%1|%2", typed);
    check(once == std::string(bytes) + "|" + std::string(bytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    checkColumns(bytes);
    checkRow(bytes);
    checkFile(bytes);
    checkMask(bytes);
    return 0;
}

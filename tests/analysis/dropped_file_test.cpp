#include <gtest/gtest.h>

#include <string>

#include "analysis/dropped_file.h"

namespace {

// A file dropped on a lottery window opens as a journal only when its first
// line is a journal's header; everything else goes to the import.
TEST(DroppedFile, AJournalIsKnownByItsHeaderLine)
{
    struct Case
    {
        const char *name;
        std::string start;
        bool journal;
    };
    const Case cases[] = {
        {"a 5-position journal", "1\t2\t3\t4\t5\t\xD2\xE8\xF0\xE0\xE6\xB9\r\n7\t\t\t\t\t\r\n",
            true},
        {"a 6-position journal with widths", "1=40\t2\t3\t4\t5\t6\t\xF2\xE8\xF0\xE0\xE6\xB9=60\r\n",
            true},
        {"loaded captions ending in the draw caption", "a\tb\t\xD2\xE8\xF0\xE0\xE6\xB9\r\n", true},
        {"a header line alone, no rows", "1\t2\t3\t4\t5\t\xD2\xE8\xF0\xE0\xE6\xB9\r", true},
        {"an archive with a header", "Тираж;Дата;Ч1;Ч2;Ч3;Ч4;Ч5\r\n12;1;2;3;4;5\r\n", false},
        {"a TAB archive starting with draw 1", "1\t05.03.2024\t3\t14\t22\t30\t35\r\n", false},
        {"a journal header with LF only", "1\t2\t3\t4\t5\n", false},
        {"one caption", "1\r\n", false},
        {"empty", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(analysis::isJournalHeader(c.start), c.journal);
    }
}

} // namespace

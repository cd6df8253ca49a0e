#include <gtest/gtest.h>

#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "forecast/group_tables.h"
#include "forecast/lottery_catalogue.h"

namespace {

using forecast::lotteryCatalogue;
using forecast::LotteryWindowSpec;
using forecast::parityGroup;
using forecast::RuleKind;
using forecast::WindowKind;

// Reads a group text back into numbers; empty when the text is malformed
// (anything but decimal numbers without leading zeros joined by single '-').
std::vector<int> numbersOf(std::string_view group)
{
    std::vector<int> numbers;
    std::size_t start = 0;
    while (start <= group.size()) {
        const std::size_t end = std::min(group.find('-', start), group.size());
        const std::string_view piece = group.substr(start, end - start);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || piece[0] == '0' || ec != std::errc()
            || ptr != piece.data() + piece.size())
            return {};
        numbers.push_back(value);
        start = end + 1;
    }
    return numbers;
}

// A typo in a table is the likeliest fault of all; every table is checked
// against what its window promises.
TEST(GroupTables, EveryTableKeepsItsInvariants)
{
    for (const LotteryWindowSpec &spec : lotteryCatalogue()) {
        if (spec.rule != RuleKind::ParityPair)
            continue;
        SCOPED_TRACE(std::string(spec.windowClass));
        ASSERT_EQ(spec.pairs.size(), static_cast<std::size_t>(spec.positions));
        // Forecast: odd entry -> odd numbers. Exclusion: odd entry -> even numbers.
        const int oddCaseParity = spec.kind == WindowKind::Forecast ? 1 : 0;
        for (std::size_t i = 0; i < spec.pairs.size(); ++i) {
            SCOPED_TRACE("position " + std::to_string(i + 1));
            const std::pair<std::string_view, int> groups[]
                = {{spec.pairs[i].oddCase, oddCaseParity},
                    {spec.pairs[i].evenCase, 1 - oddCaseParity}};
            for (const auto &[group, parity] : groups) {
                SCOPED_TRACE(std::string(group));
                const std::vector<int> numbers = numbersOf(group);
                ASSERT_GE(numbers.size(), 3U);
                ASSERT_LE(numbers.size(), 5U);
                EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size());
                for (const int n : numbers) {
                    EXPECT_GE(n, 1);
                    EXPECT_LE(n, spec.largestNumber);
                    EXPECT_EQ(n % 2, parity) << n;
                }
            }
        }
    }
}

struct Example
{
    const char *windowClass;
    int position;
    const char *entry;
    const char *shown;
};

TEST(GroupTables, ShowTheGroupsOfTheExamples)
{
    const Example examples[] = {
        {"TClassChildForm_15A7A64", 1, "7", "1-11-21"},
        {"TClassChildForm_15A7A64", 1, "", "26-6-16"},
        {"TClassChildForm_15A7A64", 2, "17", "7-17-27"},
        {"TClassChildForm_15A7A64", 5, "2", "30-20-10"},
        {"TClassChildForm_16B6AC8", 6, "45", "7-19-31-5"},
        {"TClassChildForm_16B6AC8", 6, "44", "42-30-18-6"},
        {"TClassChildForm_16B6AC8", 2, "1", "11-23-35-45"},
        {"TClassChildForm_1614B84", 4, "1", "9-21-33-45-1"},
        {"TClassChildForm_1614B84", 1, "56", "56-48-36-24-12"},
        {"TClassChildForm_1614B84", 1, "57", "1-13-25-37-49"},
        {"TClassChildForm_15CD5BC", 1, "7", "6-16-26-36"},
        {"TClassChildForm_15CD5BC", 1, "8", "1-11-21-31"},
        {"TClassChildForm_15CD5BC", 3, "", "3-13-23-33"},
        {"TClassChildForm_15E0DE4", 4, "10", "9-21-33"},
        {"TClassChildForm_15E0DE4", 1, "2", "1-13-25-37-43"},
        {"TClassChildForm_15FC110", 6, "49", "6-18-30-42"},
        {"TClassChildForm_163C2F8", 2, "0", "11-23-35-47-55"},
        {"TClassChildForm_163C2F8", 1, "-3", "12-24-36-48-56"},
    };
    for (const Example &e : examples) {
        SCOPED_TRACE(std::string(e.windowClass) + " position " + std::to_string(e.position)
            + " entry \"" + e.entry + "\"");
        const LotteryWindowSpec *spec = forecast::findByWindowClass(e.windowClass);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(
            parityGroup(spec->pairs[static_cast<std::size_t>(e.position - 1)], e.entry), e.shown);
    }
}

} // namespace

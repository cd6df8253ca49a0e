#include <gtest/gtest.h>

#include <string>

#include "forecast/text_to_integer.h"

using forecast::TextToInteger;

namespace {

struct Case
{
    std::string text;
    std::int32_t expected;
};

TEST(TextToInteger, ReadsSignAndDigitsUpToTheFirstOtherByte)
{
    const Case cases[] = {
        {"", 0}, {"7", 7}, {"07", 7}, {"+7", 7}, {"-7", -7}, {"7 ", 7}, {"17x", 17}, {"40", 40},
        {"0", 0}, {"12abc", 12}, {" 7", 0}, // blanks are not skipped
        {"abc", 0}, {"-", 0}, {"+", 0}, {"--7", 0}, // a second sign ends the number
        {"+-7", 0}, {"-+7", 0}, {"99", 99}, {"-0", 0},
        {std::string("1\0"
                     "5",
             3),
            1}, // NUL is an ordinary non-digit
        {"\xB9"
         "5",
            0}, // a Windows-1251 letter first
        {"\xD9", 0}, // a high byte whose low half looks like '9' is no digit
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(TextToInteger(c.text), c.expected);
    }
}

TEST(TextToInteger, WrapsModulo2To32AndReadsTwosComplement)
{
    const Case cases[] = {
        {"2147483647", 2147483647},
        {"2147483648", INT32_MIN}, // 2^31
        {"4294967295", -1}, // 2^32 - 1
        {"4294967296", 0}, // 2^32
        {"4294967297", 1}, // 2^32 + 1
        {"4294967301", 5}, // 2^32 + 5
        {"-2147483648", INT32_MIN},
        {"-2147483649", 2147483647}, // -(2^31 + 1) wraps to positive
        {"-4294967295", 1},
        {"-4294967297", -1},
        {"18446744073709551617", 1}, // 2^64 + 1
        {"00000000000000000000042", 42},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(TextToInteger(c.text), c.expected);
    }
}

TEST(TextToInteger, ParityIsTheLastDigitOfTheFirstRunWhateverTheWrap)
{
    for (const char *text :
        {"2147483649", "3000000001", "4294967295", "-3", "99999999999999999999"})
        EXPECT_EQ(TextToInteger(text) & 1, 1) << text;
    for (const char *text :
        {"2147483648", "3000000000", "4294967294", "-4", "99999999999999999998"})
        EXPECT_EQ(TextToInteger(text) & 1, 0) << text;
}

} // namespace

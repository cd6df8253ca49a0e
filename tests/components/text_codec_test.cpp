#include <gtest/gtest.h>

#include <QString>

#include <string>

#include "components/text_codec.h"

namespace {

using components::fromWin1251;
using components::toWin1251;

TEST(TextCodec, ConvertsTheProgramsTextsBothWays)
{
    const std::pair<std::string, QString> cases[] = {
        {"", QString()},
        {"5_36", QStringLiteral("5_36")},
        {"\xD2\xE8\xF0\xE0\xE6\xB9", QStringLiteral("Тираж№")},
        {"\xF2\xE8\xF0\xE0\xE6\xB9", QStringLiteral("тираж№")},
        {"\xA8\xB8", QStringLiteral("Ёё")},
        {"\xC0\xFF", QStringLiteral("Ая")},
        {"\x88\x96\x97\xAB\xBB", QStringLiteral("€–—«»")},
        {std::string("a\0b\tc", 5), QString::fromUtf16(u"a\0b\tc", 5)},
    };
    for (const auto &[bytes, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(fromWin1251(bytes), text);
        EXPECT_EQ(toWin1251(text), bytes);
    }
}

TEST(TextCodec, EveryByteSurvivesTheTripThroughAWidgetText)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(toWin1251(fromWin1251(all)), all);
}

TEST(TextCodec, CharactersWithoutAByteBecomeQuestionMarks)
{
    EXPECT_EQ(toWin1251(QStringLiteral("中x\u00e9")), "?x?");
    EXPECT_EQ(toWin1251(QString::fromUtf8("\xF0\x9F\x8E\xB2")), "??"); // a surrogate pair
}

} // namespace

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>
#include <QWidget>

#include "components/fonts.h"
#include "components/thi_label.h"

namespace {

using components::THILabel;

QSize fitted(const THILabel &label, const QString &text)
{
    const QFontMetrics metrics(label.font());
    return {metrics.horizontalAdvance(text) + 1, metrics.height() + 1};
}

// A label takes the size of its text and font whenever it is on screen: set
// before its window shows, while it shows, or again while it is hidden.
TEST(THILabel, HasTheSizeOfItsTextWheneverItsWindowShows)
{
    QWidget window;
    window.resize(400, 100);
    THILabel label(&window);
    label.move(10, 20);
    label.setFont(components::windowFont("MS Sans Serif", 10, true));
    label.setLabelText(QStringLiteral("5-15-25"));

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(label.size(), fitted(label, "5-15-25"));
    EXPECT_EQ(label.pos(), QPoint(10, 20));

    label.setLabelText(QStringLiteral("Тираж № 1234"));
    EXPECT_EQ(label.size(), fitted(label, QStringLiteral("Тираж № 1234")));
    label.setFont(components::windowFont("MS Sans Serif", 14));
    EXPECT_EQ(label.size(), fitted(label, QStringLiteral("Тираж № 1234")));

    window.hide();
    label.setLabelText(QStringLiteral("&1"));
    window.show();
    EXPECT_EQ(label.size(), fitted(label, QStringLiteral("&1")));

    label.setLabelText(QString());
    EXPECT_EQ(label.size(), QSize(1, 1));
    EXPECT_EQ(label.pos(), QPoint(10, 20));
}

TEST(THILabel, IsMeasuredAtOnceWhenAsked)
{
    QWidget window; // never shown
    THILabel label(QStringLiteral("Label"), &window);
    label.fitToText();
    EXPECT_EQ(label.size(), fitted(label, "Label"));
}

} // namespace

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <QTimer>

#include "components/bevel_panel.h"
#include "components/event_gate.h"
#include "components/form.h"
#include "components/stretched_picture.h"
#include "components/system_colours.h"
#include "components/thi_label.h"
#include "windows/hiChildForm_1630494.h"
#include "windows/hiChildForm_16351D8.h"
#include "windows/hiChildPanelEx_1617DD4.h"

namespace {

using components::THILabel;

struct Placed
{
    QPoint at;
    QString text;
};

// A label that sizes itself in the windows' font: text width + 1, height + 1.
void expectLabel(const THILabel *label, const Placed &expected)
{
    SCOPED_TRACE(expected.text.toStdString());
    const QFontMetrics metrics(label->font());
    EXPECT_EQ(label->text(), expected.text);
    EXPECT_EQ(label->pos(), expected.at);
    EXPECT_EQ(
        label->size(), QSize(metrics.horizontalAdvance(expected.text) + 1, metrics.height() + 1));
    EXPECT_EQ(QFontInfo(label->font()).pointSize(), 8);
    EXPECT_FALSE(label->font().bold());
}

class InformationWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_owner.resize(359, 28);
        m_owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_owner));
        m_gate.open();
    }

    QWidget m_owner;
    components::EventGate m_gate;
};

TEST_F(InformationWindowsTest, TheVersionWindowHoldsTheAboutPanel)
{
    windows::TClassChildForm_1630494 version(&m_owner, m_gate);
    components::Form *form = version.form();
    form->show(); // laid out as it shows, without its modal loop
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Версия ")); // with its trailing blank
    EXPECT_EQ(form->outerSize(), QSize(271, 246));
    EXPECT_EQ(form->showMode(), components::ShowMode::Modal);
    EXPECT_EQ(form->palette().color(QPalette::Window),
        components::systemColour(components::SystemColour::ButtonFace));

    const windows::TClassChildPanelEx_1617DD4 *about = version.aboutPanel();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->panel()->parentWidget(), form);
    EXPECT_EQ(about->panel()->geometry(), QRect(15, 15, 230, 180));
    EXPECT_EQ(
        about->panel()->colour(), components::systemColour(components::SystemColour::ScrollBar));
    EXPECT_EQ(about->picture()->geometry(), QRect(5, 11, 217, 130));
    EXPECT_EQ(about->picture()->image().size(), QSize(24, 24));

    // Created in this order; read from left to right they give name, word, version.
    const Placed labels[] = {
        {{15, 155}, QStringLiteral("ЗЕНТА ЛОТО")},
        {{175, 155}, QStringLiteral("4.0.0.8")},
        {{115, 155}, QStringLiteral("Версия")},
    };
    const QImage panel = about->panel()->grab().toImage();
    for (int i = 0; i < 3; ++i) {
        expectLabel(about->label(i), labels[i]);
        EXPECT_EQ(about->label(i)->parentWidget(), about->panel());
        // The label lies on the panel and shows the panel's colour around its text.
        EXPECT_EQ(panel.pixelColor(labels[i].at), about->panel()->colour());
    }
}

TEST_F(InformationWindowsTest, TheVersionWindowIsModal)
{
    windows::TClassChildForm_1630494 version(&m_owner, m_gate);
    bool ownerEnabled = true;
    bool shown = false;
    QTimer::singleShot(0, version.form(), [&] {
        ownerEnabled = m_owner.isEnabled();
        shown = version.form()->isVisible();
        version.form()->close();
    });
    version.show();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(m_owner.isEnabled());
    EXPECT_FALSE(version.form()->isVisible());
}

TEST_F(InformationWindowsTest, TheDescriptionWindowShowsFiveLinesModeless)
{
    windows::TClassChildForm_16351D8 description(&m_owner, m_gate);
    components::Form *form = description.form();
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ЗЕНТА ЛОТО"));
    EXPECT_EQ(form->outerSize(), QSize(371, 191));
    EXPECT_EQ(form->showMode(), components::ShowMode::Modeless);

    const Placed lines[] = {
        {{90, 5}, QStringLiteral("Программа ЗЕНТА ЛОТО ")},
        {{60, 35}, QStringLiteral("Предназначена для прогноза лотерей")},
        {{55, 65}, QStringLiteral("5 из 36, 6 из 45 и 6 из 56 а также для")},
        {{55, 95}, QStringLiteral("исключения маловероятных номеров для")},
        {{60, 125}, QStringLiteral("лотерей 5 из 36 6 из 45 6 из 49 и 6 из 56")},
    };
    for (int i = 0; i < windows::TClassChildForm_16351D8::kLines; ++i) {
        expectLabel(description.line(i), lines[i]);
        // Every line fits inside the window's client area.
        EXPECT_TRUE(form->rect().contains(description.line(i)->geometry()));
    }

    description.show();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(m_owner.isEnabled());
    form->close();
    EXPECT_FALSE(form->isVisible());
}

} // namespace

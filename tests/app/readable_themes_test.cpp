#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "app/TClassMainForm_15A9B28.h"
#include "app/main_window.h"
#include "app/secondary_window_host.h"
#include "components/form.h"
#include "components/menu_bar.h"
#include "components/popup_menu.h"
#include "components/readable_colours.h"
#include "components/thi_edit.h"
#include "components/thi_label.h"
#include "components/thi_string_table.h"
#include "support/themes.h"
#include "windows/lottery_window.h"
#include "windows/lottery_window_scheme.h"

namespace {

using app::TClassMainForm_15A9B28;
using themes::Ink;
using themes::inkIn;

/// One piece of text as it was rendered, and where it lies.
struct Shown
{
    std::string what;
    Ink ink;
    std::optional<QColor> container; ///< the colour of what it lies on, where that is flat
};

// Gives every text a window can show something to show: numbers in the boxes,
// their results in the labels, two rows in the journal.
void fillIn(windows::LotteryWindow &window)
{
    for (int position = 1; position <= window.positions(); ++position)
        QTest::keyClicks(window.entry(position), QStringLiteral("7"));
    QTest::keyClicks(window.drawBox(), QStringLiteral("12"));
    const bool shown = QTest::qWaitFor(
        [&] {
            for (int position = 1; position <= window.positions(); ++position) {
                const QString text = window.result(position)->text();
                if (text.isEmpty() || text == QStringLiteral("Label"))
                    return false;
            }
            return true;
        },
        2000);
    EXPECT_TRUE(shown);
    window.addRows();
}

QRect inForm(const QWidget *widget, const QRect &rect, const QWidget *form)
{
    return {widget->mapTo(form, rect.topLeft()), rect.size()};
}

// Every text of a shown window, rendered once and measured.
std::vector<Shown> textsOf(components::Form *form)
{
    const QImage image = form->grab().toImage();
    std::vector<Shown> shown;
    auto add = [&](const std::string &what, const QWidget *widget, const QRect &rect,
                   const std::optional<QColor> &container) {
        shown.push_back({what, inkIn(image, inForm(widget, rect, form)), container});
    };
    const QColor window = form->palette().color(QPalette::Window);
    for (const auto *label : form->findChildren<components::THILabel *>()) {
        if (label->isVisible() && !label->text().isEmpty())
            add(label->objectName().toStdString() + " \"" + label->text().toStdString() + "\"",
                label, label->rect(), label->parentWidget()->palette().color(QPalette::Window));
    }
    for (const auto *box : form->findChildren<components::THIEdit *>())
        add(box->objectName().toStdString(), box, box->rect().adjusted(3, 3, -3, -3), window);
    // Buttons and headings are shaded by the style.
    for (const auto *button : form->findChildren<QPushButton *>())
        add(button->objectName().toStdString(), button, button->rect().adjusted(2, 2, -2, -2),
            std::nullopt);
    for (const auto *table : form->findChildren<components::THIStringTable *>()) {
        const QHeaderView *header = table->horizontalHeader();
        add("journal heading", header, QRect(0, 0, header->sectionSize(0), header->height()),
            std::nullopt);
        for (int row = 0; row < 2; ++row)
            add("journal row " + std::to_string(row + 1), table->viewport(),
                table->visualRect(table->model()->index(row, 0)), window);
    }
    return shown;
}

std::vector<Shown> textsOfMenu(QMenuBar *bar)
{
    const QImage image = bar->grab().toImage();
    std::vector<Shown> shown;
    for (QAction *action : bar->actions())
        shown.push_back({"menu bar \"" + action->text().toStdString() + "\"",
            inkIn(image, bar->actionGeometry(action)), bar->palette().color(QPalette::Button)});
    return shown;
}

std::vector<Shown> textsOfPopup(QMenu *popup)
{
    popup->ensurePolished();
    popup->resize(popup->sizeHint());
    const QImage image = popup->grab().toImage();
    std::vector<Shown> shown;
    for (QAction *action : popup->actions()) {
        // The text part of a row: right of the tinted gutter.
        const QRect row = popup->actionGeometry(action);
        shown.push_back({"popup \"" + action->text().toStdString() + "\"",
            inkIn(image, row.adjusted(row.height() + 4, 0, 0, 0)), QColor(0xF6, 0xF6, 0xF6)});
    }
    return shown;
}

/// The whole program built and every window shown under one palette.
struct Program
{
    explicit Program(const QPalette &palette)
        : scoped(palette)
    {
        scheme.start();
        for (const auto &host : scheme.hosts()) {
            components::Form *form = host->scheme()->form();
            form->show(); // as it shows, without a modal loop
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
            if (auto *lottery = dynamic_cast<windows::LotteryWindowScheme *>(host->scheme()))
                fillIn(lottery->window());
        }
    }

    std::vector<Shown> everyText()
    {
        std::vector<Shown> all = textsOfMenu(scheme.mainWindow()->menuBar());
        for (QMenu *popup : {static_cast<QMenu *>(scheme.forecastPopup()),
                 static_cast<QMenu *>(scheme.exclusionPopup()),
                 static_cast<QMenu *>(scheme.helpPopup())}) {
            const auto texts = textsOfPopup(popup);
            all.insert(all.end(), texts.begin(), texts.end());
        }
        for (const auto &host : scheme.hosts()) {
            const auto texts = textsOf(host->scheme()->form());
            for (const Shown &text : texts)
                all.push_back(
                    {host->scheme()->form()->windowTitle().toStdString() + ": " + text.what,
                        text.ink, text.container});
        }
        return all;
    }

    themes::ScopedPalette scoped;
    TClassMainForm_15A9B28 scheme;
};

// Every text of every window stands out from what it lies on by what the
// theme needs.
void expectEveryTextReads(Program &program, const themes::Theme &theme)
{
    const std::vector<Shown> texts = program.everyText();
    ASSERT_GT(texts.size(), 100U); // every window's labels, boxes, buttons and menus
    for (const Shown &text : texts) {
        SCOPED_TRACE(text.what + ": " + themes::describe(text.ink));
        EXPECT_GE(text.ink.contrast, theme.leastContrast);
        // Each text lies on the face of what holds it, not on a patch of its own.
        if (text.container) {
            EXPECT_EQ(text.ink.background, *text.container);
        }
    }
}

// The windows lie on the palette's own window or button face.
void expectTheThemesFaces(Program &program, const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor button = palette.color(QPalette::Button);
    const QImage main = program.scheme.mainWindow()->grab().toImage();
    EXPECT_EQ(inkIn(main, main.rect()).background, window);
    for (const auto &host : program.scheme.hosts()) {
        components::Form *form = host->scheme()->form();
        SCOPED_TRACE(form->windowTitle().toStdString());
        const QImage image = form->grab().toImage();
        const QColor face = inkIn(image, image.rect()).background;
        EXPECT_TRUE(face == window || face == button) << face.name().toStdString();
    }
}

TEST(ReadableThemes, EveryTextReadsOnWhatItLiesOnInDarkAndHighContrastThemes)
{
    for (const themes::Theme &theme : themes::otherThemes()) {
        SCOPED_TRACE(theme.name);
        Program program(theme.palette);
        expectEveryTextReads(program, theme);
    }
}

TEST(ReadableThemes, DarkThemesGiveTheWindowsTheThemesFaces)
{
    for (const themes::Theme &theme : themes::otherThemes()) {
        SCOPED_TRACE(theme.name);
        Program program(theme.palette);
        expectTheThemesFaces(program, theme.palette);
    }
}

// The desktop's theme switched while the program runs: every window follows
// it, and switching back shows again exactly what the light theme showed.
TEST(ReadableThemes, AThemeSwitchedWhileRunningIsFollowedByEveryWindow)
{
    // A caret that does not blink, so that two pictures of a window differ
    // only by what the theme changed.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restoreFlash
        = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    Program program(themes::lightPalette());
    const auto grabEveryWindow = [&] {
        std::vector<QImage> images {program.scheme.mainWindow()->grab().toImage()};
        for (const auto &host : program.scheme.hosts())
            images.push_back(host->scheme()->form()->grab().toImage());
        return images;
    };
    const std::vector<QImage> light = grabEveryWindow();
    for (const themes::Theme &theme : themes::otherThemes()) {
        SCOPED_TRACE(theme.name);
        {
            const themes::ScopedPalette switched(theme.palette);
            QCoreApplication::processEvents();
            expectEveryTextReads(program, theme);
            expectTheThemesFaces(program, theme.palette);
        }
        QCoreApplication::processEvents();
        const std::vector<QImage> back = grabEveryWindow();
        ASSERT_EQ(back.size(), light.size());
        for (std::size_t i = 0; i < light.size(); ++i) {
            SCOPED_TRACE(i == 0
                    ? std::string("main window")
                    : program.scheme.hosts()[i - 1]->scheme()->form()->windowTitle().toStdString());
            EXPECT_EQ(back[i], light[i]);
        }
    }
}

// A label drawn as designed: the designed text colour on the designed face.
QImage designedLook(const components::THILabel *label, const QColor &text, const QColor &face)
{
    QWidget container;
    QPalette palette = container.palette();
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::WindowText, text);
    container.setPalette(palette);
    container.setAutoFillBackground(true);
    components::THILabel reference(&container);
    reference.setFont(label->font());
    reference.setLabelText(label->text());
    container.resize(label->size());
    reference.resize(label->size());
    return container.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(ReadableThemes, TheLightPaletteShowsTheDesignedColours)
{
    Program program(themes::lightPalette());
    const QColor grey(200, 200, 200);
    const QColor navy(0, 0, 128);
    const QColor red(255, 0, 0);
    const QColor face = themes::lightPalette().color(QPalette::Button);

    struct Case
    {
        const char *windowClass;
        const char *label; ///< every label of the window when null
        QColor text;
        QColor background;
    };
    const Case cases[] = {
        {"TClassChildForm_15A7A64", "prompt", Qt::black, grey},
        {"TClassChildForm_15A7A64", "upperGroup1", navy, grey},
        {"TClassChildForm_15A7A64", "lowerGroup1", red, grey},
        {"TClassChildForm_15A7A64", "result1", Qt::black, grey},
        {"TClassChildForm_1651264", "result1", Qt::black, grey},
        {"TClassChildForm_1651264", "lookup1_35", red, grey},
        {"TClassChildForm_163C2F8", "upperGroup6", navy, grey},
        {"TClassChildForm_16351D8", nullptr, Qt::black, face}, // every line of the help text
        {"TClassChildForm_1630494", nullptr, Qt::black, grey}, // the labels on the panel
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.windowClass) + " " + (c.label ? c.label : "labels"));
        components::Form *form = program.scheme.host(c.windowClass)->scheme()->form();
        const QImage image = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int compared = 0;
        for (const auto *label : form->findChildren<components::THILabel *>()) {
            if (c.label && label->objectName() != QLatin1String(c.label))
                continue;
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_EQ(image.copy(inForm(label, label->rect(), form)),
                designedLook(label, c.text, c.background));
            ++compared;
        }
        EXPECT_GT(compared, 0);
    }

    // The menu bar: navy on the button face, as designed.
    QMenuBar *bar = program.scheme.mainWindow()->menuBar();
    const QImage image = bar->grab().toImage();
    for (QAction *action : bar->actions()) {
        SCOPED_TRACE(action->text().toStdString());
        const Ink ink = inkIn(image, bar->actionGeometry(action));
        EXPECT_EQ(ink.background, face);
        // The strokes of the bar's 10 pt text reach their full colour.
        EXPECT_EQ(ink.text, navy) << themes::describe(ink);
    }
}

} // namespace

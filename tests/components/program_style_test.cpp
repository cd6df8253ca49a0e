#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolButton>

#include "components/fonts.h"
#include "components/program_style.h"

namespace {

// The test binary starts with the program's look, as the program does.
TEST(ProgramStyle, OnlyTheMenuBarOverflowButtonGoesWithoutItsPicture)
{
    const QStyle *style = QApplication::style();
    ASSERT_NE(dynamic_cast<const components::ProgramStyle *>(style), nullptr);
    EXPECT_TRUE(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).isNull());
    EXPECT_TRUE(style->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).isNull());
    for (const auto icon : {QStyle::SP_MessageBoxWarning, QStyle::SP_DirIcon, QStyle::SP_FileIcon})
        EXPECT_FALSE(style->standardIcon(icon).isNull()) << icon;

    QMenuBar bar;
    const auto *overflow = bar.findChild<QToolButton *>("qt_menubar_ext_button");
    ASSERT_NE(overflow, nullptr);
    EXPECT_TRUE(overflow->icon().isNull());
}

// Message boxes and file dialogs speak in the windows' font.
TEST(ProgramStyle, DialogsTakeTheWindowsFont)
{
    const QFont windows = components::windowFont("MS Sans Serif", 8);
    EXPECT_EQ(QApplication::font(), windows);
    QMessageBox box(QMessageBox::Warning, "6 из 45", "Не удалось сохранить журнал.");
    const auto *text = box.findChild<QLabel *>("qt_msgbox_label");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(QFontInfo(text->font()).family(), QFontInfo(windows).family());
    EXPECT_EQ(QFontInfo(text->font()).pixelSize(), QFontInfo(windows).pixelSize());
}

} // namespace

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QToolButton>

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

} // namespace

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLocale>
#include <QMessageBox>

#include "components/qt_translation.h"

namespace {

// The test binary starts with the program's look and language, as the program does.
TEST(QtTranslation, TheTranslationIsWhereThePlatformKeepsIt)
{
    EXPECT_TRUE(QDir(components::qtTranslationsFolder()).exists("qtbase_ru.qm"))
        << components::qtTranslationsFolder().toStdString();
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
}

TEST(QtTranslation, MessageBoxButtonsSpeakRussian)
{
    struct Case
    {
        QMessageBox::StandardButton button;
        const char *text;
    };
    const Case cases[] = {
        {QMessageBox::Yes, "&Да"},
        {QMessageBox::No, "&Нет"},
        {QMessageBox::Cancel, "Отмена"},
        {QMessageBox::Save, "Сохранить"},
        {QMessageBox::Open, "Открыть"},
        {QMessageBox::Close, "Закрыть"},
        {QMessageBox::Discard, "Отклонить"},
    };
    QMessageBox box;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        box.setStandardButtons(c.button);
        ASSERT_NE(box.button(c.button), nullptr);
        EXPECT_EQ(box.button(c.button)->text(), QString::fromUtf8(c.text));
    }
}

} // namespace

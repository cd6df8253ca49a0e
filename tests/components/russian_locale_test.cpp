#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <clocale>
#include <functional>
#include <string>

#include "components/journal_file_dialog.h"
#include "components/thi_o_dialog.h"
#include "components/thi_s_dialog.h"

namespace {

// These tests run twice: with the suite, and once more under a Russian
// system's locale (LANG=ru_RU.UTF-8, ZL_RUSSIAN_SYSTEM set), where the locale
// itself must be there.
TEST(RussianLocale, TheSystemIsRussianWhereTheRunSaysSo)
{
    if (!qEnvironmentVariableIsSet("ZL_RUSSIAN_SYSTEM"))
        GTEST_SKIP() << "not the run under a Russian system's locale";
    EXPECT_EQ(QLocale::system().language(), QLocale::Russian)
        << QLocale::system().name().toStdString();
    // The C library takes the system's locale only where it exists: a
    // Russian one on Windows, a generated one on Linux.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    const char *system = std::setlocale(LC_CTYPE, "");
    const std::string name = system != nullptr ? system : "none";
    std::setlocale(LC_CTYPE, before.c_str());
    EXPECT_TRUE(name.find("ru") != std::string::npos || name.find("Russian") != std::string::npos)
        << name << ": is ru_RU.UTF-8 generated (scripts/russian-locale)?";
}

// Every text a person reads on a widget: labels, button captions, tooltips.
QStringList shownTexts(const QWidget *window)
{
    QStringList texts;
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisibleTo(window) && !label->text().isEmpty())
            texts << label->text();
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window))
            continue;
        for (const QString &text : {button->text(), button->toolTip()})
            if (!text.isEmpty())
                texts << text;
    }
    return texts;
}

// The English words among them: two Latin letters or more.
QStringList englishWords(const QStringList &texts)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList words;
    for (const QString &text : texts)
        for (const QRegularExpressionMatch &m : word.globalMatch(text))
            words << m.captured();
    return words;
}

// Runs `open`, which shows a modal window, and reads that window's texts.
QStringList textsOfModal(const std::function<void()> &open)
{
    QStringList texts;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        timer.stop();
        texts = shownTexts(modal);
        modal->close();
    });
    timer.start();
    open();
    return texts;
}

TEST(RussianLocale, TheJournalFileDialogsSpeakRussian)
{
    QWidget owner;
    owner.show();
    components::THIODialog openDialog(&owner);
    components::THISDialog saveDialog(&owner);
    struct Case
    {
        const char *what;
        components::JournalFileDialog *dialog;
        const char *accept;
    };
    const Case cases[] = {{"open", &openDialog, "&Открыть"}, {"save", &saveDialog, "&Сохранить"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList texts = textsOfModal([&] { c.dialog->execute(); });
        SCOPED_TRACE(texts.join(QStringLiteral(" | ")).toStdString());
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.accept)));
        EXPECT_TRUE(texts.contains(QStringLiteral("Отмена")));
        EXPECT_TRUE(texts.contains(QStringLiteral("&Имя файла:")));
        EXPECT_TRUE(englishWords(texts).isEmpty()) << englishWords(texts).join(' ').toStdString();
    }
}

TEST(RussianLocale, AQuestionsButtonsSpeakRussian)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("ЗЕНТА ЛОТО"),
        QStringLiteral("Сохранить журнал?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const QStringList texts = textsOfModal([&] { box.exec(); });
    SCOPED_TRACE(texts.join(QStringLiteral(" | ")).toStdString());
    for (const char *button : {"&Да", "&Нет", "Отмена"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(button))) << button;
    EXPECT_TRUE(englishWords(texts).isEmpty()) << englishWords(texts).join(' ').toStdString();
}

} // namespace

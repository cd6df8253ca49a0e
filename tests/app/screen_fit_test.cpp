#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TClassMainForm_15A9B28.h"
#include "app/main_window.h"
#include "app/secondary_window_host.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "components/screen_fit.h"
#include "components/thi_string_table.h"
#include "components/window_frame.h"
#include "windows/lottery_window.h"
#include "windows/lottery_window_scheme.h"
#include "windows/window_scheme.h"

namespace {

using app::TClassMainForm_15A9B28;

// The windows of the described layout, by class, with their outer sizes.
const char *const kDescribed[] = {"TClassChildForm_15A7A64", "TClassChildForm_1651264",
    "TClassChildForm_16B6AC8", "TClassChildForm_1614B84", "TClassChildForm_15CD5BC",
    "TClassChildForm_15E0DE4", "TClassChildForm_15FC110", "TClassChildForm_163C2F8",
    "TClassChildForm_1630494", "TClassChildForm_16351D8"};

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The window with the frame it is given room for, where the screen has it.
QRect outer(const QWidget *window)
{
    return QRect(window->pos(), window->size().grownBy(components::assumedFrame(window)));
}

// Whether every button can be reached: inside the window, or inside a part
// that scrolls to it.
void expectUsable(const QWidget *window)
{
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->window() != window)
            continue;
        bool scrolls = false;
        for (const QWidget *up = button->parentWidget(); up && up != window;
             up = up->parentWidget())
            scrolls = scrolls || qobject_cast<const QScrollArea *>(up) != nullptr;
        const QRect at(button->mapTo(window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(scrolls || window->rect().contains(at))
            << button->text().toStdString() << " lies outside the window";
    }
}

void expectFits(const QWidget *window)
{
    SCOPED_TRACE(window->windowTitle().toStdString());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(available().contains(outer(window)))
        << outer(window).x() << ',' << outer(window).y() << ' ' << outer(window).width() << "x"
        << outer(window).height() << " on " << available().width() << "x" << available().height();
    expectUsable(window);
}

// Runs `answer` on each of the next `count` modal dialogs as they come up.
void whenModal(int count, const std::function<void(QDialog *)> &answer)
{
    auto *poll = new QTimer;
    auto left = std::make_shared<int>(count);
    auto last = std::make_shared<QPointer<QDialog>>();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, left, last, answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == *last)
            return;
        *last = dialog;
        if (--*left == 0) {
            poll->stop();
            poll->deleteLater();
        }
        answer(dialog);
    });
    poll->start();
}

bool chooseMenuItem(const windows::LotteryWindow &window, const QString &text)
{
    for (QAction *action : window.table()->contextMenu()->actions())
        if (QString(action->text()).remove(QLatin1Char('&')) == text) {
            action->trigger();
            return true;
        }
    return false;
}

class ScreenFit : public testing::Test
{
protected:
    void SetUp() override
    {
        m_scheme = std::make_unique<TClassMainForm_15A9B28>();
        m_scheme->start();
    }

    components::Form *form(const char *windowClass) const
    {
        return m_scheme->host(windowClass)->scheme()->form();
    }

    windows::LotteryWindow &lottery(const char *windowClass) const
    {
        return static_cast<windows::LotteryWindowScheme *>(m_scheme->host(windowClass)->scheme())
            ->window();
    }

    std::unique_ptr<TClassMainForm_15A9B28> m_scheme;
};

// The described windows open at their described size wherever that fits,
// their frame inside the screen's free area; on a smaller screen they shrink
// and scroll.
TEST_F(ScreenFit, TheDescribedWindowsKeepTheirSizeWhereItFits)
{
    expectFits(m_scheme->mainWindow());
    const QMargins frame(components::kFrameMetrics.border,
        components::kFrameMetrics.border + components::kFrameMetrics.caption,
        components::kFrameMetrics.border, components::kFrameMetrics.border);
    for (const char *windowClass : kDescribed) {
        SCOPED_TRACE(windowClass);
        components::Form *window = form(windowClass);
        const QSize designed = components::clientSizeForOuter(window->outerSize());
        // Shown as the host shows a modeless window; a modal one would wait here.
        window->showModeless();
        expectFits(window);
        if (available().size().boundedTo(designed.grownBy(frame)) == designed.grownBy(frame)) {
            EXPECT_EQ(window->size(), designed);
        } else {
            EXPECT_NE(window->findChild<QScrollArea *>(), nullptr) << "shrunk without scrolling";
        }
        window->close();
    }
}

// The added windows, larger by design than a small screen, open inside it.
TEST_F(ScreenFit, TheAddedWindowsOpenInsideTheScreen)
{
    windows::LotteryWindow &w = lottery("TClassChildForm_15A7A64");
    w.form()->showModeless();
    std::vector<std::string> rows;
    for (int draw = 1; draw <= 30; ++draw) {
        rows.push_back("1-11-21\t22-2-12\t3-13-23\t9-19-29\t5-15-25\t" + std::to_string(draw));
        rows.push_back(std::to_string(1 + draw % 36) + "\t" + std::to_string(1 + (draw + 7) % 36)
            + "\t" + std::to_string(1 + (draw + 14) % 36) + "\t"
            + std::to_string(1 + (draw + 21) % 36) + "\t" + std::to_string(1 + (draw + 28) % 36));
    }
    w.journal()->addRows(rows);

    const char *const items[]
        = {"Проверка прогноза…", "Статистика номеров…", "Составить билеты…", "Проверка билетов…"};
    for (const char *item : items) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(chooseMenuItem(w, QString::fromUtf8(item)));
        QWidget *opened = QApplication::activeWindow();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != w.form() && top != m_scheme->mainWindow()
                && !qobject_cast<QMenu *>(top))
                opened = top;
        ASSERT_NE(opened, nullptr);
        expectFits(opened);
        opened->close();
    }

    // The print preview, and the file dialog with the import preview after it.
    whenModal(1, [](QDialog *preview) {
        expectFits(preview);
        preview->reject();
    });
    ASSERT_TRUE(chooseMenuItem(w, QStringLiteral("Печать…")));
    QTemporaryDir dir;
    const QString archive = dir.filePath("archive.csv");
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("31;1;2;3;4;5\r\n32;6;7;8;9;10\r\n");
    file.close();
    int seen = 0;
    whenModal(2, [&](QDialog *dialog) {
        expectFits(dialog);
        ++seen;
        if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            name->setText(archive);
            QTest::keyClick(name, Qt::Key_Return);
        } else {
            dialog->reject();
        }
    });
    ASSERT_TRUE(chooseMenuItem(w, QStringLiteral("Импорт тиражей…")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen == 2; }, 5000));
}

} // namespace

#pragma once

#include <QAction>
#include <QTest>
#include <QWidget>

#include <memory>
#include <ostream>
#include <string_view>

#include "components/event_gate.h"
#include "components/form.h"
#include "components/refresh_timer.h"
#include "components/thi_label.h"
#include "windows/hiChildForm_15A7A64.h"
#include "windows/hiChildForm_15CD5BC.h"
#include "windows/hiChildForm_15E0DE4.h"
#include "windows/hiChildForm_15FC110.h"
#include "windows/hiChildForm_1614B84.h"
#include "windows/hiChildForm_163C2F8.h"
#include "windows/hiChildForm_1651264.h"
#include "windows/hiChildForm_16B6AC8.h"
#include "windows/lottery_window.h"

namespace lottery_test {

/// A menu item's text as the menu shows it: without the mark of its
/// underlined key.
inline QString shownText(const QAction *action)
{
    return QString(action->text()).remove(QLatin1Char('&'));
}

/// One lottery window scheme built for a test, with its main window and gate.
struct Built
{
    std::unique_ptr<windows::WindowScheme> scheme;
    windows::LotteryWindow *window = nullptr;

    components::Form *form() const { return scheme->form(); }
};

template<class Scheme> Built build(QWidget *owner, const components::EventGate &gate)
{
    auto scheme = std::make_unique<Scheme>(owner, gate);
    windows::LotteryWindow *window = &scheme->window();
    return {std::move(scheme), window};
}

struct WindowCase
{
    std::string_view id;
    Built (*build)(QWidget *, const components::EventGate &);
};

// Tests over every window are named by the window, not by the bytes of the case.
inline void PrintTo(const WindowCase &c, std::ostream *os)
{
    *os << c.id;
}

inline constexpr WindowCase kWindows[] = {
    {"15A7A64", &build<windows::TClassChildForm_15A7A64>},
    {"1651264", &build<windows::TClassChildForm_1651264>},
    {"16B6AC8", &build<windows::TClassChildForm_16B6AC8>},
    {"1614B84", &build<windows::TClassChildForm_1614B84>},
    {"15CD5BC", &build<windows::TClassChildForm_15CD5BC>},
    {"15E0DE4", &build<windows::TClassChildForm_15E0DE4>},
    {"15FC110", &build<windows::TClassChildForm_15FC110>},
    {"163C2F8", &build<windows::TClassChildForm_163C2F8>},
};

inline const WindowCase &windowCase(std::string_view id)
{
    for (const WindowCase &c : kWindows)
        if (c.id == id)
            return c;
    return kWindows[0];
}

/// A main window to own the lottery windows and an open gate, as after start-up.
struct Owner
{
    Owner() { gate.open(); }

    Built open(std::string_view id) { return windowCase(id).build(&main, gate); }

    QWidget main;
    components::EventGate gate;
};

/// Waits for the refresh to show `text` in a result label.
inline bool showsWithinTicks(const components::THILabel *label, const QString &text)
{
    return QTest::qWaitFor([&] { return label->text() == text; }, 2000);
}

/// Waits until the window's refresh has handled `ticks` more ticks; a refresh
/// must be pending, or no tick comes.
inline bool waitTicks(const windows::LotteryWindow &window, int ticks)
{
    const long long until = window.refreshTimer().handledTicks() + ticks;
    return QTest::qWaitFor([&] { return window.refreshTimer().handledTicks() >= until; }, 2000);
}

/// Waits until the window's refresh has shown every change it was told of.
inline bool settled(const windows::LotteryWindow &window)
{
    return QTest::qWaitFor([&] { return !window.refreshTimer().isPending(); }, 2000);
}

/// Types text that may hold Cyrillic, one character at a time.
inline void type(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace lottery_test

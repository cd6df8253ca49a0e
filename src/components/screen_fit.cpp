#include "components/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "components/form.h"
#include "components/window_frame.h"

namespace components {
namespace {

QRect availableArea(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QScrollArea *scrollingArea()
{
    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("screenFitScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The window's own background, not the scroll area's.
    area->viewport()->setAutoFillBackground(false);
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

/// Puts what a laid-out window shows into a scroll area filling it, so
/// that the window may be smaller than its content needs.
void scrollLaidOutContent(QWidget *window)
{
    QLayout *layout = window->layout();
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("screenFitContent"));
    // Takes the layout from the window, and with it every widget it holds.
    content->setLayout(layout);
    QScrollArea *area = scrollingArea();
    area->setWidget(content);
    auto *frame = new QVBoxLayout(window);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(area);
}

/// The same for a window whose controls stand where its design puts them:
/// they move, in the same places, onto a page of the designed client size.
void scrollPlacedContent(QWidget *window)
{
    std::vector<QWidget *> controls;
    for (QObject *child : window->children())
        if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow())
            controls.push_back(widget);
    // The keyboard walks the controls in the order it walked them before.
    std::vector<QPointer<QWidget>> focusOrder;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        focusOrder.emplace_back(w);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("screenFitContent"));
    content->setFixedSize(window->size());
    for (QWidget *control : controls) {
        const QPoint at = control->pos();
        const bool hidden = control->isHidden();
        control->setParent(content);
        control->move(at);
        control->setVisible(!hidden);
    }
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        if (focusOrder[i - 1] && focusOrder[i] && focusOrder[i - 1]->window() == window
            && focusOrder[i]->window() == window)
            QWidget::setTabOrder(focusOrder[i - 1], focusOrder[i]);
    QScrollArea *area = scrollingArea();
    area->setWidgetResizable(false);
    area->setWidget(content);
    area->setParent(window);
    area->setGeometry(window->rect());
    area->show();
}

bool scrollsAlready(const QWidget *window)
{
    return window->findChild<QScrollArea *>(
               QStringLiteral("screenFitScrollArea"), Qt::FindDirectChildrenOnly)
        != nullptr;
}

class ScreenFitter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // Menus, tips and message boxes place and size themselves.
            if (widget->isWindow() && !qobject_cast<QMenu *>(widget)
                && !qobject_cast<QMessageBox *>(widget)
                && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog))
                fitOnScreen(widget);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QMargins assumedFrame(const QWidget *window)
{
    const QMargins nominal(kFrameMetrics.border, kFrameMetrics.border + kFrameMetrics.caption,
        kFrameMetrics.border, kFrameMetrics.border);
    const QWindow *handle = window->windowHandle();
    if (!handle)
        return nominal;
    const QMargins real = handle->frameMargins();
    return {std::max(real.left(), nominal.left()), std::max(real.top(), nominal.top()),
        std::max(real.right(), nominal.right()), std::max(real.bottom(), nominal.bottom())};
}

void fitOnScreen(QWidget *window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;
    const QMargins frame = assumedFrame(window);
    const QSize room = area.marginsRemoved(frame).size();
    QSize size = window->size();
    if (size.width() > room.width() || size.height() > room.height()) {
        const QSize least = window->layout()
            ? window->minimumSizeHint().expandedTo(window->minimumSize())
            : window->minimumSize();
        if ((least.width() > room.width() || least.height() > room.height())
            && !scrollsAlready(window)) {
            if (window->layout())
                scrollLaidOutContent(window);
            else
                scrollPlacedContent(window);
        }
        size = size.boundedTo(room);
        if (qobject_cast<Form *>(window) || window->minimumSize() == window->maximumSize())
            window->setFixedSize(size);
        else
            window->setMinimumSize(window->minimumSize().boundedTo(size));
        window->resize(size);
        if (auto *scroll = window->findChild<QScrollArea *>(
                QStringLiteral("screenFitScrollArea"), Qt::FindDirectChildrenOnly);
            scroll && !window->layout())
            scroll->setGeometry(window->rect());
    }
    // Inside the area, frame included; a window that lies inside stays put.
    // A window's position is that of its frame.
    const QRect outer(window->pos(), size.grownBy(frame));
    QPoint at = window->pos();
    if (outer.left() < area.left())
        at.rx() += area.left() - outer.left();
    else if (outer.right() > area.right())
        at.rx() -= outer.right() - area.right();
    if (outer.top() < area.top())
        at.ry() += area.top() - outer.top();
    else if (outer.bottom() > area.bottom())
        at.ry() -= outer.bottom() - area.bottom();
    if (at != window->pos())
        window->move(at);
}

void keepWindowsOnScreen()
{
    static ScreenFitter *const fitter = new ScreenFitter(qApp);
    qApp->installEventFilter(fitter);
}

} // namespace components

#include "components/theme_colours.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace components {
namespace {

// A window is told when the application's palette changes, the widgets in
// it only that their own palette changed; either way the colours are worked
// out again once for each palette the application takes.
class ThemeColours : public QObject
{
public:
    ThemeColours(QWidget *widget, std::function<void()> apply)
        : QObject(widget)
        , m_apply(std::move(apply))
    {
        m_appliedFor = QApplication::palette().cacheKey();
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ApplicationPaletteChange || type == QEvent::PaletteChange) {
            const qint64 palette = QApplication::palette().cacheKey();
            // Set first: what `apply` sets raises a palette change of its own.
            if (palette != m_appliedFor) {
                m_appliedFor = palette;
                m_apply();
            }
        }
        return false;
    }

private:
    std::function<void()> m_apply;
    qint64 m_appliedFor = 0;
};

} // namespace

void followThemeColours(QWidget *widget, std::function<void()> apply)
{
    apply();
    new ThemeColours(widget, std::move(apply));
}

} // namespace components

// Renders the main window, every secondary window and each popup menu open
// with one item highlighted, to PNG files in the given folder:
//   QT_QPA_PLATFORM=offscreen snapshot docs/screenshots
// Windows are drawn at their designed outer size inside a plain caption bar and
// border of the nominal frame metrics, since offscreen windows have no frame.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <array>
#include <cstdio>
#include <string_view>

#include "app/TClassMainForm_15A9B28.h"
#include "app/main_window.h"
#include "app/secondary_window_host.h"
#include "components/fonts.h"
#include "components/form.h"
#include "components/menu_bar.h"
#include "components/popup_menu.h"
#include "components/program_style.h"
#include "components/system_colours.h"
#include "components/window_frame.h"

namespace {

struct Picture
{
    std::string_view windowClass;
    const char *file;
};

constexpr std::array<Picture, 10> kWindows = {{
    {"TClassChildForm_15A7A64", "forecast-5-36.png"},
    {"TClassChildForm_1651264", "forecast-mini-5-36.png"},
    {"TClassChildForm_16B6AC8", "forecast-6-45.png"},
    {"TClassChildForm_1614B84", "forecast-6-56.png"},
    {"TClassChildForm_15CD5BC", "exclusion-5-36.png"},
    {"TClassChildForm_15E0DE4", "exclusion-6-45.png"},
    {"TClassChildForm_15FC110", "exclusion-6-49.png"},
    {"TClassChildForm_163C2F8", "exclusion-6-56.png"},
    {"TClassChildForm_1630494", "version.png"},
    {"TClassChildForm_16351D8", "description.png"},
}};

// The client area inside a caption bar and border of the nominal metrics; the
// main window also has a minimize button and a disabled maximize button.
QImage framed(QWidget *window, const QSize &outer, bool mainWindow = false)
{
    const components::FrameMetrics m = components::kFrameMetrics;
    QImage image(outer, QImage::Format_RGB32);
    image.fill(components::systemColour(components::SystemColour::ButtonFace));
    QPainter p(&image);

    const QRect all(QPoint(0, 0), outer);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(all.topLeft(), all.topRight());
    p.drawLine(all.topLeft(), all.bottomLeft());
    p.setPen(QColor(64, 64, 64));
    p.drawLine(all.bottomLeft(), all.bottomRight());
    p.drawLine(all.topRight(), all.bottomRight());

    const QRect caption(m.border, m.border, outer.width() - 2 * m.border, m.caption - 1);
    QLinearGradient gradient(caption.topLeft(), caption.topRight());
    gradient.setColorAt(0, QColor(10, 36, 106));
    gradient.setColorAt(1, QColor(166, 202, 240));
    p.fillRect(caption, gradient);
    window->windowIcon().paint(&p, QRect(caption.left() + 2, caption.top() + 1, 16, 16));
    QFont title = components::windowFont("MS Sans Serif", 8, true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(
        caption.adjusted(21, 0, -20, 0), Qt::AlignLeft | Qt::AlignVCenter, window->windowTitle());
    struct Button
    {
        int fromRight;
        const char16_t *glyph;
        bool enabled;
    };
    const Button buttons[] = {{17, u"×", true}, {53, u"_", true}, {35, u"□", false}};
    for (const Button &b : buttons) {
        if (b.fromRight > 17 && !mainWindow)
            continue;
        const QRect box(caption.right() - b.fromRight, caption.top() + 2, 16, 14);
        p.fillRect(box, components::systemColour(components::SystemColour::ButtonFace));
        p.setPen(b.enabled ? Qt::black : Qt::gray);
        p.drawText(box, Qt::AlignCenter, QString::fromUtf16(b.glyph));
    }

    p.drawImage(QPoint(m.border, m.border + m.caption), window->grab().toImage());
    return image;
}

bool save(const QImage &image, const QDir &out, const char *file)
{
    const QString path = out.filePath(QString::fromLatin1(file));
    const bool ok = image.save(path);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "cannot write", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    components::installProgramLook();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "snapshot: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    app::TClassMainForm_15A9B28 scheme;
    scheme.start();
    app::MainWindow *main = scheme.mainWindow();
    QApplication::processEvents();
    const QSize mainOuter(
        app::TClassMainForm_15A9B28::kOuterWidth, app::TClassMainForm_15A9B28::kOuterHeight);
    bool ok = save(framed(main, mainOuter, true), out, "main-window.png");

    for (const Picture &picture : kWindows) {
        components::Form *form = scheme.host(picture.windowClass)->scheme()->form();
        form->show(); // a plain show: a modal loop would wait for the user
        QApplication::processEvents();
        ok = save(framed(form, form->outerSize()), out, picture.file) && ok;
        form->hide();
    }

    // Each popup open under its bar item, its second entry highlighted.
    struct Open
    {
        components::PopupMenu *popup;
        const char *file;
    };
    const Open popups[] = {{scheme.forecastPopup(), "popup-forecast.png"},
        {scheme.exclusionPopup(), "popup-exclusion.png"}, {scheme.helpPopup(), "popup-help.png"}};
    components::MenuBar *bar = scheme.menuBar();
    for (std::size_t i = 0; i < std::size(popups); ++i) {
        QAction *barItem = bar->actions().at(static_cast<qsizetype>(i));
        bar->setActiveAction(barItem);
        const QImage window = framed(main, mainOuter, true);
        const QPoint below
            = QPoint(components::kFrameMetrics.border,
                  components::kFrameMetrics.border + components::kFrameMetrics.caption)
            + bar->actionGeometry(barItem).bottomLeft() + QPoint(6, -2);

        components::PopupMenu *popup = popups[i].popup;
        popup->popup(main->mapToGlobal(QPoint(0, main->height())));
        popup->setActiveAction(popup->actions().at(1));
        QApplication::processEvents();
        const QImage menu = popup->grab().toImage();
        popup->hide();
        bar->setActiveAction(nullptr);

        QImage canvas(std::max(window.width(), below.x() + menu.width()),
            std::max(window.height(), below.y() + menu.height()), QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        p.drawImage(0, 0, window);
        p.drawImage(below, menu);
        p.end();
        ok = save(canvas, out, popups[i].file) && ok;
    }

    main->close();
    return ok ? 0 : 1;
}

// Renders the main window, every secondary window and each popup menu open
// with one item highlighted, to PNG files in the given folder:
//   QT_QPA_PLATFORM=offscreen snapshot docs/screenshots
// Windows are drawn at their designed outer size inside a plain caption bar and
// border of the nominal frame metrics, since offscreen windows have no frame.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <array>
#include <cstdio>
#include <string_view>

#include "analysis/archive_rows.h"
#include "analysis/draw_archive.h"
#include "analysis/progress.h"
#include "app/TClassMainForm_15A9B28.h"
#include "app/main_window.h"
#include "app/secondary_window_host.h"
#include "components/fonts.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "components/menu_bar.h"
#include "components/popup_menu.h"
#include "components/program_style.h"
#include "components/system_colours.h"
#include "components/thi_edit.h"
#include "components/window_frame.h"
#include "windows/draw_import_preview.h"
#include "windows/forecast_check_window.h"
#include "windows/lottery_window.h"
#include "windows/lottery_window_scheme.h"
#include "windows/number_statistics_window.h"
#include "windows/wheel_window.h"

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

// An archive of draws of a 5 из 36 lottery, newest first, the same on every
// run, with two lines the import passes over.
QByteArray demoArchive()
{
    QByteArray bytes = "Тираж;Дата;Числа\r\n";
    unsigned state = 2026;
    for (int draw = 260; draw >= 1; --draw) {
        QByteArray line = QByteArray::number(draw) + ";01.01.2026";
        unsigned long long taken = 0;
        for (int drawn = 0; drawn < 5;) {
            state = state * 1103515245U + 12345U;
            const int number = static_cast<int>((state >> 16) % 36U) + 1;
            if ((taken & (1ULL << number)) != 0)
                continue;
            taken |= 1ULL << number;
            line += ';' + QByteArray::number(number);
            ++drawn;
        }
        bytes += line + "\r\n";
        if (draw == 200)
            bytes += "199;31.12.2025;4;17;40;3;2\r\n";
        if (draw == 100)
            bytes += "99;30.12.2025;4;4;21;3;2\r\n";
    }
    return bytes;
}

// The wheel window of the 5 из 36 forecast window after four numbers were
// entered: its pool is the twelve numbers of the shown groups, tickets
// "3 если 4". A pool of twelve keeps the search short in any build, so the
// picture is the same in every one.
bool saveWheelWindow(windows::LotteryWindow &window, const QDir &out)
{
    const char *const entered[] = {"7", "12", "25", "30"};
    for (int position = 1; position <= 4; ++position)
        window.entry(position)->setText(QString::fromLatin1(entered[position - 1]));
    // The refresh shows the groups within a tick or two.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 200)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    windows::WheelWindow *wheel = windows::WheelWindow::open(window);
    QComboBox *guarantee = wheel->guaranteeBox();
    guarantee->setCurrentIndex(guarantee->findText(QStringLiteral("3 если 4")));
    if (!wheel->makeTickets())
        return false;
    QApplication::processEvents();
    const bool ok = save(wheel->grab().toImage(), out, "wheel-window.png");
    wheel->hide();
    return ok;
}

// The analysis windows of the 5 из 36 forecast window over the demo archive.
bool saveAnalysisWindows(app::TClassMainForm_15A9B28 &scheme, const QDir &out)
{
    auto *lottery = dynamic_cast<windows::LotteryWindowScheme *>(
        scheme.host("TClassChildForm_15A7A64")->scheme());
    if (lottery == nullptr)
        return false;
    windows::LotteryWindow &window = lottery->window();
    analysis::Progress progress;
    const QByteArray archive = demoArchive();
    const analysis::ArchiveReading reading = analysis::readDrawArchive(
        std::string_view(archive.constData(), static_cast<std::size_t>(archive.size())),
        window.spec(), progress);

    bool ok = true;
    {
        windows::DrawImportPreview preview(
            reading, QStringLiteral("архив-5-36.csv"), window.form());
        preview.show();
        QApplication::processEvents();
        ok = save(preview.grab().toImage(), out, "draw-import-preview.png") && ok;
    }
    window.journal()->addRows(analysis::archiveRows(window.spec(), reading.draws, progress));
    window.form()->show();
    for (QWidget *shown :
        std::initializer_list<QWidget *> {windows::ForecastCheckWindow::open(window),
            windows::NumberStatisticsWindow::open(window)}) {
        if (shown == nullptr)
            return false;
        QApplication::processEvents();
        const bool check = qobject_cast<windows::ForecastCheckWindow *>(shown) != nullptr;
        ok = save(shown->grab().toImage(), out,
                 check ? "forecast-check.png" : "number-statistics.png")
            && ok;
        shown->hide();
    }
    ok = saveWheelWindow(window, out) && ok;
    window.form()->hide();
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

    ok = saveAnalysisWindows(scheme, out) && ok;
    main->close();
    return ok ? 0 : 1;
}

// Renders the main window, every secondary window and each popup menu open
// with one item highlighted, to PNG files in the given folder:
//   QT_QPA_PLATFORM=offscreen snapshot docs/screenshots
// or compares them, pixel for pixel, with the PNG files already there, so that
// the pictures of the README and the user's guide cannot drift from the
// program:
//   QT_QPA_PLATFORM=offscreen snapshot --check docs/screenshots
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
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <functional>
#include <string_view>

#include "analysis/archive_comparison.h"
#include "analysis/archive_rows.h"
#include "analysis/draw_archive.h"
#include "analysis/progress.h"
#include "app/TClassMainForm_15A9B28.h"
#include "app/journal_safety.h"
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
#include "components/thi_string_table.h"
#include "components/window_frame.h"
#include "windows/draw_import_preview.h"
#include "windows/forecast_check_window.h"
#include "windows/lottery_window.h"
#include "windows/lottery_window_scheme.h"
#include "windows/number_statistics_window.h"
#include "windows/ticket_check_window.h"
#include "windows/ticket_worth_window.h"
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

// Where the pictures go: written into the folder, or compared with the
// files there.
class Pictures
{
public:
    Pictures(const QDir &folder, bool check)
        : m_folder(folder)
        , m_check(check)
    { }

    bool put(const QImage &image, const char *file)
    {
        const QString name = QString::fromLatin1(file);
        const QString path = m_folder.filePath(name);
        m_made << name;
        if (!m_check) {
            const bool ok = image.save(path);
            std::fprintf(
                ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "cannot write", qPrintable(path));
            return ok;
        }
        const QImage stored(path);
        if (stored.isNull()) {
            std::fprintf(stderr, "missing %s\n", qPrintable(path));
            return false;
        }
        if (stored.convertToFormat(QImage::Format_RGB32)
            != image.convertToFormat(QImage::Format_RGB32)) {
            std::fprintf(stderr, "differs from the program: %s\n", qPrintable(path));
            return false;
        }
        std::printf("matches %s\n", qPrintable(path));
        return true;
    }

    /// In a check, a picture in the folder that nothing draws any more is
    /// a picture of a window that is gone.
    bool noOthers() const
    {
        if (!m_check)
            return true;
        bool ok = true;
        for (const QString &name : m_folder.entryList({QStringLiteral("*.png")}, QDir::Files)) {
            if (!m_made.contains(name)) {
                std::fprintf(stderr, "drawn by nothing: %s\n", qPrintable(m_folder.filePath(name)));
                ok = false;
            }
        }
        return ok;
    }

private:
    QDir m_folder;
    bool m_check;
    QStringList m_made;
};

// A popup drawn below a point of a window's picture, on white where it
// reaches past the window.
QImage withPopup(const QImage &window, const QImage &menu, const QPoint &at)
{
    QImage canvas(std::max(window.width(), at.x() + menu.width()),
        std::max(window.height(), at.y() + menu.height()), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    p.drawImage(0, 0, window);
    p.drawImage(at, menu);
    p.end();
    return canvas;
}

// The windows that the journal's context menu opens, each over the demo
// archive's journal: one line each.
struct MenuWindow
{
    const char *file;
    std::function<QWidget *(windows::LotteryWindow &)> open;
};
const MenuWindow kMenuWindows[] = {
    {"forecast-check.png", [](auto &w) { return windows::ForecastCheckWindow::open(w); }},
    {"number-statistics.png", [](auto &w) { return windows::NumberStatisticsWindow::open(w); }},
};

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
bool saveWheelWindow(windows::LotteryWindow &window, Pictures &out)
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
    bool ok = out.put(wheel->grab().toImage(), "wheel-window.png");
    // What those tickets are worth in 5 из 36, counted over every draw.
    wheel->worthButton()->click();
    auto *worth = wheel->findChild<windows::TicketWorthWindow *>();
    if (worth == nullptr)
        return false;
    QApplication::processEvents();
    ok = out.put(worth->grab().toImage(), "ticket-worth.png") && ok;
    worth->hide();
    // The same tickets against the demo journal's last draw.
    windows::TicketCheckWindow *check = windows::TicketCheckWindow::open(
        window, wheel->tickets(), QStringLiteral("составленные в окне «Составить билеты»"));
    QApplication::processEvents();
    ok = out.put(check->grab().toImage(), "ticket-check.png") && ok;
    check->hide();
    wheel->hide();
    return ok;
}

// The analysis windows of the 5 из 36 forecast window over the demo archive,
// and its journal's context menu open at the selected row.
bool saveAnalysisWindows(app::TClassMainForm_15A9B28 &scheme, Pictures &out, const QDir &scratch)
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
        const analysis::ArchiveComparison comparison = analysis::compareWithJournal(
            reading, window.journal()->journal(), window.spec(), progress);
        windows::DrawImportPreview preview(
            reading, comparison, QStringLiteral("архив-5-36.csv"), window.form());
        preview.show();
        QApplication::processEvents();
        ok = out.put(preview.grab().toImage(), "draw-import-preview.png") && ok;
    }
    window.journal()->addRows(analysis::archiveRows(window.spec(), reading.draws, progress));
    window.form()->show();
    for (const MenuWindow &shown : kMenuWindows) {
        QWidget *opened = shown.open(window);
        if (opened == nullptr)
            return false;
        QApplication::processEvents();
        ok = out.put(opened->grab().toImage(), shown.file) && ok;
        opened->hide();
    }

    // The menu as Shift+F10 opens it, its underlined keys shown.
    components::THIStringTable *table = window.table();
    table->selectRow(1);
    table->setFocus();
    QApplication::processEvents();
    QMenu *menu = table->contextMenu();
    const QRect row = table->visualRect(table->model()->index(1, 0));
    const QPoint at = table->viewport()->mapTo(window.form(), row.bottomLeft());
    menu->popup(window.form()->mapToGlobal(at));
    QApplication::processEvents();
    const QImage menuPicture = menu->grab().toImage();
    menu->hide();
    const components::FrameMetrics m = components::kFrameMetrics;
    ok = out.put(withPopup(framed(window.form(), window.form()->outerSize()), menuPicture,
                     at + QPoint(m.border, m.border + m.caption)),
             "journal-menu.png")
        && ok;
    ok = saveWheelWindow(window, out) && ok;
    window.form()->hide();
    // The demo rows are nobody's work: saved aside, they leave nothing to ask about at the end.
    return !window.journal()->save(scratch.filePath(QStringLiteral("demo.txt"))) && ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    components::installProgramLook();
    const QStringList arguments = QApplication::arguments().mid(1);
    const bool check = arguments.value(0) == QStringLiteral("--check");
    const QDir folder(arguments.value(check ? 1 : 0, QStringLiteral(".")));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "snapshot: cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    Pictures out(folder, check);

    // Recovery copies of the demo journal stay out of the user's data folder.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "snapshot: no temporary folder\n");
        return 1;
    }
    app::setRecoveryFolder(scratch.filePath(QStringLiteral("recovery")));
    // The pictures show the windows as they first open, whatever sizes and
    // folders the user's own runs remembered; and they remember nothing.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(
        QSettings::IniFormat, QSettings::UserScope, scratch.filePath(QStringLiteral("settings")));

    app::TClassMainForm_15A9B28 scheme;
    scheme.start();
    app::MainWindow *main = scheme.mainWindow();
    QApplication::processEvents();
    const QSize mainOuter(
        app::TClassMainForm_15A9B28::kOuterWidth, app::TClassMainForm_15A9B28::kOuterHeight);
    bool ok = out.put(framed(main, mainOuter, true), "main-window.png");

    for (const Picture &picture : kWindows) {
        components::Form *form = scheme.host(picture.windowClass)->scheme()->form();
        form->show(); // a plain show: a modal loop would wait for the user
        QApplication::processEvents();
        ok = out.put(framed(form, form->outerSize()), picture.file) && ok;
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

        ok = out.put(withPopup(window, menu, below), popups[i].file) && ok;
    }

    ok = saveAnalysisWindows(scheme, out, QDir(scratch.path())) && ok;
    ok = out.noOthers() && ok;
    main->close();
    return ok ? 0 : 1;
}

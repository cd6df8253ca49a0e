#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QProxyStyle>
#include <QScreen>
#include <QTimer>

#include <map>
#include <string>
#include <vector>

#include "app/TClassMainForm_15A9B28.h"
#include "app/entry.h"
#include "app/main_window.h"
#include "components/program_style.h"
#include "components/window_frame.h"

namespace {

bool infoSwitch(std::vector<std::string> args)
{
    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return app::isInfoSwitch(static_cast<int>(args.size()), argv.data());
}

TEST(Entry, OnlyTheExactFirstArgumentIsTheInfoSwitch)
{
    EXPECT_TRUE(infoSwitch({"zenta-loto", "/ih"}));
    EXPECT_TRUE(infoSwitch({"zenta-loto", "/ih", "more"}));
    EXPECT_FALSE(infoSwitch({"zenta-loto"}));
    EXPECT_FALSE(infoSwitch({"zenta-loto", "/IH"}));
    EXPECT_FALSE(infoSwitch({"zenta-loto", "ih"}));
    EXPECT_FALSE(infoSwitch({"zenta-loto", "/ih "}));
    EXPECT_FALSE(infoSwitch({"zenta-loto", "x", "/ih"}));
}

// What Qt made of a command line, as the program started with it reports.
std::map<std::string, std::string> startedWith(const QStringList &arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZL_ENTRY_PROBE), arguments);
    std::map<std::string, std::string> report;
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished();
        return report;
    }
    report["exit"] = std::to_string(program.exitCode());
    // A Windows program ends its lines with CR LF.
    for (const QString &line : QString::fromUtf8(program.readAllStandardOutput()).split('\n'))
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            report[line.left(equals).toStdString()]
                = line.mid(equals + 1).chopped(line.endsWith('\r') ? 1 : 0).toStdString();
    return report;
}

// Only the first argument means anything to the program; Qt's own options
// (the caption, the place of the first window, mirrored menus) do not act,
// while the platform is still chosen from the environment.
TEST(Entry, QtOptionsOnTheCommandLineDoNotAct)
{
    const QPoint centred = components::centredPosition(
        QGuiApplication::primaryScreen()->geometry().size(), {365, 53});
    const std::map<std::string, std::string> plain {{"exit", "0"}, {"platform", "offscreen"},
        {"title", "ЗЕНТА ЛОТО"},
        {"position", std::to_string(centred.x()) + "," + std::to_string(centred.y())},
        {"rightToLeft", "0"}};
    const QStringList commandLines[] = {
        {},
        {"-qwindowtitle", "Foo"},
        {"-qwindowgeometry", "+10+10"},
        {"-geometry", "+10+10"},
        {"x", "-reverse"},
        {"-reverse", "-platform", "minimal"},
    };
    for (const QStringList &arguments : commandLines) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_EQ(startedWith(arguments), plain);
    }
}

TEST(Entry, CentringTruncatesTowardZeroAndNeverClamps)
{
    using components::centredPosition;
    EXPECT_EQ(centredPosition({1024, 768}, {663, 512}), QPoint(180, 128));
    EXPECT_EQ(centredPosition({800, 600}, {755, 536}), QPoint(22, 32));
    EXPECT_EQ(centredPosition({800, 600}, {365, 53}), QPoint(217, 273)); // odd differences
    EXPECT_EQ(centredPosition({640, 480}, {663, 512}), QPoint(-11, -16)); // toward zero, not down
}

TEST(MainForm, ShowsTheCentredMainWindowWhenStarted)
{
    app::TClassMainForm_15A9B28 scheme;
    app::MainWindow *window = scheme.mainWindow();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(scheme.eventGate().isOpen()); // nothing reacts while it is built
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ЗЕНТА ЛОТО"));
    EXPECT_EQ(window->pos(),
        components::centredPosition(
            QGuiApplication::primaryScreen()->geometry().size(), {365, 53}));
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    scheme.start();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(scheme.eventGate().isOpen());

    window->close();
    EXPECT_FALSE(scheme.eventGate().isOpen());
}

} // namespace

namespace {

// Answers the next modal widget (the message box) with Enter.
void answerModalSoon(QStringList *seenTitles, QList<QWidget *> *windowsSeen)
{
    QTimer::singleShot(50, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        seenTitles->append(box->windowTitle());
        seenTitles->append(box->text());
        seenTitles->append(QString::number(box->buttons().size()));
        seenTitles->append(box->parentWidget() ? "owned" : "no owner");
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                windowsSeen->append(w);
        box->button(QMessageBox::Ok)->click();
    });
}

TEST(Entry, TheInfoSwitchShowsOnlyTheMessageBoxAndReturnsZero)
{
    QStringList seen;
    QList<QWidget *> visible;
    answerModalSoon(&seen, &visible);
    EXPECT_EQ(app::runInApplication(true), 0);
    EXPECT_EQ(seen, QStringList({"HiAsm Info", "Сделано в HiAsm.", "1", "no owner"}));
    EXPECT_EQ(visible.size(), 1); // the box alone, no main window
}

// A platform theme that puts the style's pictures on dialog buttons, as
// desktops without a theme of their own do: a green tick on "OK".
class PicturesOnDialogButtons : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

TEST(Entry, TheInfoBoxIsPlainWhateverThePlatformTheme)
{
    QApplication::setStyle(new components::ProgramStyle(new PicturesOnDialogButtons));
    bool pictureOnOk = true;
    bool pictureInBox = true;
    QTimer::singleShot(50, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        pictureOnOk = !box->button(QMessageBox::Ok)->icon().isNull();
        pictureInBox = !box->iconPixmap().isNull();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(app::runInApplication(true), 0);
    components::installProgramLook();
    EXPECT_FALSE(pictureOnOk);
    EXPECT_FALSE(pictureInBox);
}

TEST(Entry, ClosingTheMainWindowEndsTheProgramWithZero)
{
    QTimer::singleShot(50, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<app::MainWindow *>(w) && w->isVisible())
                w->close();
    });
    EXPECT_EQ(app::runInApplication(false), 0);
}

} // namespace

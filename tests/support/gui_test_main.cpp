#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "components/program_style.h"
#include "components/screen_fit.h"

// Widget tests need one QApplication for the whole binary; the platform is
// offscreen unless the caller chose another one.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Nothing a test does reaches the user's own data folder.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // Nor its settings: each test process keeps what it remembers in a file
    // of its own, gone when it ends, so that tests run side by side never
    // see each other's folders and window sizes.
    const QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    components::installProgramLook();
    components::keepWindowsOnScreen();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "app/entry.h"

#include <QApplication>
#include <QMessageBox>

#include <cstring>
#include <memory>

#include "app/TClassMainForm_15A9B28.h"
#include "components/program_style.h"
#include "components/screen_fit.h"

namespace app {

bool isInfoSwitch(int argc, char *argv[])
{
    return argc > 1 && std::strcmp(argv[1], "/ih") == 0;
}

int runProgram(int argc, char *argv[])
{
    const bool info = isInfoSwitch(argc, argv);
    // Only the first argument means anything, and only "/ih": Qt gets the
    // program's name alone, so that "-reverse", "-qwindowtitle" and the like
    // change nothing. The platform is still chosen by QT_QPA_PLATFORM.
    static char fallbackName[] = "zenta-loto";
    char *qtArguments[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, qtArguments);
    components::installProgramLook();
    components::keepWindowsOnScreen();
    return runInApplication(info);
}

int runInApplication(bool infoSwitch)
{
    if (infoSwitch) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("HiAsm Info"),
            QStringLiteral("Сделано в HiAsm."), QMessageBox::Ok);
        box.exec();
        return 0;
    }
    {
        auto scheme = std::make_unique<TClassMainForm_15A9B28>();
        scheme->start();
        QApplication::exec();
    }
    return 0;
}

} // namespace app

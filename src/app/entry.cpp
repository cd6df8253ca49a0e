#include "app/entry.h"

#include <QApplication>
#include <QMessageBox>

#include <cstring>
#include <memory>

#include "app/TClassMainForm_15A9B28.h"
#include "components/program_style.h"

namespace app {

bool isInfoSwitch(int argc, char *argv[])
{
    return argc > 1 && std::strcmp(argv[1], "/ih") == 0;
}

int runProgram(int argc, char *argv[])
{
    // Qt would take "-style" and the like out of argv; the switch is read first.
    const bool info = isInfoSwitch(argc, argv);
    QApplication application(argc, argv);
    components::installProgramLook();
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

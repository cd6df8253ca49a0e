// The program as a user starts it, up to its main window with all ten windows
// built, reporting to the benchmark that started it (see ProbeReport).
#include <QApplication>

#include "app/entry.h"
#include "components/program_style.h"
#include "probe_report.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    components::installProgramLook();
    bench::ProbeReport report(argc, argv);
    return app::runInApplication(false);
}

// The peer of the program probe: the smallest Qt Widgets program that shows
// one window, Qt's own "Hello world" (one button with its text), reporting the
// same way (see ProbeReport).
#include <QApplication>
#include <QPushButton>

#include "probe_report.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    bench::ProbeReport report(argc, argv);
    QPushButton hello(QStringLiteral("Hello world!"));
    hello.resize(100, 30);
    hello.show();
    return QApplication::exec();
}

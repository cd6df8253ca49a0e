#pragma once

#include <QProxyStyle>

namespace components {

/// The program's style: the platform's own, except that the overflow button
/// of a menu bar carries no picture. The program's menu bar always has room
/// for its items, so the button never shows, and its picture is the one packed
/// image file a start would read: reading it loads every image format plugin
/// installed, to learn which of them reads it.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT

public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
};

/// The program's look and language, once the QApplication exists and before
/// any window: Qt's own texts in Russian, the stand-ins of the window fonts,
/// the program's style, and the windows' font for everything that asks for
/// none of its own.
void installProgramLook();

} // namespace components

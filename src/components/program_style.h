#pragma once

#include <QProxyStyle>

namespace components {

/// The program's style: the platform's own, with two exceptions.
/// - The overflow button of a menu bar carries no picture. The program's menu
///   bar always has room for its items, so the button never shows, and its
///   picture is the one packed image file a start would read: reading it loads
///   every image format plugin installed, to learn which of them reads it.
/// - The buttons of message boxes and dialogs show their text alone, as on
///   the desktop the windows were designed for, whatever the platform's theme
///   says (some put a tick on "OK").
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// Over `base`, or over the platform's own style when none is given; the
    /// style owns its base.
    explicit ProgramStyle(QStyle *base = nullptr);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr, QStyleHintReturn *returnData = nullptr) const override;
};

/// The program's look and language, once the QApplication exists and before
/// any window: Qt's own texts in Russian, the stand-ins of the window fonts,
/// the program's style, and the windows' font for everything that asks for
/// none of its own.
void installProgramLook();

} // namespace components

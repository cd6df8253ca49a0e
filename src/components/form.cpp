#include "components/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QWindow>

#include <algorithm>

#include "components/readable_colours.h"
#include "components/theme_colours.h"
#include "components/window_frame.h"

namespace components {
namespace {

// All live forms in creation order; the owner relation is kept here rather than
// in QObject parenthood (see the class comment).
std::vector<Form *> &liveForms()
{
    static std::vector<Form *> forms;
    return forms;
}

// A secondary window asks for the icon "ASMA"; the program carries none, so the
// owner's icon is used.
QIcon iconFor(const QWidget *owner)
{
    // Asked of the resources first: an icon of a missing file would have every
    // image format plugin loaded to guess what the file is.
    const QString own = QStringLiteral(":/ASMA.png");
    if (QFile::exists(own))
        return QIcon(own);
    return owner ? owner->windowIcon() : QIcon();
}

} // namespace

Form::Form(QWidget *owner, const QString &caption, const QSize &outer, ShowMode mode)
    // A dialog-type window: an owned window that stays above its owner and
    // gets no taskbar entry of its own.
    : QWidget(nullptr,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_owner(owner)
    , m_outer(outer)
    , m_mode(mode)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(caption);
    setWindowIcon(iconFor(owner));
    setFixedSize(clientSizeForOuter(outer));
    centreOnPrimaryScreen(this, outer);
    liveForms().push_back(this);
}

Form::~Form()
{
    auto &forms = liveForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

void Form::setBackgroundColour(SystemColour colour)
{
    setAutoFillBackground(true);
    followThemeColours(this, [this, colour] {
        const QColor face = systemColour(colour);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, face);
        pal.setColor(QPalette::WindowText, readableTextColour(Qt::black, face));
        setPalette(pal);
    });
}

void Form::showRequest()
{
    if (m_mode == ShowMode::Modal)
        showModal();
    else
        showModeless();
}

void Form::showModeless()
{
    m_toReactivate = QApplication::activeWindow();
    show();
    raise();
    activateWindow();
    setFocus();
}

int Form::showModal()
{
    if (m_loop)
        return 0;
    m_disabled.clear();
    auto disable = [this](QWidget *w) {
        if (w && w != this && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            m_disabled.emplace_back(w);
        }
    };
    disable(m_owner);
    for (Form *form : formsOwnedBy(m_owner))
        disable(form);

    m_modalResult = 0;
    show();
    raise();
    activateWindow();
    setFocus();

    // QCoreApplication::exit() ends this loop as well as the main one, so the
    // program can still quit while a modal window is open.
    QEventLoop loop;
    m_loop = &loop;
    if (m_modalResult == 0)
        loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;

    for (const QPointer<QWidget> &w : m_disabled)
        if (w)
            w->setEnabled(true);
    if (m_owner)
        m_owner->activateWindow();
    hide();
    return m_modalResult;
}

void Form::closeEvent(QCloseEvent *event)
{
    // No confirmation, and closing never destroys the window: its content must
    // survive until shutdown.
    if (m_toReactivate) {
        QMetaObject::invokeMethod(
            m_toReactivate,
            [target = m_toReactivate] {
                if (target)
                    target->activateWindow();
            },
            Qt::QueuedConnection);
        m_toReactivate = nullptr;
    }
    if (m_loop) {
        // The modal loop re-enables the other windows first and hides this one last.
        event->ignore();
        m_modalResult = -1;
        m_loop->quit();
        return;
    }
    // An accepted close only hides a window that is not deleted on close.
    event->accept();
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Keep the window system's owner relation: above the main window, no
    // taskbar entry of its own.
    if (m_owner && windowHandle() && m_owner->windowHandle())
        windowHandle()->setTransientParent(m_owner->windowHandle());
}

std::vector<Form *> formsOwnedBy(const QWidget *owner)
{
    std::vector<Form *> owned;
    for (Form *form : liveForms())
        if (form->owner() == owner)
            owned.push_back(form);
    return owned;
}

} // namespace components

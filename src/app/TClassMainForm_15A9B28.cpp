#include "app/TClassMainForm_15A9B28.h"

#include "app/main_window.h"

namespace app {

TClassMainForm_15A9B28::TClassMainForm_15A9B28()
    : m_mainWindow(std::make_unique<MainWindow>(QSize(kOuterWidth, kOuterHeight)))
{
    m_mainWindow->setCloseHandler([this] { closeSequence(); });
}

TClassMainForm_15A9B28::~TClassMainForm_15A9B28() = default;

void TClassMainForm_15A9B28::start()
{
    m_mainWindow->show();
    m_gate.open();
}

void TClassMainForm_15A9B28::closeSequence()
{
    m_gate.close();
}

} // namespace app

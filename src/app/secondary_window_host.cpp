#include "app/secondary_window_host.h"

namespace app {

SecondaryWindowHost::SecondaryWindowHost(windows::WindowFactory factory, QWidget *parent,
    const components::EventGate &gate, bool createAtOnce)
    : m_factory(factory)
    , m_parent(parent)
    , m_gate(gate)
{
    if (createAtOnce)
        build();
}

SecondaryWindowHost::~SecondaryWindowHost() = default;

void SecondaryWindowHost::showRequest()
{
    if (!m_scheme)
        build();
    if (m_scheme)
        m_scheme->show();
}

void SecondaryWindowHost::build()
{
    if (m_factory)
        m_scheme = m_factory(m_parent, m_gate);
}

} // namespace app

/*
 * Calls the action stored at a chosen index and skips an empty slot, which would throw
 * std::bad_function_call.
 */
#include "components/router.h"

#include <utility>

namespace components {

Router::Router(std::vector<Output> outputs)
    : m_outputs(std::move(outputs))
{ }

void Router::route(int index) const
{
    if (index < 0 || index >= outputCount())
        return;
    if (const Output &output = m_outputs[static_cast<std::size_t>(index)])
        output();
}

} // namespace components

#pragma once

#include <functional>
#include <vector>

namespace components {

/// A fixed map from a chosen item index to one action. The outputs are set
/// once, when the router is built; an index outside them does nothing.
class Router
{
public:
    using Output = std::function<void()>;

    explicit Router(std::vector<Output> outputs);

    /// Triggers output `index` when 0 <= index < outputCount().
    void route(int index) const;

    int outputCount() const { return static_cast<int>(m_outputs.size()); }

private:
    std::vector<Output> m_outputs;
};

} // namespace components

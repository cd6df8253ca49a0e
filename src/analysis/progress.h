#pragma once

#include <atomic>
#include <cstddef>

namespace analysis {

/// Progress of one long piece of work, shared between the thread that does
/// it and the window that shows it. The work reports how far it is and looks
/// at `cancelled()` every few thousand steps; the window polls `done()` and
/// `total()` and may call `cancel()` at any time, from any thread.
class Progress
{
public:
    Progress() = default;
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    void set(std::size_t done, std::size_t total) noexcept
    {
        m_total.store(total, std::memory_order_relaxed);
        m_done.store(done, std::memory_order_relaxed);
    }
    std::size_t done() const noexcept { return m_done.load(std::memory_order_relaxed); }
    std::size_t total() const noexcept { return m_total.load(std::memory_order_relaxed); }

    void cancel() noexcept { m_cancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const noexcept { return m_cancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<std::size_t> m_done {0};
    std::atomic<std::size_t> m_total {0};
    std::atomic<bool> m_cancelled {false};
};

/// How many steps the work functions take between two looks at the progress.
inline constexpr std::size_t kProgressStride = 4096;

} // namespace analysis

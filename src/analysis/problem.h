#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace analysis {

/// Why a piece of work gave no result, for the window to show as it is.
enum class ProblemKind {
    /// the journal's columns belong to another window: `count` columns where
    /// the window's journal has `limit` (N positions and the draw number);
    /// no columns at all when `count` is 0
    OtherWindowColumns,
    NoDraws, ///< `count` draws in the journal, `limit` needed for the work
    /// a report could not be written to the path in `detail` (UTF-8) for the
    /// reason in `reason` (as the file layer words it, UTF-8); the old file
    /// left as it was
    SaveFailed,
};

/// What went wrong, as values: the window that shows it words it.
struct Problem
{
    // NOLINTNEXTLINE(google-explicit-constructor): a kind alone is a problem too
    Problem(ProblemKind kind)
        : kind(kind)
    { }

    ProblemKind kind;
    std::uint64_t count = 0;
    std::uint64_t limit = 0;
    std::string detail;
    std::string reason;

    static Problem otherWindowColumns(std::uint64_t columns, std::uint64_t expected)
    {
        Problem problem(ProblemKind::OtherWindowColumns);
        problem.count = columns;
        problem.limit = expected;
        return problem;
    }
    static Problem tooFewDraws(std::uint64_t draws, std::uint64_t needed)
    {
        Problem problem(ProblemKind::NoDraws);
        problem.count = draws;
        problem.limit = needed;
        return problem;
    }
    static Problem saveFailed(std::string path, std::string reason)
    {
        Problem problem(ProblemKind::SaveFailed);
        problem.detail = std::move(path);
        problem.reason = std::move(reason);
        return problem;
    }
};

} // namespace analysis

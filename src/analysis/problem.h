#pragma once

#include <QString>

namespace analysis {

/// Why a piece of work gave no result, for the window to show as it is.
enum class ProblemKind {
    Unreadable, ///< the file could not be opened or read
    TooLarge, ///< more bytes or lines than an archive can sensibly hold
    NotText, ///< binary data, or an encoding that is not supported
    Empty, ///< nothing but blanks and line breaks
    NoUsableLine, ///< lines, but not one draw among them
    OtherWindowColumns, ///< the journal's columns belong to another window
    NoDraws, ///< the journal holds too few draws for the work
    SaveFailed, ///< a report could not be written
};

/// A problem with a message in Russian that says what happened and what to do.
struct Problem
{
    ProblemKind kind;
    QString message;
};

} // namespace analysis

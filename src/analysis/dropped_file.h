#pragma once

#include <QString>

#include <string_view>

namespace analysis {

/// What a file dropped on a lottery window is taken for.
enum class DroppedFileKind {
    Journal, ///< a journal file, opened as "Открыть" opens one
    Archive, ///< anything else: a draw archive for the import
};

/// Whether the start of a file is a journal's header line: TAB-separated
/// captions ending in CR, the first two "1" and "2" or the last "Тираж№" or
/// "тираж№" (Windows-1251), each possibly with "=" and a width, as the
/// lottery windows write them.
bool isJournalHeader(std::string_view start);

/// Looks at the first bytes of the file at `path`; a file that cannot be
/// read counts as an archive (the import then says what is wrong).
DroppedFileKind droppedFileKind(const QString &path);

} // namespace analysis

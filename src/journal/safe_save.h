#pragma once

// The one way this program writes a file, whatever it holds: the journal,
// a spreadsheet, a PDF, a report, a recovery copy, tickets. Nothing else
// opens a target for writing.
//
// What every save guarantees:
// - The old file stays as it was on any failure (no folder, no permission,
//   a full disk, a late write error that shows only when the bytes are
//   flushed, a producer that gives up): the new bytes go to a temporary file
//   beside the target, are flushed to the disk and only then put in its place.
// - A folder that takes no new file, holding a file that may be written,
//   gets the file written in place; its old bytes are put back if that fails.
// - A device (such as /dev/null) is written as it is; a pipe or a folder is
//   refused; on Windows the device names (NUL, COM1...) are refused in every
//   folder and long paths are taken as they are.
// - A save killed half way leaves no file behind: where the system can, the
//   temporary file has no name until it is complete (O_TMPFILE on Linux);
//   elsewhere its name ends in ".~zl" and six letters. A save holds its
//   temporary file from the moment it has a name until it has taken the
//   target's place, so the next save into the folder removes every such
//   file nobody holds: at most the one of the last killed save is left.
// - On Linux the folder is flushed after the rename, so that the new name,
//   not only the new bytes, survives a power loss.

#include "journal/draw_journal.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace journal {

/// Where the bytes of a file being saved go, in order.
class FileSink
{
public:
    virtual ~FileSink() = default;
    /// Writes the pieces after everything written before, with as few calls
    /// as the system allows. False once a write failed: nothing more is
    /// written, and the save fails with that error.
    virtual bool write(std::span<const std::string_view> pieces) = 0;
    bool write(std::string_view bytes) { return write(std::span(&bytes, 1)); }
};

/// Makes a file's bytes piece by piece, for files too large to build in
/// memory first. Returns false to give the save up (the user cancelled):
/// the target then stays as it was and the save reports `cancelled`.
using FileProducer = std::function<bool(FileSink &)>;

/// Writes `bytes` as the whole new contents of the file at `path`.
/// `failure` words the message for the user, with %1 for the path and %2
/// for the reason; by default "Не удалось сохранить файл «%1»: %2.".
[[nodiscard]] std::optional<FileError> saveFileSafely(
    const QString &path, std::string_view bytes, const QString &failure = {});

/// The same, with the bytes made by `produce` while the file is written.
[[nodiscard]] std::optional<FileError> saveFileSafely(
    const QString &path, const FileProducer &produce, const QString &failure = {});

/// Whether a file name is one a save gives its temporary files (a target's
/// name, ".~zl" and six letters or digits).
bool isTemporarySaveName(const QString &fileName);

} // namespace journal

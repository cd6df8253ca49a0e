#pragma once

#include <QString>

#include <cstddef>
#include <vector>

#include "tickets/tickets.h"

class QWidget;

namespace windows {

/// Behind the ticket check's list of skipped lines, so many at most.
inline constexpr std::size_t kShownSkipped = 1000;

/// A ticket file as read for the ticket check.
struct TicketFileReading
{
    enum class Outcome {
        Read, ///< `file` says what it holds; its problem, if any, refuses it
        NotAFile, ///< a folder, a pipe or a device
        CannotOpen, ///< `error` says why
        CannotRead, ///< `error` says why
        Cancelled,
    };
    Outcome outcome = Outcome::Cancelled;
    QString error;
    tickets::TicketFile file;
    /// The texts of the first kShownSkipped lines passed over, as the file has them.
    std::vector<QString> skippedTexts;
};

/// Reads the tickets of the file at `path`, off the window's thread with
/// progress and "Отмена" over `owner`. A file larger than a ticket file can
/// be is refused before it is read.
TicketFileReading readTicketFileAt(
    QWidget *owner, const QString &path, int ticketSize, int largestNumber);

} // namespace windows

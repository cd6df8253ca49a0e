#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

#include "tickets/tickets.h"

namespace windows {

/// How the ticket windows speak: counts, the guarantee, and why tickets
/// could not be made or read, in words that say what to do.

/// A count with its thousands apart, as a Russian reader expects: "38 760".
QString groupedCount(std::uint64_t count);

/// A count and the noun in the form the count asks for:
/// plural(21, "билет", "билета", "билетов") is "21 билет".
QString plural(std::uint64_t count, const char *one, const char *few, const char *many);

/// "3 если 4".
QString guaranteeText(tickets::Guarantee guarantee);

/// Why no wheel is made for this pool, ticket and guarantee (or, with
/// `everyTicket`, for every ticket of the pool); empty for None and
/// Cancelled, which need no words.
QString wheelProblemText(tickets::WheelProblem problem, int poolSize, int ticketSize,
    tickets::Guarantee guarantee, bool everyTicket = false);

/// Why a ticket file gives no tickets; `fileName` is how the user knows it,
/// `skippedLines` how many of its lines were passed over (told in the
/// message's details).
QString ticketFileProblemText(tickets::TicketFileProblem problem, const QString &fileName,
    int ticketSize, int largestNumber, std::size_t skippedLines);

/// Why one line of a ticket file was passed over.
QString ticketLineText(const tickets::SkippedTicketLine &line, int ticketSize, int largestNumber);

} // namespace windows

#pragma once

#include <QString>

#include <cstdint>
#include <span>

#include "tickets/ticket_worth.h"

namespace windows {

struct TicketFileReading;

/// How the ticket check speaks: of the numbers, the draws checked, and of a
/// ticket file that gives no tickets.

/// Numbers apart by blanks: "2 13 20".
QString numbersText(std::span<const int> numbers);

/// Where the tickets came from: "Билеты: 3 билета, <source>."
QString ticketSourceText(std::size_t tickets, const QString &source);

/// The summary when the journal holds no draws.
QString noDrawsText();
/// The summary, and the source line, while there are no tickets.
QString noTicketsText();
/// The summary after "Отмена" of a check.
QString checkStoppedText();
/// The summary of a check of `tickets` `against` (for example "по тиражу № 3"),
/// `winning` ticket-draw pairs with 2 numbers or more.
QString checkSummaryText(std::size_t tickets, const QString &against, std::uint64_t winning);

/// What the tickets won against what they cost in the draws of `tally`, or
/// how to see it when no sums are entered.
QString checkMoneyText(
    const tickets::TicketTally &tally, std::uint64_t tickets, const tickets::Prizes &prizes);

/// Why the file gives no tickets, for a message box; empty when it gave some.
/// `path` is the file as chosen.
QString ticketFileMessage(
    const TicketFileReading &reading, const QString &path, int ticketSize, int largestNumber);
/// The lines of a refused file passed over, with their reasons, for the
/// message's details.
QString skippedLinesDetails(const TicketFileReading &reading, int ticketSize, int largestNumber);
/// The title of the list of lines passed over: how many, how many shown.
QString skippedLinesTitle(std::size_t skipped, std::size_t shown);

} // namespace windows

#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "tickets/ticket_worth.h"

namespace windows {

/// How the ticket windows speak of money.

/// A sum as a Russian reader writes it: "1 200 ₽", "34,56 ₽".
QString rublesText(tickets::Kopecks kopecks);
/// The same for a figure worked out, to the kopeck: "0,37 ₽".
QString rublesText(double kopecks);

/// Why a typed sum is no price (`matched` 0) or no prize for `matched` numbers.
QString moneyProblemText(tickets::MoneyProblem problem, const QString &typed, int matched);

/// "12 билетов по 100 ₽ — 1 200 ₽", or why there is nothing to say.
QString costText(std::uint64_t tickets, const tickets::Prizes &prizes);

/// What `tickets` tickets of `ticketSize` numbers return on average per draw
/// at the prizes entered, beside what they cost; empty without prizes.
QString expectedReturnText(
    std::uint64_t tickets, tickets::Lottery lottery, int ticketSize, const tickets::Prizes &prizes);

} // namespace windows

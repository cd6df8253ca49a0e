#pragma once

#include <QString>

#include <cstdint>

#include "tickets/ticket_worth.h"

namespace windows {

/// How the window of what tickets are worth speaks of chances and of how
/// they were found.

/// A chance as a reader takes it in: "12,3 %", "0,0265 % (1 из 3 770)", "0".
QString chanceText(double chance);
/// The same with its 95 % interval when simulated: "12,3 % (12,1–12,5 %)".
QString chanceText(double chance, double low, double high, tickets::OddsMethod method);

/// A figure with three digits that count, however small: "1,43", "0,00318", "12,5".
QString figureText(double value);

/// Whether the odds were counted over every draw or simulated, and why.
QString oddsMethodText(const tickets::TicketWorth &worth);

/// What follows for any n different tickets: the same expected wins, only
/// spread otherwise over the draws.
QString sameExpectationText(std::uint64_t tickets);

/// The drawn numbers a row of the win table stands for: "4 из отмеченных",
/// "все 2 ключевых и 3 из остальных", "1 из 2 ключевых и 3 из остальных".
QString winRowText(const tickets::WinTableRow &row, int keyCount);

/// Why the figures cannot be worked out for these tickets; empty for None
/// and Cancelled.
QString worthProblemText(tickets::WorthProblem problem);

} // namespace windows

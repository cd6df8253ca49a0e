#pragma once

#include <cstdint>
#include <string_view>

namespace forecast {

/// Reads an entry text as a number: one optional leading "-" or "+", then
/// decimal digits modulo 2^32 up to the first other byte, read as a signed
/// 32-bit two's complement value. No blanks are skipped; never fails.
std::int32_t TextToInteger(std::string_view text);

} // namespace forecast

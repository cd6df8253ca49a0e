#pragma once

#include <array>

#include "forecast/cyclic_shift_rule.h"
#include "forecast/parity_pair_rule.h"

namespace forecast {

// Forecast windows: an odd number picks the group of odd numbers.
extern const std::array<ParityPairRule, 5> kForecast5of36; // TClassChildForm_15A7A64
extern const std::array<ParityPairRule, 6> kForecast6of45; // TClassChildForm_16B6AC8
extern const std::array<ParityPairRule, 6> kForecast6of56; // TClassChildForm_1614B84

// Exclusion windows: an odd number picks the group of even numbers.
extern const std::array<ParityPairRule, 5> kExclusion5of36; // TClassChildForm_15CD5BC
extern const std::array<ParityPairRule, 6> kExclusion6of45; // TClassChildForm_15E0DE4
extern const std::array<ParityPairRule, 6> kExclusion6of49; // TClassChildForm_15FC110
extern const std::array<ParityPairRule, 6> kExclusion6of56; // TClassChildForm_163C2F8

// The "Мини 5 из 36" window.
extern const std::array<CyclicShiftRule, 5> kMini5of36Shifts; // TClassChildForm_1651264

} // namespace forecast

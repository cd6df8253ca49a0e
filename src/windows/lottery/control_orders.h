#pragma once

// Creation and focus orders that several lottery windows share: the windows
// of one family create their controls in the same order, so they also share
// the keyboard focus order that follows from it.

#include "windows/lottery_window_layout.h"

namespace windows {

// "5 из 36" forecast and exclusion windows (TClassChildForm_15A7A64,
// TClassChildForm_15CD5BC).
inline constexpr Control kFivePositionCreationOrder[] = {
    {Element::DrawLabel},
    {Element::Prompt},
    {Element::DrawColumnLabel},
    {Element::GroupsHeading},
    {Element::ResultsHeading},
    {Element::Column, 1},
    {Element::AddButton},
    {Element::Column, 2},
    {Element::Column, 3},
    {Element::Column, 4},
    {Element::Column, 5},
    {Element::DrawBox},
    {Element::SaveButton},
    {Element::OpenButton},
    {Element::Journal},
};

inline constexpr FocusStop kFivePositionFocusOrder[] = {
    {Focus::Entry, 1},
    {Focus::AddButton},
    {Focus::Entry, 2},
    {Focus::Entry, 3},
    {Focus::Entry, 4},
    {Focus::Entry, 5},
    {Focus::DrawBox},
    {Focus::SaveButton},
    {Focus::OpenButton},
    {Focus::Journal},
};

static_assert(focusFollowsCreation(kFivePositionCreationOrder, kFivePositionFocusOrder));

// The six-position windows (TClassChildForm_16B6AC8, TClassChildForm_1614B84,
// TClassChildForm_15E0DE4, TClassChildForm_15FC110, TClassChildForm_163C2F8).
inline constexpr Control kSixPositionCreationOrder[] = {
    {Element::DrawLabel},
    {Element::Prompt},
    {Element::DrawColumnLabel},
    {Element::GroupsHeading},
    {Element::ResultsHeading},
    {Element::Column, 1},
    {Element::Column, 2},
    {Element::Column, 3},
    {Element::Column, 4},
    {Element::Column, 5},
    {Element::DrawBox},
    {Element::SaveButton},
    {Element::OpenButton},
    {Element::Journal},
    {Element::AddButton},
    {Element::Column, 6},
};

inline constexpr FocusStop kSixPositionFocusOrder[] = {
    {Focus::Entry, 1},
    {Focus::Entry, 2},
    {Focus::Entry, 3},
    {Focus::Entry, 4},
    {Focus::Entry, 5},
    {Focus::DrawBox},
    {Focus::SaveButton},
    {Focus::OpenButton},
    {Focus::Journal},
    {Focus::AddButton},
    {Focus::Entry, 6},
};

static_assert(focusFollowsCreation(kSixPositionCreationOrder, kSixPositionFocusOrder));

} // namespace windows

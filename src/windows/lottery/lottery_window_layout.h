#pragma once

#include <span>
#include <string_view>

#include "components/form.h"

namespace windows {

struct Point
{
    int x;
    int y;
};

struct Size
{
    int width;
    int height;
};

struct Rect
{
    int x;
    int y;
    int width;
    int height;
};

/// A fixed text of the window (UTF-8) at its anchor.
struct Heading
{
    std::string_view text;
    Point at;
};

/// The constant geometry of one position column. Labels list only their anchor:
/// they size themselves to their text.
struct PositionColumn
{
    Point upperDigit;
    Point entry;
    int entryWidth;
    Point spin;
    Point upperGroup = {}; ///< navy, the group of odd numbers (parity windows)
    Point lowerGroup = {}; ///< red, the group of even numbers (parity windows)
    Point lowerDigit;
    int resultX; ///< every result label's top is at kResultY
    Point lookupStack = {}; ///< "Мини" window only
    std::span<const int> lookupOrder = {}; ///< lookup entries in creation order, "Мини" only
};

/// One element of a window's creation order. A column stands for all the
/// controls of that position, created as the builder lists them; its entry box
/// is the one control of it that takes the focus.
enum class Element {
    DrawLabel, ///< "Тираж №"
    DrawBox,
    Prompt,
    DrawColumnLabel, ///< "Тираж"
    GroupsHeading,
    ResultsHeading,
    Column,
    AddButton,
    OpenButton,
    SaveButton,
    Journal,
};

/// An element of the creation order; `position` (1..N) only for a column.
struct Control
{
    Element element;
    int position = 0;
};

/// One element of the focus order: the entry box of a position, the draw
/// number box, a button or the journal table.
enum class Focus { Entry, DrawBox, AddButton, OpenButton, SaveButton, Journal };

struct FocusStop
{
    Focus control;
    int position = 0; ///< 1..N for an entry box
};

/// The constant record of one lottery window.
struct LotteryWindowLayout
{
    std::string_view windowClass;
    components::ShowMode showMode;
    Size outer;
    Point drawLabel; ///< "Тираж №"
    Point drawBox; ///< 50 x 30
    Point prompt; ///< "Подставте номера последнего тиража"
    Point drawColumnLabel; ///< "Тираж"
    Heading groupsHeading;
    Heading resultsHeading;
    int addY; ///< the three buttons stand at x 55
    int openY;
    int saveY;
    Rect journal;
    std::span<const PositionColumn> columns; ///< position 1 first
    std::span<const Control> creationOrder;
    std::span<const FocusStop> focusOrder;
};

inline constexpr int kButtonX = 55;
inline constexpr int kResultY = 305;

/// The focus order must be the creation order of the controls that take the
/// focus; each window unit checks its tables against this at compile time.
constexpr bool focusFollowsCreation(
    std::span<const Control> creation, std::span<const FocusStop> focus)
{
    std::size_t next = 0;
    for (const Control &control : creation) {
        FocusStop stop {};
        switch (control.element) {
        case Element::Column:
            stop = {Focus::Entry, control.position};
            break;
        case Element::DrawBox:
            stop = {Focus::DrawBox};
            break;
        case Element::AddButton:
            stop = {Focus::AddButton};
            break;
        case Element::OpenButton:
            stop = {Focus::OpenButton};
            break;
        case Element::SaveButton:
            stop = {Focus::SaveButton};
            break;
        case Element::Journal:
            stop = {Focus::Journal};
            break;
        default:
            continue;
        }
        if (next == focus.size() || focus[next].control != stop.control
            || focus[next].position != stop.position)
            return false;
        ++next;
    }
    return next == focus.size();
}

} // namespace windows

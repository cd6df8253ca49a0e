#include "windows/hiChildForm_15A7A64.h"

#include "windows/control_orders.h"
#include "windows/lottery_window.h"

namespace windows {
namespace {
// upper digit, entry box x y and width, spin control, upper group (navy),
// lower group (red), lower digit, result x; one line per position
constexpr PositionColumn kColumns[] = {
    {{90, 50}, {70, 80}, 35, {105, 75}, {70, 165}, {70, 200}, {100, 275}, 80},
    {{210, 50}, {190, 80}, 35, {225, 75}, {190, 165}, {190, 200}, {215, 275}, 195},
    {{345, 50}, {325, 80}, 35, {360, 75}, {330, 165}, {330, 200}, {340, 275}, 320},
    {{465, 50}, {445, 80}, 35, {480, 75}, {450, 165}, {450, 195}, {455, 275}, 435},
    {{600, 50}, {580, 80}, 35, {615, 75}, {585, 165}, {580, 195}, {580, 275}, 555},
};

constexpr LotteryWindowLayout kLayout = {
    .windowClass = "TClassChildForm_15A7A64",
    .showMode = components::ShowMode::Modeless,
    .outer = {663, 512},
    .drawLabel = {50, 25},
    .drawBox = {115, 20},
    .prompt = {255, 20},
    .drawColumnLabel = {15, 80},
    .groupsHeading = {"Прогноз в позициях", {310, 135}},
    .resultsHeading = {"Основной прогноз", {310, 240}},
    .addY = 365,
    .openY = 390,
    .saveY = 415,
    .journal = {145, 355, 485, 95},
    .columns = kColumns,
    .creationOrder = kFivePositionCreationOrder,
    .focusOrder = kFivePositionFocusOrder,
};

} // namespace

TClassChildForm_15A7A64::TClassChildForm_15A7A64(QWidget *owner, const components::EventGate &gate)
    : LotteryWindowScheme(kLayout, owner, gate)
{ }

const LotteryWindowLayout &TClassChildForm_15A7A64::layout()
{
    return kLayout;
}

} // namespace windows

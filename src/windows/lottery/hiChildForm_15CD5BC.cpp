#include "windows/hiChildForm_15CD5BC.h"

#include "windows/control_orders.h"
#include "windows/lottery_window.h"

namespace windows {
namespace {
// upper digit, entry box x y and width, spin control, upper group (navy),
// lower group (red), lower digit, result x; one line per position
constexpr PositionColumn kColumns[] = {
    {{170, 50}, {150, 75}, 30, {180, 70}, {155, 170}, {155, 200}, {175, 275}, 160},
    {{265, 50}, {245, 75}, 35, {280, 70}, {245, 170}, {240, 200}, {270, 275}, 250},
    {{355, 50}, {330, 75}, 35, {365, 70}, {330, 170}, {330, 200}, {365, 275}, 345},
    {{440, 50}, {420, 75}, 35, {455, 70}, {425, 170}, {425, 200}, {460, 275}, 440},
    {{530, 50}, {510, 75}, 35, {545, 70}, {525, 170}, {525, 200}, {545, 275}, 530},
};

constexpr LotteryWindowLayout kLayout = {
    .windowClass = "TClassChildForm_15CD5BC",
    .showMode = components::ShowMode::Modal,
    .outer = {661, 522},
    .drawLabel = {10, 20},
    .drawBox = {65, 15},
    .prompt = {255, 20},
    .drawColumnLabel = {85, 75},
    .groupsHeading = {"Номера исключения", {305, 125}},
    .resultsHeading = {"Основные номера", {310, 240}},
    .addY = 365,
    .openY = 390,
    .saveY = 415,
    .journal = {145, 355, 485, 100},
    .columns = kColumns,
    .creationOrder = kFivePositionCreationOrder,
    .focusOrder = kFivePositionFocusOrder,
};

} // namespace

TClassChildForm_15CD5BC::TClassChildForm_15CD5BC(QWidget *owner, const components::EventGate &gate)
    : LotteryWindowScheme(kLayout, owner, gate)
{ }

const LotteryWindowLayout &TClassChildForm_15CD5BC::layout()
{
    return kLayout;
}

} // namespace windows

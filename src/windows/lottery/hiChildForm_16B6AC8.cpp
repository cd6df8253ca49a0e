#include "windows/hiChildForm_16B6AC8.h"

#include "windows/control_orders.h"
#include "windows/lottery_window.h"

namespace windows {
namespace {
// upper digit, entry box x y and width, spin control, upper group (navy),
// lower group (red), lower digit, result x; one line per position
constexpr PositionColumn kColumns[] = {
    {{85, 60}, {65, 90}, 35, {100, 85}, {65, 165}, {65, 195}, {70, 270}, 50},
    {{190, 55}, {170, 90}, 35, {205, 85}, {165, 165}, {165, 195}, {180, 270}, 155},
    {{295, 55}, {275, 90}, 35, {310, 85}, {280, 165}, {280, 195}, {305, 270}, 260},
    {{455, 55}, {435, 90}, 35, {470, 85}, {435, 165}, {435, 195}, {410, 270}, 370},
    {{565, 55}, {550, 90}, 35, {585, 85}, {560, 165}, {565, 195}, {515, 270}, 485},
    {{680, 55}, {660, 90}, 35, {695, 85}, {650, 165}, {650, 200}, {630, 270}, 590},
};

constexpr LotteryWindowLayout kLayout = {
    .windowClass = "TClassChildForm_16B6AC8",
    .showMode = components::ShowMode::Modeless,
    .outer = {741, 528},
    .drawLabel = {10, 25},
    .drawBox = {75, 20},
    .prompt = {285, 20},
    .drawColumnLabel = {10, 90},
    .groupsHeading = {"Номера в позициях", {330, 135}},
    .resultsHeading = {"Основные номера", {335, 240}},
    .addY = 375,
    .openY = 400,
    .saveY = 425,
    .journal = {145, 355, 565, 110},
    .columns = kColumns,
    .creationOrder = kSixPositionCreationOrder,
    .focusOrder = kSixPositionFocusOrder,
};

} // namespace

TClassChildForm_16B6AC8::TClassChildForm_16B6AC8(QWidget *owner, const components::EventGate &gate)
    : LotteryWindowScheme(kLayout, owner, gate)
{ }

const LotteryWindowLayout &TClassChildForm_16B6AC8::layout()
{
    return kLayout;
}

} // namespace windows

#include "windows/hiChildForm_1614B84.h"

#include "windows/control_orders.h"
#include "windows/lottery_window.h"

namespace windows {
namespace {
// upper digit, entry box x y and width, spin control, upper group (navy),
// lower group (red), lower digit, result x; one line per position
constexpr PositionColumn kColumns[] = {
    {{90, 70}, {65, 95}, 40, {105, 90}, {50, 155}, {50, 195}, {70, 270}, 45},
    {{185, 70}, {165, 95}, 45, {210, 90}, {160, 155}, {160, 195}, {180, 270}, 165},
    {{300, 70}, {275, 95}, 45, {320, 90}, {280, 155}, {275, 195}, {305, 270}, 280},
    {{460, 70}, {435, 100}, 45, {480, 95}, {435, 155}, {435, 200}, {435, 270}, 395},
    {{570, 70}, {550, 100}, 45, {595, 95}, {550, 155}, {550, 200}, {540, 270}, 510},
    {{690, 70}, {665, 100}, 45, {710, 95}, {670, 155}, {665, 200}, {665, 270}, 630},
};

constexpr LotteryWindowLayout kLayout = {
    .windowClass = "TClassChildForm_1614B84",
    .showMode = components::ShowMode::Modeless,
    .outer = {755, 536},
    .drawLabel = {10, 25},
    .drawBox = {75, 20},
    .prompt = {295, 20},
    .drawColumnLabel = {15, 100},
    .groupsHeading = {"Прогноз в позициях", {335, 130}},
    .resultsHeading = {"Основной прогноз", {335, 230}},
    .addY = 375,
    .openY = 400,
    .saveY = 425,
    .journal = {145, 355, 585, 110},
    .columns = kColumns,
    .creationOrder = kSixPositionCreationOrder,
    .focusOrder = kSixPositionFocusOrder,
};

} // namespace

TClassChildForm_1614B84::TClassChildForm_1614B84(QWidget *owner, const components::EventGate &gate)
    : LotteryWindowScheme(kLayout, owner, gate)
{ }

const LotteryWindowLayout &TClassChildForm_1614B84::layout()
{
    return kLayout;
}

} // namespace windows

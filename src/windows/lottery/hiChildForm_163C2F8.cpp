#include "windows/hiChildForm_163C2F8.h"

#include "windows/control_orders.h"
#include "windows/lottery_window.h"

namespace windows {
namespace {
// upper digit, entry box x y and width, spin control, upper group (navy),
// lower group (red), lower digit, result x; one line per position
constexpr PositionColumn kColumns[] = {
    {{90, 70}, {65, 95}, 40, {105, 90}, {50, 155}, {50, 195}, {115, 270}, 65},
    {{185, 70}, {165, 95}, 45, {210, 90}, {160, 155}, {160, 195}, {215, 270}, 185},
    {{300, 70}, {275, 95}, 45, {320, 90}, {280, 155}, {275, 195}, {325, 270}, 295},
    {{460, 70}, {435, 100}, 45, {480, 95}, {435, 155}, {435, 200}, {430, 270}, 400},
    {{570, 70}, {550, 100}, 45, {595, 95}, {550, 155}, {550, 200}, {535, 270}, 510},
    {{690, 70}, {665, 100}, 45, {710, 95}, {670, 155}, {655, 200}, {650, 270}, 620},
};

constexpr LotteryWindowLayout kLayout = {
    .windowClass = "TClassChildForm_163C2F8",
    .showMode = components::ShowMode::Modal,
    .outer = {753, 523},
    .drawLabel = {10, 25},
    .drawBox = {75, 20},
    .prompt = {295, 20},
    .drawColumnLabel = {15, 100},
    .groupsHeading = {"Номера исключения", {335, 130}},
    .resultsHeading = {"Основные номера", {335, 230}},
    .addY = 375,
    .openY = 400,
    .saveY = 425,
    .journal = {145, 355, 585, 110},
    .columns = kColumns,
    .creationOrder = kSixPositionCreationOrder,
    .focusOrder = kSixPositionFocusOrder,
};

} // namespace

TClassChildForm_163C2F8::TClassChildForm_163C2F8(QWidget *owner, const components::EventGate &gate)
    : LotteryWindowScheme(kLayout, owner, gate)
{ }

const LotteryWindowLayout &TClassChildForm_163C2F8::layout()
{
    return kLayout;
}

} // namespace windows

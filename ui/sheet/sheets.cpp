#include "ui/sheet/sheets.h"

#include <array>

#include "ui/keyboard_reference/keyboard_reference.h"
#include "ui/keypad/button_grid_model.h"
#include "ui/settings_sheet/settings_sheet_state.h"
#include "ui/sheet/sheet_host.h"
#include "ui/tape/tape_state.h"

namespace tavlo::ui {

namespace {

// The settings sheet works on copies of the settings of this moment.
QObject* makeSettings(SheetHost& host) {
    return host.settings() ? new SettingsSheetState(host.settings(), &host) : nullptr;
}

QObject* makeReference(SheetHost& host) {
    return new KeyboardReferenceState(&host);
}

// The tape follows the calculator while it is shown.
QObject* makeTape(SheetHost& host) {
    auto* tape = new TapeState(host.calculator(), &host);
    QObject::connect(&host, &SheetHost::calculatorChanged, tape, &TapeState::refresh);
    return tape;
}

// The function sheet's keys: a pad of their own, pressed through the same
// door as the keypad's, following the calculator and the theme's colours
// while the sheet is open.
QObject* makeFunctions(SheetHost& host) {
    auto* pad = new ButtonGridModel(host.door(), button_grid::kFunctionsPad, ListPlace::Functions, &host);
    const Calculator& calc = host.calculator();
    pad->followLook(host.theme());
    pad->update(calc.buttonGrid());
    QObject::connect(&host, &SheetHost::calculatorChanged, pad, [pad, &calc] { pad->update(calc.buttonGrid()); });
    return pad;
}

constexpr std::array kSheets{
    SheetRow{SheetKind::Settings, "SettingsSheet.qml", makeSettings},
    SheetRow{SheetKind::KeyboardReference, "KeyboardReference.qml", makeReference},
    SheetRow{SheetKind::Tape, "Tape.qml", makeTape},
    SheetRow{SheetKind::Functions, "FunctionSheet.qml", makeFunctions},
};

// A sheet's row is found by its kind: the rows follow the kinds' order.
static_assert([] {
    for (std::size_t i = 0; i < kSheets.size(); ++i) {
        if (kSheets[i].kind != SheetKind(i)) return false;
    }
    return true;
}());

}  // namespace

const SheetRow& sheetRow(SheetKind kind) {
    return kSheets[std::size_t(kind)];
}

}  // namespace tavlo::ui

#include "ui/sheet/sheets.h"

#include <array>

#include "ui/keyboard_reference/keyboard_reference.h"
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

constexpr std::array kSheets{
    SheetRow{SheetKind::Settings, "SettingsSheet.qml", makeSettings},
    SheetRow{SheetKind::KeyboardReference, "KeyboardReference.qml", makeReference},
    SheetRow{SheetKind::Tape, "Tape.qml", makeTape},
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

// The sheets the calculator screen shows over the calculator, one row each
// in the sheet table (sheets.cpp): its QML file and how its state is made.
// The sheet host (sheet_host.h) opens and closes them by kind.
#pragma once

#include <QObject>
#include <QString>

namespace tavlo::ui {

class SheetHost;

// Each sheet, by its row in the sheet table.
enum class SheetKind { Settings, KeyboardReference, Tape, Functions };

// What a request does while its sheet is shown already: Open leaves it
// open, Toggle asks it to close.
enum class SheetRequest { Open, Toggle };

// One sheet: its kind, the QML file that draws it (a BottomSheet) and what
// makes the state it is given as `sheetState`, a child of the host, from
// what the host holds (null when it cannot be made now).
struct SheetRow {
    SheetKind kind;
    const char* file;  // "Tape.qml"
    QObject* (*makeState)(SheetHost& host);
};

// The row of sheet `kind`. Example: Tape -> {Tape, "Tape.qml", ...}.
const SheetRow& sheetRow(SheetKind kind);

}  // namespace tavlo::ui

// The one place that knows which sheet the calculator screen shows: none, or
// one of the sheet table's (sheets.h). It opens a sheet (asking any other
// to close first: one sheet at a time), toggles it, hears when its item has
// closed, and gives the keyboard focus back to where it was before the first
// sheet opened once the last has gone. The view (SheetLoader.qml) only makes
// the items it is told to and reports what they do.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

#include "core/calculator.h"
#include "ui/settings_model.h"
#include "ui/sheet/sheets.h"

class QQuickItem;

namespace tavlo::ui {

class InputDoor;
class ThemePalette;

class SheetHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calculator screen")
    // A sheet is shown (opening, open or closing): what lies beneath takes
    // no pointer then (Qt Quick hands a press on a sheet's key to the
    // pointer handlers under the sheet too).
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)

  public:
    // A host whose sheets read `settings` (may go away first: the settings
    // sheet then no longer opens) and `calculator`, press keys through
    // `door` and take the colours of `theme` (these three must outlive it).
    SheetHost(SettingsModel* settings, const Calculator& calculator, InputDoor* door,
              ThemePalette* theme, QObject* parent = nullptr);

    // Opens sheet `kind`, asking every other sheet shown to close; nothing
    // while a sheet of that kind is shown (also while it closes). Example:
    // open(Settings) over the open reference -> closeRequested(the
    // reference's state), then opened(a settings state, "SettingsSheet.qml").
    void open(SheetKind kind);
    // Opens sheet `kind`, or asks it to close while it is shown. Example:
    // toggle(Tape), toggle(Tape) -> opened(...), then closeRequested(...).
    void toggle(SheetKind kind);
    // One or the other, as `request` says.
    void request(SheetKind kind, SheetRequest request);

    // What the sheets' states are made from.
    SettingsModel* settings() const { return _settings; }
    const Calculator& calculator() const { return _calc; }
    InputDoor* door() const { return _door; }
    ThemePalette* theme() const { return _theme; }
    bool showing() const { return !_shown.empty(); }

    // The view opens a sheet's item while `focused` has the keyboard focus.
    // The focus of before the first of the sheets shown together is kept.
    Q_INVOKABLE void opening(QQuickItem* focused);
    // The item of the sheet with state `state` has closed: the sheet goes,
    // its state a turn later (the item still reads it while its own closing
    // signal runs). When no sheet is shown any more, the focus goes back to
    // the item that had it before, taken as a popup gives it back (a key
    // there shows no focus ring until the keyboard moves it).
    Q_INVOKABLE void closed(QObject* state);

  signals:
    // The view is to show a sheet from `file` with its state `state`.
    void opened(QObject* state, const QString& file);
    // The view is to close the item of the sheet with state `state`, as a
    // press outside it closes it.
    void closeRequested(QObject* state);
    // The calculator has changed (each redraw): sheets that follow it refresh.
    void calculatorChanged();
    void showingChanged();

  private:
    struct Shown {
        SheetKind kind;
        QPointer<QObject> state;
    };

    QPointer<SettingsModel> _settings;
    const Calculator& _calc;
    InputDoor* _door;
    ThemePalette* _theme;
    std::vector<Shown> _shown;         // opening, open or closing; the newest last
    QPointer<QQuickItem> _focusBefore;  // the focus of before the first sheet shown
};

}  // namespace tavlo::ui

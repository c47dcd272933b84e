// The state of a modal sheet while it is open: the settings sheet and the
// keyboard reference each keep one. Opening makes the state (nothing while one
// is open); closing clears it at once and deletes it a turn of the event loop
// later, once the sheet's item has unloaded: the item still reads the state
// while its own `closed` signal runs.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>

namespace tavlo::ui {

template <class State>
class OpenSheet {
  public:
    // A holder whose states are children of `owner`; `changed` runs whenever
    // get() changes (on open, and a turn after a close). Example:
    // OpenSheet<SettingsSheetState>(this, [this] { emit settingsSheetChanged(); }).
    OpenSheet(QObject* owner, std::function<void()> changed)
        : _owner(owner), _changed(std::move(changed)) {}

    // The open sheet's state; null while none is open.
    State* get() const { return _state; }

    // Makes the state from `args` (and the owner as its parent) unless one is
    // open. Example: open(settings) -> get() non-null and `changed` ran;
    // open(settings) again -> nothing.
    template <class... Args>
    void open(Args&&... args) {
        if (_state) return;
        _state = new State(std::forward<Args>(args)..., _owner);
        _changed();
    }

    // The sheet has closed. Example: closed() -> get() null at once; a turn
    // later `changed` runs (the item unloads) and the state is deleted.
    void closed() {
        if (!_state) return;
        QPointer<State> gone = _state;
        _state = nullptr;
        QMetaObject::invokeMethod(
            _owner,
            [changed = _changed, gone] {
                changed();
                delete gone;
            },
            Qt::QueuedConnection);
    }

  private:
    QObject* _owner;
    std::function<void()> _changed;
    QPointer<State> _state;
};

}  // namespace tavlo::ui

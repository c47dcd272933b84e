#include "ui/sheet/sheet_host.h"

#include <QQuickItem>
#include <algorithm>

namespace tavlo::ui {

SheetHost::SheetHost(SettingsModel* settings, const Calculator& calculator, InputDoor* door,
                     ThemePalette* theme, QObject* parent)
    : QObject(parent), _settings(settings), _calc(calculator), _door(door), _theme(theme) {}

void SheetHost::open(SheetKind kind) {
    if (std::any_of(_shown.begin(), _shown.end(), [kind](const Shown& s) { return s.kind == kind; }))
        return;
    const SheetRow& row = sheetRow(kind);
    QObject* state = row.makeState(*this);
    if (!state) return;
    for (const Shown& other : _shown) emit closeRequested(other.state);
    _shown.push_back({kind, state});
    if (_shown.size() == 1) emit showingChanged();
    emit opened(state, QString::fromUtf8(row.file));
}

void SheetHost::toggle(SheetKind kind) {
    const auto shown =
        std::find_if(_shown.begin(), _shown.end(), [kind](const Shown& s) { return s.kind == kind; });
    if (shown == _shown.end()) {
        open(kind);
    } else {
        emit closeRequested(shown->state);
    }
}

void SheetHost::request(SheetKind kind, SheetRequest request) {
    if (request == SheetRequest::Toggle) {
        toggle(kind);
    } else {
        open(kind);
    }
}

void SheetHost::opening(QQuickItem* focused) {
    // open() lists a sheet before announcing it, so a lone sheet counts 1 and its focus is saved;
    // one replacing another counts 2 and keeps the earlier item.
    if (_shown.size() < 2) _focusBefore = focused;
}

void SheetHost::closed(QObject* state) {
    const auto shown = std::find_if(_shown.begin(), _shown.end(),
                                    [state](const Shown& s) { return s.state == state; });
    if (shown == _shown.end()) return;
    _shown.erase(shown);
    if (state) {
        disconnect(this, nullptr, state, nullptr);  // it follows nothing more
        state->deleteLater();
    }
    if (!_shown.empty()) return;
    emit showingChanged();
    if (_focusBefore) _focusBefore->forceActiveFocus(Qt::PopupFocusReason);
    _focusBefore = nullptr;
}

}  // namespace tavlo::ui

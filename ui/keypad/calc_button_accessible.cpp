#include "ui/keypad/calc_button_accessible.h"

#include <QAccessible>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>

#include "ui/keypad/button_grid_focus.h"
#include "ui/keypad/button_grid_model.h"
#include "ui/widgets/item_accessible.h"

namespace tavlo::ui {

namespace {

// The object behind QML's `Accessible` attached properties of `item`.
QObject* accessibleAttached(const QQuickItem* item) {
    // Qt parents an attached object to the item it is attached to, so it turns up among the item's
    // children. The match is by class name because Qt keeps that class private.
    for (QObject* child : item->children()) {
        if (child->inherits("QQuickAccessibleAttached")) return child;
    }
    return nullptr;
}

// The model of a key item (CalcButton's `key`), or null for another item
// and for a key item whose key is not set yet.
CalcButtonModel* keyModel(const QQuickItem* item) {
    // An item without a `key` property yields an invalid variant, which converts to a null pointer
    // and passes through the cast as null.
    return qobject_cast<CalcButtonModel*>(item->property("key").value<QObject*>());
}

// The `key` property of a key item (CalcButton), whether it holds its key
// yet or not: assistive technology may ask about the item while it is being
// made (a sheet's keys), before its key is set.
QMetaProperty keyProperty(const QQuickItem* item) {
    const QMetaObject* meta = item->metaObject();
    const QMetaProperty key = meta->property(meta->indexOfProperty("key"));
    return key.isValid() && key.metaType() == QMetaType::fromType<CalcButtonModel*>() ? key : QMetaProperty();
}

class CalcButtonAccessible : public ItemAccessible {
  public:
    using ItemAccessible::ItemAccessible;

    QString text(QAccessible::Text type) const override {
        const QObject* attached = accessibleAttached(item());
        if (!attached) return {};
        if (type == QAccessible::Name) return attached->property("name").toString();
        if (type == QAccessible::Description) {
            const CalcButtonModel* key = keyModel(item());
            return key ? key->accessibleDescription() : QString();
        }
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }

    QAccessible::State state() const override {
        QAccessible::State state;
        const QObject* attached = accessibleAttached(item());
        state.invisible = invisible();
        state.focusable = attached && attached->property("focusable").toBool();
        state.focused =
            item()->hasActiveFocus() || (attached && attached->property("focused").toBool());
        const CalcButtonModel* key = keyModel(item());
        state.disabled = !key || !key->tapEnabled();
        return state;
    }

    // Press: the key's `Accessible.onPressAction` handler, as Qt would call it.
    void doAction(const QString& name) override {
        QObject* attached = accessibleAttached(item());
        if (name == pressAction() && attached) QMetaObject::invokeMethod(attached, "pressAction");
    }
};

// The keypad's one tab stop (ButtonGridFocus). While the ring shows, the key
// under it is the focused object and the keypad is not; a press action it
// has none.
class ButtonGridFocusAccessible : public CalcButtonAccessible {
  public:
    explicit ButtonGridFocusAccessible(ButtonGridFocus* keypad) : CalcButtonAccessible(keypad) {}

    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override {
        QAccessible::State state = CalcButtonAccessible::state();
        const auto* keypad = static_cast<const ButtonGridFocus*>(item());
        state.focusable = true;
        state.focused = keypad->hasActiveFocus() && !keypad->ringedKey();
        // Replaces the base's answer, which calls an item without a key model disabled.
        state.disabled = false;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // Stops here without asking the base class, which would offer its press action.
        if (type == QAccessible::ActionInterface) return nullptr;
        return CalcButtonAccessible::interface_cast(type);
    }
};

// Tells assistive technology when the key of key item `item` becomes
// available or unavailable.
void reportEnabledChanges(QQuickItem* item, const CalcButtonModel* key) {
    // `changed` also fires for colours, so a theme fade emits it repeatedly; `was` keeps the last
    // reported value and lets only a real flip through. With `item` as context, the connection
    // ends when either object is destroyed, so neither captured pointer is used afterwards.
    QObject::connect(key, &CalcButtonModel::changed, item, [item, key, was = key->tapEnabled()]() mutable {
        if (key->tapEnabled() == was) return;
        was = key->tapEnabled();
        QAccessible::State changed;
        // In a state change event a set bit means that this state changed, not that it is now on.
        // It is therefore true in both directions, and the new value is read from state().
        changed.disabled = true;
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
    });
}

// The same for a key item still being made, once it is (its key is set as
// it completes, before the event loop turns).
void reportEnabledChangesOnceMade(QQuickItem* item) {
    QMetaObject::invokeMethod(
        item,
        [item] {
            if (const CalcButtonModel* key = keyModel(item)) reportEnabledChanges(item, key);
        },
        Qt::QueuedConnection);
}

// Answers only for the most derived class of a key item, so that the item's
// other classes keep Qt's own interfaces; also while the item is being made
// and has no key yet, so that Qt's own interface, which knows nothing of
// keys, is never the one kept for it.
QAccessibleInterface* keyFactory(const QString& className, QObject* object) {
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || className != QLatin1String(object->metaObject()->className())) return nullptr;
    if (auto* keypad = qobject_cast<ButtonGridFocus*>(item)) {
        return new ButtonGridFocusAccessible(keypad);
    }
    if (!keyProperty(item).isValid()) return nullptr;
    if (const CalcButtonModel* key = keyModel(item)) {
        reportEnabledChanges(item, key);
    } else {
        reportEnabledChangesOnceMade(item);
    }
    return new CalcButtonAccessible(item);
}

}  // namespace

void installCalcButtonAccessibility() {
    QAccessible::installFactory(keyFactory);
}

}  // namespace tavlo::ui

#include "ui/keypad/calc_button_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>

#include "ui/keypad/button_grid_focus.h"
#include "ui/keypad/button_grid_model.h"

namespace tavlo::ui {

namespace {

// The object behind QML's `Accessible` attached properties of `item`.
QObject* accessibleAttached(const QQuickItem* item) {
    for (QObject* child : item->children()) {
        if (child->inherits("QQuickAccessibleAttached")) return child;
    }
    return nullptr;
}

// The model of a key item (CalcButton's `key`), or null for another item
// and for a key item whose key is not set yet.
CalcButtonModel* keyModel(const QQuickItem* item) {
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

class CalcButtonAccessible : public QAccessibleObject, public QAccessibleActionInterface {
  public:
    explicit CalcButtonAccessible(QQuickItem* item) : QAccessibleObject(item) {}

    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }
    QWindow* window() const override { return item()->window(); }

    // The nearest ancestor assistive technology knows; the window for items
    // placed directly in it.
    QAccessibleInterface* parent() const override {
        const QQuickItem* content = item()->window() ? item()->window()->contentItem() : nullptr;
        for (QQuickItem* up = item()->parentItem(); up; up = up->parentItem()) {
            if (up == content) return QAccessible::queryAccessibleInterface(item()->window());
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(up)) {
                return iface;
            }
        }
        return nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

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
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Button; }

    QAccessible::State state() const override {
        QAccessible::State state;
        const QObject* attached = accessibleAttached(item());
        const QQuickWindow* window = item()->window();
        state.invisible = !window || !window->isVisible() || !item()->isVisible() ||
                          qFuzzyIsNull(item()->opacity());
        state.focusable = attached && attached->property("focusable").toBool();
        state.focused =
            item()->hasActiveFocus() || (attached && attached->property("focused").toBool());
        const CalcButtonModel* key = keyModel(item());
        state.disabled = !key || !key->tapEnabled();
        return state;
    }

    QRect rect() const override {
        const QQuickWindow* window = item()->window();
        if (!window) return {};
        const QRectF scene =
            item()->mapRectToScene(QRectF(0, 0, item()->width(), item()->height()));
        return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return QAccessibleObject::interface_cast(type);
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // Press: the key's `Accessible.onPressAction` handler, as Qt would call it.
    void doAction(const QString& name) override {
        QObject* attached = accessibleAttached(item());
        if (name == pressAction() && attached) QMetaObject::invokeMethod(attached, "pressAction");
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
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
        state.disabled = false;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) return nullptr;
        return CalcButtonAccessible::interface_cast(type);
    }
};

// Tells assistive technology when the key of key item `item` becomes
// available or unavailable.
void reportEnabledChanges(QQuickItem* item, const CalcButtonModel* key) {
    QObject::connect(key, &CalcButtonModel::changed, item, [item, key, was = key->tapEnabled()]() mutable {
        if (key->tapEnabled() == was) return;
        was = key->tapEnabled();
        QAccessible::State changed;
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

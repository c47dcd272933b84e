#include "ui/menu/context_menu_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace tavlo::ui {

namespace {

constexpr char kChordProperty[] = "menuChord";
constexpr char kAvailableProperty[] = "menuAvailable";

class MenuEntryAccessible : public QAccessibleObject, public QAccessibleActionInterface {
  public:
    explicit MenuEntryAccessible(QQuickItem* item) : QAccessibleObject(item) {}

    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }
    QWindow* window() const override { return item()->window(); }

    // The menu's list, or whatever ancestor assistive technology knows.
    QAccessibleInterface* parent() const override {
        for (QQuickItem* up = item()->parentItem(); up; up = up->parentItem()) {
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(up)) return iface;
        }
        return item()->window() ? QAccessible::queryAccessibleInterface(item()->window()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name) return item()->property("text").toString();
        if (type == QAccessible::Accelerator) return chord();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QAccessible::State state() const override {
        QAccessible::State state;
        const QQuickWindow* window = item()->window();
        state.invisible = !window || !window->isVisible() || !item()->isVisible();
        state.disabled = !available();
        state.focusable = true;
        state.focused = item()->hasActiveFocus();
        return state;
    }

    QRect rect() const override {
        const QQuickWindow* window = item()->window();
        if (!window) return {};
        const QRectF scene = item()->mapRectToScene(QRectF(0, 0, item()->width(), item()->height()));
        return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return QAccessibleObject::interface_cast(type);
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // Press: the entry is chosen, as a click chooses it (a grayed one is not).
    void doAction(const QString& name) override {
        if (name == pressAction() && available()) QMetaObject::invokeMethod(item(), "triggered");
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == pressAction() ? menuEntryKeyBindings(chord()) : QStringList();
    }

  private:
    QString chord() const { return item()->property(kChordProperty).toString(); }
    bool available() const { return item()->property(kAvailableProperty).toBool(); }
};

// Answers only for the most derived class of an entry's item, so that its
// other classes keep Qt's own interfaces.
QAccessibleInterface* entryFactory(const QString& className, QObject* object) {
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || className != QLatin1String(object->metaObject()->className())) return nullptr;
    if (!item->inherits("QQuickMenuItem") || !item->property(kChordProperty).isValid()) return nullptr;
    return new MenuEntryAccessible(item);
}

}  // namespace

QStringList menuEntryKeyBindings(const QString& chord) {
    if (chord.isEmpty()) return {};
    return {QString(), QString(), chord};
}

void installContextMenuAccessibility() {
    QAccessible::installFactory(entryFactory);
}

}  // namespace tavlo::ui

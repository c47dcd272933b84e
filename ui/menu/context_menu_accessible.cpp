#include "ui/menu/context_menu_accessible.h"

#include <QAccessible>
#include <QQuickItem>

#include "ui/widgets/item_accessible.h"

namespace tavlo::ui {

namespace {

constexpr char kChordProperty[] = "menuChord";
constexpr char kAvailableProperty[] = "menuAvailable";

class MenuEntryAccessible : public ItemAccessible {
  public:
    using ItemAccessible::ItemAccessible;

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name) return item()->property("text").toString();
        if (type == QAccessible::Accelerator) return chord();
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = invisible();
        state.disabled = !available();
        state.focusable = true;
        state.focused = item()->hasActiveFocus();
        return state;
    }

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

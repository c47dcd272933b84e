// What assistive technology is told about a Qt Quick item that speaks for
// itself (a keypad key, a menu entry): the parts every such item shares. Its
// parent is the nearest ancestor assistive technology knows (the window for
// an item placed directly in it), it has no children, its place is its
// rectangle on the screen, and it has one action, press. Each kind adds its
// name, role, state and what its press does.
#pragma once

#include <QAccessibleObject>
#include <QQuickItem>

namespace tavlo::ui {

class ItemAccessible : public QAccessibleObject, public QAccessibleActionInterface {
  public:
    explicit ItemAccessible(QQuickItem* item) : QAccessibleObject(item) {}

    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }
    QWindow* window() const override;

    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  protected:
    // Whether the item shows nowhere: no window, a window or the item not
    // visible, or the item fully transparent. Example: an item of a closed
    // menu -> true.
    bool invisible() const;
};

}  // namespace tavlo::ui

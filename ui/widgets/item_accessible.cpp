#include "ui/widgets/item_accessible.h"

#include <QQuickWindow>

namespace tavlo::ui {

QWindow* ItemAccessible::window() const {
    return item()->window();
}

QAccessibleInterface* ItemAccessible::parent() const {
    const QQuickItem* content = item()->window() ? item()->window()->contentItem() : nullptr;
    for (QQuickItem* up = item()->parentItem(); up; up = up->parentItem()) {
        if (up == content) return QAccessible::queryAccessibleInterface(item()->window());
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(up)) return iface;
    }
    return nullptr;
}

QRect ItemAccessible::rect() const {
    const QQuickWindow* window = item()->window();
    if (!window) return {};
    const QRectF scene = item()->mapRectToScene(QRectF(0, 0, item()->width(), item()->height()));
    return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

void* ItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return QAccessibleObject::interface_cast(type);
}

bool ItemAccessible::invisible() const {
    const QQuickWindow* window = item()->window();
    return !window || !window->isVisible() || !item()->isVisible() || qFuzzyIsNull(item()->opacity());
}

}  // namespace tavlo::ui

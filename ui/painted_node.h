// Items that paint themselves with QPainter, and their scene-graph nodes.
// With the software scene graph a node paints straight into the window with
// the window's own painter (no texture, no memory of its own) and only when it
// was marked dirty or something over it changed; any other scene graph gets
// the painting as one image shown as a texture.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickItem>
#include <QRectF>
#include <QSGRenderNode>
#include <functional>

class QPainter;
class QQuickWindow;
class QSGNode;

namespace tavlo::ui {

// Whether `window` draws with the software scene graph, where PainterNode
// works. Example: the default window of the program -> true; with
// QT_QUICK_BACKEND=rhi -> false.
bool paintsDirectly(const QQuickWindow* window);

// A software scene-graph node painted by paint() with the window's painter,
// in item coordinates, clipped to what the frame redraws. rect() bounds what
// paint() touches; call markDirty(DirtyMaterial) when its drawing changed.
class PainterNode : public QSGRenderNode {
  public:
    explicit PainterNode(QQuickWindow* window) : _window(window) {}

    void render(const RenderState* state) final;
    StateFlags changedStates() const final { return {}; }

  protected:
    virtual void paint(QPainter& painter) = 0;

  private:
    QQuickWindow* _window;
};

// For other scene graphs: `old` (an image node made here, or null) showing
// what `paint` draws in `bounds` (item coordinates), painted anew at the
// window's pixel ratio on a transparent image. Example: bounds (0, 0, 400, 48)
// at ratio 2 -> an 800 x 96 texture shown in (0, 0, 400, 48).
QSGNode* paintedImageNode(QQuickWindow* window, QSGNode* old, const QRectF& bounds,
                          const std::function<void(QPainter&)>& paint);

// An item that paints what its inputs (a model, a palette, colours) say: with
// the software scene graph through nodes of its own (PainterNode), else as one
// image over the whole item. A change of its size or of an input set through
// setAndRedraw has everything drawn anew in the next frame.
class PaintedItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

  public:
    explicit PaintedItem(QQuickItem* parent = nullptr);

  protected:
    // Whether the inputs it paints from are all there. Example: a stack row
    // without its palette -> false, and nothing is painted.
    virtual bool canPaint() const = 0;
    // Everything drawn anew in the next frame; a painter that keeps what it
    // drew marks it stale first, then asks for a frame.
    virtual void redrawAll() { update(); }
    // The whole item's drawing (item coordinates) for the image of other
    // scene graphs, holding its own copy of what it draws.
    virtual std::function<void(QPainter&)> imagePainting() const = 0;
    // The software scene graph's nodes: `old` (what this returned last time,
    // or null for a new window) brought up to date, or new ones.
    virtual QSGNode* updatePainterNodes(QSGNode* old) = 0;

    // `field` becomes `value`; when that changes it, everything is drawn
    // anew and `changed` is emitted. Example: setAndRedraw(_shadow, red,
    // &ButtonGridPainter::shadowColorChanged) twice -> one signal.
    template <typename Item, typename Field, typename Value>
    void setAndRedraw(Field& field, const Value& value, void (Item::*changed)()) {
        if (field == value) return;
        field = value;
        redrawAll();
        (static_cast<Item*>(this)->*changed)();
    }

    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) final;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
};

}  // namespace tavlo::ui

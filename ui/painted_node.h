// Scene-graph nodes for items that paint themselves with QPainter. With the
// software scene graph a node paints straight into the window with the
// window's own painter (no texture, no memory of its own) and only when it was
// marked dirty or something over it changed; any other scene graph gets the
// painting as one image shown as a texture.
#pragma once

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

}  // namespace tavlo::ui

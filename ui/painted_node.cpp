/*
 * Brings QPainter drawing into the Qt Quick scene graph by one of two routes. updatePaintNode
 * picks the route with paintsDirectly: under the software renderer the item updates its own nodes,
 * whose render() later paints into the window; otherwise paintedImageNode paints an image and
 * shows it as a texture.
 */
#include "ui/painted_node.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGTexture>

namespace tavlo::ui {

bool paintsDirectly(const QQuickWindow* window) {
    return window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

void PainterNode::render(const RenderState* state) {
    auto* painter = static_cast<QPainter*>(
        _window->rendererInterface()->getResource(_window, QSGRendererInterface::PainterResource));
    if (!painter) return;
    // The clip is in window coordinates and goes before the transform.
    if (const QRegion* clip = state->clipRegion(); clip && !clip->isEmpty()) {
        painter->setClipRegion(*clip, Qt::ReplaceClip);
    }
    // Replaces whatever transform the shared painter still carries, so paint() can work in item
    // coordinates.
    painter->setTransform(matrix()->toTransform());
    painter->setOpacity(inheritedOpacity());
    paint(*painter);
}

QSGNode* paintedImageNode(QQuickWindow* window, QSGNode* old, const QRectF& bounds,
                          const std::function<void(QPainter&)>& paint) {
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) {
        node = window->createImageNode();
        // Each repaint makes a new texture; owning it lets the node free the one it replaces.
        node->setOwnsTexture(true);
    }
    const qreal ratio = window->effectiveDevicePixelRatio();
    QImage image((bounds.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(-bounds.topLeft());
    paint(painter);
    // Painting must be finished before the image is read for the texture.
    painter.end();
    node->setTexture(window->createTextureFromImage(image, QQuickWindow::TextureHasAlphaChannel));
    node->setRect(bounds);
    return node;
}

PaintedItem::PaintedItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

void PaintedItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move needs no repaint, since the drawing is in item coordinates.
    if (newGeometry.size() != oldGeometry.size()) redrawAll();
}

QSGNode* PaintedItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    const QRectF bounds(0, 0, width(), height());
    if (!canPaint() || bounds.isEmpty()) {
        // Returning null does not free the old node, so it is deleted here.
        delete old;
        return nullptr;
    }
    if (!paintsDirectly(window())) return paintedImageNode(window(), old, bounds, imagePainting());
    return updatePainterNodes(old);
}

}  // namespace tavlo::ui

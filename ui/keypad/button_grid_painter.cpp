#include "ui/keypad/button_grid_painter.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <cmath>
#include <optional>

#include "ui/keypad/calc_button_style.h"

namespace tavlo::ui {

namespace {

constexpr int kRadius = 8;
constexpr int kBorder = 2;  // a tile's border, where it has one

// `r` on whole pixels, each edge rounded.
QRect snapped(const QRectF& r) {
    const int left = qRound(r.left()), top = qRound(r.top());
    return {left, top, qRound(r.right()) - left, qRound(r.bottom()) - top};
}

// Everything a key paints: its tile on whole pixels and the two rows of
// shadow below it.
QRect paintedRect(const QRectF& tile) {
    return snapped(tile).adjusted(0, 0, 0, 2);
}

// The four corners of `rect`, radius `r`, as the quarters of `disc`.
void drawCorners(QPainter& painter, const QRect& rect, const QImage& disc, int r = kRadius) {
    const int l = rect.left(), t = rect.top(), w = rect.width(), h = rect.height();
    painter.drawImage(QPoint(l, t), disc, QRect(0, 0, r, r));
    painter.drawImage(QPoint(l + w - r, t), disc, QRect(r, 0, r, r));
    painter.drawImage(QPoint(l, t + h - r), disc, QRect(0, r, r, r));
    painter.drawImage(QPoint(l + w - r, t + h - r), disc, QRect(r, r, r, r));
}

// Fills `rect` in `colour` with corners of radius `r` cut from `disc`: the
// straight parts as plain fills, the corners as the disc's quarters.
void fillRounded(QPainter& painter, const QRect& rect, const QColor& colour, const QImage& disc,
                 int r = kRadius) {
    const int l = rect.left(), t = rect.top(), w = rect.width(), h = rect.height();
    if (w < 2 * r || h < 2 * r) return;
    painter.fillRect(QRect(l + r, t, w - 2 * r, r), colour);
    painter.fillRect(QRect(l, t + r, w, h - 2 * r), colour);
    painter.fillRect(QRect(l + r, t + h - r, w - 2 * r, r), colour);
    drawCorners(painter, rect, disc, r);
}

// The shadow of a rounded rectangle `drop` whose tile, one row higher, is
// opaque: only what the tile leaves showing, the corners and the lowest rows.
void fillShadowUnderOpaque(QPainter& painter, const QRect& drop, const QColor& colour,
                           const QImage& disc) {
    const int r = kRadius, l = drop.left(), t = drop.top(), w = drop.width(), h = drop.height();
    if (w < 2 * r || h < 2 * r) return;
    painter.fillRect(QRect(l, t + h - r - 1, r, 1), colour);
    painter.fillRect(QRect(l + w - r, t + h - r - 1, r, 1), colour);
    painter.fillRect(QRect(l + r, t + h - 1, w - 2 * r, 1), colour);
    drawCorners(painter, drop, disc);
}

bool operator==(const DrawnTile& a, const DrawnTile& b) {
    return a.tile == b.tile && a.background == b.background && a.foreground == b.foreground &&
           a.border == b.border && a.label == b.label && a.labelAt == b.labelAt;
}

// The software scene graph's node for one key. A key that did not change is
// not painted again.
class TileRenderNode : public PainterNode {
  public:
    TileRenderNode(QQuickWindow* window, TileCorners* corners)
        : PainterNode(window), _corners(corners) {}

    void set(const DrawnTile& tile, const QColor& shadow) {
        if (_tile && *_tile == tile && _shadow == shadow) return;
        _tile = tile;
        _shadow = shadow;
        markDirty(DirtyMaterial);
    }

    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override {
        return _tile ? QRectF(paintedRect(_tile->tile)) : QRectF();
    }

  protected:
    void paint(QPainter& painter) override {
        if (_tile) paintTile(painter, *_tile, _shadow, *_corners);
    }

  private:
    TileCorners* _corners;
    std::optional<DrawnTile> _tile;
    QColor _shadow;
};

// The keys' nodes under one root, which keeps the corners they share.
class TilesRootNode : public QSGNode {
  public:
    TileCorners corners;
};

}  // namespace

const QImage& TileCorners::disc(const QColor& colour, int radius) {
    for (const Disc& d : _discs) {
        if (d.colour == colour.rgba() && d.radius == radius) return d.image;
    }
    // The keypad uses about ten colours at a time (twenty with borders); a
    // theme fade brings new ones.
    if (_discs.size() >= 32) _discs.erase(_discs.begin());
    QImage image(2 * radius, 2 * radius, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(image.rect()));
    painter.end();
    _discs.push_back({colour.rgba(), radius, std::move(image)});
    return _discs.back().image;
}

void paintTile(QPainter& painter, const DrawnTile& tile, const QColor& shadow,
               TileCorners& corners) {
    // Everything lies on whole pixels: plain fills, no edge smoothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The shadow 1.5 px down: one whole pixel, then a row at half its alpha at
    // its lower edge (what smoothing would give a straight edge).
    const QRect face = snapped(tile.tile);
    const QRect drop = face.translated(0, 1);
    // Under an opaque tile only the shadow's edge shows; a translucent tile
    // shows all of it.
    if (tile.background.alpha() == 255) {
        fillShadowUnderOpaque(painter, drop, shadow, corners.disc(shadow));
    } else {
        fillRounded(painter, drop, shadow, corners.disc(shadow));
    }
    QColor half = shadow;
    half.setAlphaF(shadow.alphaF() / 2);
    painter.fillRect(QRect(drop.left() + kRadius, drop.bottom() + 1, drop.width() - 2 * kRadius, 1),
                     half);
    if (tile.border.alpha() > 0) {
        // The border as a tile of its colour, the fill inside it with the
        // corners' inner radius.
        fillRounded(painter, face, tile.border, corners.disc(tile.border));
        constexpr int inner = kRadius - kBorder;
        fillRounded(painter, face.adjusted(kBorder, kBorder, -kBorder, -kBorder), tile.background,
                    corners.disc(tile.background, inner), inner);
    } else {
        fillRounded(painter, face, tile.background, corners.disc(tile.background));
    }
    painter.setPen(tile.foreground);
    painter.setFont(tile.label.font);
    painter.drawStaticText(tile.labelAt, tile.label.text);
}

QPointF labelPosition(const QRectF& tile, QSizeF size) {
    return {std::round(tile.center().x() - size.width() / 2),
            std::round(tile.center().y() - size.height() / 2)};
}

ButtonGridPainter::ButtonGridPainter(QQuickItem* parent) : PaintedItem(parent) {}

void ButtonGridPainter::setModel(ButtonGridModel* model) {
    if (_model == model) return;
    if (_model) {
        for (CalcButtonModel* key : _model->keys()) disconnect(key, nullptr, this, nullptr);
    }
    _model = model;
    if (_model) {
        const auto& keys = _model->keys();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            connect(keys[i], &CalcButtonModel::changed, this, [this, i] {
                if (i < _changed.size()) _changed[i] = true;
                update();
            });
        }
    }
    redrawAll();
    emit modelChanged();
}

void ButtonGridPainter::setShadowColor(const QColor& color) {
    setAndRedraw(_shadow, color, &ButtonGridPainter::shadowColorChanged);
}

void ButtonGridPainter::redrawAll() {
    _changed.assign(_model ? _model->keys().size() : 0, true);
    update();
}

DrawnTile ButtonGridPainter::drawnTile(std::size_t index) const {
    const CalcButtonModel& key = *_model->keys()[index];
    const QRectF cell = _model->cell(int(index), width(), height());
    const qreal m = key.margin();
    DrawnTile tile;
    tile.label = _model->shapes().get(key.label(), key.font());
    tile.tile = cell.adjusted(m, m, -m, -m);
    tile.background = key.background();
    tile.foreground = key.foreground();
    tile.border = key.border();
    tile.labelAt = labelPosition(tile.tile, tile.label.text.size());
    return tile;
}

std::function<void(QPainter&)> ButtonGridPainter::imagePainting() const {
    std::vector<DrawnTile> tiles;
    for (std::size_t i = 0; i < _model->keys().size(); ++i) tiles.push_back(drawnTile(i));
    return [tiles = std::move(tiles), shadow = _shadow](QPainter& painter) {
        TileCorners corners;
        for (const DrawnTile& tile : tiles) paintTile(painter, tile, shadow, corners);
    };
}

QSGNode* ButtonGridPainter::updatePainterNodes(QSGNode* old) {
    const std::size_t count = _model->keys().size();
    // A new node (first frame, or a new window) or new keys: all drawn.
    if (!old || _changed.size() != count) _changed.assign(count, true);
    auto* root = old ? static_cast<TilesRootNode*>(old) : new TilesRootNode;
    while (root->childCount() < int(count)) {
        root->appendChildNode(new TileRenderNode(window(), &root->corners));
    }
    QSGNode* node = root->firstChild();
    for (std::size_t i = 0; i < count; ++i, node = node->nextSibling()) {
        if (_changed[i]) static_cast<TileRenderNode*>(node)->set(drawnTile(i), _shadow);
    }
    _changed.assign(count, false);
    return root;
}

}  // namespace tavlo::ui

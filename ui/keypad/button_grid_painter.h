// A pad's tiles (the keypad's 32, the function sheet's 13), drawn by one
// item: for each key a soft shadow 1.5 px below a rounded tile (radius 8) in
// the key's colours, inside the key's margin, with a 2 px border where the key
// has one (high contrast), and its label centred on it.
// One item and one scene-graph node per key instead of four items and three
// nodes keeps the scene small: the window starts sooner, and each frame walks
// and clips fewer nodes. The keys' own items (input, accessibility) stay in
// QML and draw nothing; they take the same cells (ButtonGridModel::cell).
//
// With the software scene graph each key is painted straight into the window
// (no texture of its own), and only when it changed or something over it did;
// with any other scene graph the tiles are painted into one image shown as a
// texture.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <utility>
#include <vector>

#include "ui/keypad/button_grid_model.h"
#include "ui/painted_node.h"
#include "ui/shaped_text.h"

class QPainter;

namespace tavlo::ui {

// One key as drawn: its tile, colours and shaped label.
struct DrawnTile {
    QRectF tile;
    QColor background;
    QColor foreground;
    QColor border;  // transparent: none
    ShapedText label;
    QPointF labelAt;  // top left of the label
};

// The quarter discs that round the tiles' corners, made once per colour and
// radius.
class TileCorners {
  public:
    // A disc of `radius` in `colour`, antialiased, on a transparent image of
    // twice the radius square. Example: #FF2C2C2C, 8 -> 16 x 16, its centre
    // pixel #FF2C2C2C, its corner pixel transparent.
    const QImage& disc(const QColor& colour, int radius = 8);

  private:
    struct Disc {
        QRgb colour;
        int radius;
        QImage image;
    };
    std::vector<Disc> _discs;
};

// Paints one key on whole pixels: its shadow 1.5 px below its tile, the tile
// over it, both with corners of radius 8, a border 2 px wide inside the tile's
// edge when it has one, and the label. Example: tile (3, 3, 94, 44) -> the
// tile on rows 3 to 46, its shadow showing on row 47 and, at half the
// shadow's alpha, on row 48; with a border, rows 3, 4, 45 and 46 and columns
// 3, 4, 95 and 96 in its colour.
void paintTile(QPainter& painter, const DrawnTile& tile, const QColor& shadow,
               TileCorners& corners);

// The top left of a label of `size` centred in `tile`, rounded to whole pixels.
// Example: tile (3, 3, 94, 44), label 17 x 16 -> (42, 17).
QPointF labelPosition(const QRectF& tile, QSizeF size);

class ButtonGridPainter : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavlo::ui::ButtonGridModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY shadowColorChanged)

  public:
    explicit ButtonGridPainter(QQuickItem* parent = nullptr);

    ButtonGridModel* model() const { return _model; }
    void setModel(ButtonGridModel* model);
    QColor shadowColor() const { return _shadow; }
    void setShadowColor(const QColor& color);

  signals:
    void modelChanged();
    void shadowColorChanged();

  protected:
    bool canPaint() const override { return _model; }
    // Every key's tile drawn again in the next frame.
    void redrawAll() override;
    std::function<void(QPainter&)> imagePainting() const override;
    // One node per key, so that a frame paints only the keys that changed.
    QSGNode* updatePainterNodes(QSGNode* old) override;

  private:
    // Key `index` (the pad's order) as the next frame draws it.
    DrawnTile drawnTile(std::size_t index) const;

    QPointer<ButtonGridModel> _model;
    QColor _shadow;
    // The keys that changed since the last frame, by index.
    std::vector<bool> _changed;
};

}  // namespace tavlo::ui

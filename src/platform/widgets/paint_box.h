#pragma once

#include "model/colour.h"
#include "platform/drawing/text_cache.h"

#include <QWidget>
#include <functional>

namespace orvanta {

class Canvas;

// A control without a background of its own: what lies under it (the
// window's colour, images placed beneath it) shows wherever it draws nothing.
class PaintBox final : public QWidget {
public:
    explicit PaintBox(QWidget* parent = nullptr, TColor colour = clBlack);

    TColor colour() const { return colour_; }

    std::function<void(Canvas&)> OnPaint;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseDown;
    std::function<void(Qt::KeyboardModifiers, int x, int y)> OnMouseMove;
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TColor colour_;
    TextCache textCache_;
};

}  // namespace orvanta

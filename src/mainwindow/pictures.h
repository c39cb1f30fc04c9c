#pragma once

// The main window's pictures, made by tools/artwork and kept in the
// program's resources at their size and at twice it for dense screens.
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace orvanta {

QPixmap pointerPicture();
QPixmap cursorBarPicture();
QPixmap headerPicture(int index);
QPixmap noteFrame(int index);

enum class Glyph {
    Change,
    People,
    Cycle,
    Print,
    Music,
    About,
    Help,
    Exit,
    Today,
    Grid,
    Combined,
    Composite,
    Left,
    Right
};
QIcon glyph(Glyph glyph);

// The title band: its sky stretches with the window, its lettering keeps
// its shape at any width.
class TitleBand final : public QWidget {
public:
    explicit TitleBand(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap band_;
    QPixmap lettering_;
};

}  // namespace orvanta

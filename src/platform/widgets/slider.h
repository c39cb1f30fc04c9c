#pragma once

#include <QSlider>

namespace orvanta {

// A slider whose positions stand for a quantity: a screen reader is told the
// quantity (position × step + first), with its range and step, instead of a
// bare position.
class Slider final : public QSlider {
    Q_OBJECT

public:
    explicit Slider(Qt::Orientation orientation, QWidget* parent = nullptr);

    void setMeaning(int first, int step);
    int meaningOf(int position) const { return first_ + position * step_; }
    int positionOf(int meaning) const { return (meaning - first_) / step_; }
    int step() const { return step_; }

private:
    int first_ = 0;
    int step_ = 1;
};

}  // namespace orvanta

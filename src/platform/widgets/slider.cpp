#include "platform/widgets/slider.h"

namespace orvanta {

Slider::Slider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

void Slider::setMeaning(int first, int step)
{
    first_ = first;
    step_ = step > 0 ? step : 1;
}

}  // namespace orvanta

#include "platform/widgets/scroll_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace orvanta {

namespace {

ScrollCode codeOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollCode::LineUp;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollCode::LineDown;
    case QAbstractSlider::SliderPageStepSub: return ScrollCode::PageUp;
    case QAbstractSlider::SliderPageStepAdd: return ScrollCode::PageDown;
    case QAbstractSlider::SliderToMinimum: return ScrollCode::Top;
    case QAbstractSlider::SliderToMaximum: return ScrollCode::Bottom;
    default: return ScrollCode::Track;
    }
}

}  // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    setRange(0, kMaximum);
    setSingleStep(1);
    setPageStep(1);
    // Tab reaches it; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractSlider::actionTriggered, this, &ScrollBar::notifyAction);
}

void ScrollBar::notifyAction(int action)
{
    if (action == SliderNoAction)
        return;
    acted_ = true;
    // The slider already holds the stepped position; the handler may set the
    // value from code, after which the step still has to land, as on a bar
    // that applies its new position only when the handler returns.
    const int next = sliderPosition();
    notify(codeOf(action));
    setSliderPosition(next);
}

void ScrollBar::notify(ScrollCode code)
{
    emit scrolled(code);
}

void ScrollBar::endScroll()
{
    if (!acted_)
        return;
    acted_ = false;
    notify(ScrollCode::EndScroll);
}

void ScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    const bool dragging = isSliderDown();
    QScrollBar::mouseReleaseEvent(event);
    if (dragging) {
        acted_ = true;
        notify(ScrollCode::Position);
    }
    endScroll();
}

// Qt's scroll bar steps back on Right and on from Left; the arrows here go
// the way they point.
void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    if (const std::optional<SliderAction> action = actionForKey(event->key()))
        step(*action);
    else
        QScrollBar::keyPressEvent(event);
}

void ScrollBar::step(SliderAction action)
{
    triggerAction(action);
    endScroll();
}

std::optional<QAbstractSlider::SliderAction> ScrollBar::actionForKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up: return SliderSingleStepSub;
    case Qt::Key_Right:
    case Qt::Key_Down: return SliderSingleStepAdd;
    case Qt::Key_PageUp: return SliderPageStepSub;
    case Qt::Key_PageDown: return SliderPageStepAdd;
    case Qt::Key_Home: return SliderToMinimum;
    case Qt::Key_End: return SliderToMaximum;
    default: return std::nullopt;
    }
}

void ScrollBar::wheelEvent(QWheelEvent* event)
{
    QScrollBar::wheelEvent(event);
    endScroll();
}

}  // namespace orvanta

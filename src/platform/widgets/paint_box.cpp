#include "platform/widgets/paint_box.h"

#include "platform/drawing/painter_canvas.h"
#include "platform/widgets/accessibility.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace orvanta {

PaintBox::PaintBox(QWidget* parent, TColor colour) : QWidget(parent), colour_(colour)
{
    // Without tracking, Qt sends moves only while a button is held, and moved() would miss a plain
    // hover.
    setMouseTracking(true);
}

bool PaintBox::isClickable() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&PaintBox::clicked));
}

void PaintBox::paintEvent(QPaintEvent*)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&PaintBox::painting)))
        return;
    QPainter painter(this);
    // The text cache is a member, so it outlives this canvas and serves the next paint.
    PainterCanvas canvas(painter, &textCache_);
    canvas.setBrushColour(colour_);
    emit painting(canvas);
}

void PaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit resized();
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button(), event->position().toPoint());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the box before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PaintBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (isClickable() && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

// What is drawn may show where the keyboard is. Qt tells a screen reader of
// the box's focus after this; the item the keyboard is on is told next.
void PaintBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
    if (currentItem_ >= 0)
        QTimer::singleShot(0, this, [this] { announceCurrentItem(); });
}

void PaintBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void PaintBox::setSwitchedOn(bool on)
{
    // An unset state differs from false too, so a first call with false is still announced.
    if (switchedOn_ == on)
        return;
    switchedOn_ = on;
    announceSwitched(this);
}

void PaintBox::describe(const QString& description)
{
    if (description == accessibleDescription())
        return;
    // setAccessibleDescription tells a screen reader itself.
    setAccessibleDescription(description);
}

void PaintBox::setAccessibleItems(std::vector<AccessibleItem> items, QAccessible::Role role)
{
    items_ = std::move(items);
    itemRole_ = role;
    if (currentItem_ >= int(items_.size()))
        currentItem_ = -1;
}

void PaintBox::setCurrentItem(int index)
{
    const int current = index >= 0 && index < int(items_.size()) ? index : -1;
    if (current == currentItem_)
        return;
    currentItem_ = current;
    announceCurrentItem();
}

void PaintBox::announceCurrentItem()
{
    if (!hasFocus() || currentItem_ < 0 || !QAccessible::isActive())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(currentItem_);
    QAccessible::updateAccessibility(&focus);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    emit moved(event->position().toPoint());
}

}  // namespace orvanta

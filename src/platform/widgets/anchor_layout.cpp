/*
 * Computes each child's place from its designed rectangle and the difference between the
 * container's present and designed sizes. place() records a child with its anchors, and
 * setGeometry() runs over the records at each resize. Because it starts from the designed
 * rectangles and not from the current ones, shrinking a window to nothing and enlarging it again
 * brings every child back exactly.
 */
#include "platform/widgets/anchor_layout.h"

#include <QWidget>
#include <algorithm>

namespace orvanta {

AnchorLayout::AnchorLayout(QWidget* container, QSize designedSize) : QLayout(container), designedSize_(designedSize)
{
    setContentsMargins(0, 0, 0, 0);
    // Keeps Qt from deriving size limits for the container from this layout.
    setSizeConstraint(QLayout::SetNoConstraint);
}

AnchorLayout::~AnchorLayout()
{
    // The layout owns the items; the widgets belong to their parent.
    for (Entry& e : entries_)
        delete e.item;
}

void AnchorLayout::place(QWidget* child, const QRect& designed, Anchors anchors)
{
    addChildWidget(child);
    entries_.push_back({new QWidgetItem(child), designed, anchors});
    child->setGeometry(designed);
    invalidate();
}

void AnchorLayout::redesign(QWidget* child, const QRect& designed)
{
    for (Entry& e : entries_) {
        if (e.item->widget() == child) {
            e.designed = designed;
            child->setGeometry(placeFor(designed, e.anchors, designedSize_, containerSize()));
        }
    }
}

QRect AnchorLayout::designedRect(const QWidget* child) const
{
    for (const Entry& e : entries_)
        if (e.item->widget() == child)
            return e.designed;
    return {};
}

// An item added the general way counts its present geometry as designed and stays at the top left.
void AnchorLayout::addItem(QLayoutItem* item)
{
    entries_.push_back({item, item->geometry(), akLeft | akTop});
}

QLayoutItem* AnchorLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? entries_[index].item : nullptr;
}

// The caller becomes the owner of the item returned.
QLayoutItem* AnchorLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = entries_[index].item;
    entries_.erase(entries_.begin() + index);
    return item;
}

int AnchorLayout::count() const
{
    return int(entries_.size());
}

QSize AnchorLayout::containerSize() const
{
    // Children are placed in the whole container, its frame included.
    return parentWidget() ? parentWidget()->size() : geometry().size();
}

QRect AnchorLayout::placeFor(const QRect& designed, Anchors anchors, QSize designedContainer, QSize container)
{
    // Growth since the design, negative when smaller. Designed 100 wide and now 130, dw is 30: a
    // child at 10, 50 wide, becomes 80 wide when anchored left and right, moves to 40 when
    // anchored right only, and otherwise stays.
    const int dw = container.width() - designedContainer.width();
    const int dh = container.height() - designedContainer.height();
    int left = designed.left();
    int top = designed.top();
    int width = designed.width();
    int height = designed.height();
    if (anchors & akRight) {
        if (anchors & akLeft)
            width += dw;
        else
            left += dw;
    }
    if (anchors & akBottom) {
        if (anchors & akTop)
            height += dh;
        else
            top += dh;
    }
    // A stretched child in a very small container would get a negative size.
    return QRect(left, top, std::max(width, 0), std::max(height, 0));
}

void AnchorLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QSize size = containerSize();
    for (const Entry& e : entries_) {
        // Hidden children are placed too, so they stand right when shown.
        if (QWidget* w = e.item->widget())
            w->setGeometry(placeFor(e.designed, e.anchors, designedSize_, size));
    }
}

}  // namespace orvanta

/*
 * Paints text rows the same way in an open list and on the closed face of a drop-down, since both
 * RowDelegate and Selector draw through paintRow. Selector puts a RowDelegate into its list when
 * it first opens, and until then paints only its face.
 */
#include "platform/row_list.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

namespace orvanta {

namespace {

constexpr int kTextIndent = 2;
constexpr int kSelectorRowHeight = 16;

void paintRow(QPainter& p, const QRect& rect, const QString& text, const QPalette& palette, bool selected,
              Qt::Alignment vertical)
{
    p.fillRect(rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
    p.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    p.drawText(rect.adjusted(kTextIndent, 0, 0, 0), int(vertical | Qt::AlignLeft | Qt::TextSingleLine), text);
}

}  // namespace

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view uses one painter for many rows, so the font and pen set here must not leak into the
    // next one.
    painter->save();
    painter->setFont(option.font);
    paintRow(*painter, option.rect, index.data().toString(), option.palette,
             option.state.testFlag(QStyle::State_Selected), vertical_);
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so a row
        // 100 by 16 is outlined as 99 by 15 to stay inside its own area.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only the width depends on the content; the fixed height keeps rows even whatever the font.
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
}

Selector::Selector(QWidget* parent) : QComboBox(parent) {}

// The open list is made the first time it is needed: making it with the
// selector would hold up the window's start.
void Selector::showPopup()
{
    if (!listDrawn_) {
        setItemDelegate(new RowDelegate(kSelectorRowHeight, Qt::AlignTop, this));
        listDrawn_ = true;
    }
    QComboBox::showPopup();
}

void Selector::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are emptied so that the style draws just the frame and arrow; the row's text
    // is painted afterwards into the edit field's area.
    option.currentText.clear();
    option.currentIcon = {};
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect face = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // With no row chosen the index is -1 and an empty text is painted, which still fills the face
    // with the base colour.
    paintRow(p, face, currentIndex() < 0 ? QString() : currentText(), palette(), false, Qt::AlignTop);
}

void Selector::wheelEvent(QWheelEvent* event)
{
    // An ignored event passes on to the parent widget, so a panel around the selector can still
    // scroll.
    event->ignore();
}

}  // namespace orvanta

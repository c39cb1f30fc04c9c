#include "platform/widgets/row_list.h"

#include "platform/text/gbk_rows.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

namespace orvanta {

namespace {

constexpr int kTextIndent = 2;
constexpr int kSelectorRowHeight = 16;
// A row of the people file: a 16-byte name, a blank and the date, each byte
// a half-width cell of the Chinese face.
constexpr int kRowCells = 27;

// The application's style, except that a selector's open list drops down
// below it with a scroll bar. Laid over the selector as a popup, the list
// would grow to the whole screen and measure every row for its width.
class DropDownStyle final : public QProxyStyle {
public:
    DropDownStyle() : QProxyStyle(QApplication::style()->name()) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override
    {
        return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

void paintRow(QPainter& p, const QRect& rect, const QString& text, const QPalette& palette, bool selected,
              Qt::Alignment vertical)
{
    p.fillRect(rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
    p.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    p.drawText(rect.adjusted(kTextIndent, 0, 0, 0), int(vertical | Qt::AlignLeft | Qt::TextSingleLine), text);
}

// Runs its action on a left double-click on the widget it watches.
class DoubleClickFilter final : public QObject {
public:
    DoubleClickFilter(QWidget* watched, std::function<void()> action) : QObject(watched), action_(std::move(action))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

}  // namespace

void onDoubleClickAnywhere(QAbstractItemView* list, std::function<void()> action)
{
    new DoubleClickFilter(list->viewport(), std::move(action));
}

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setFont(option.font);
    paintRow(*painter, option.rect, index.data(GbkRows::ShownStartRole).toString(), option.palette,
             option.state.testFlag(QStyle::State_Selected), vertical_);
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

// A row takes the width of its list, which never scrolls across: measuring
// its text would only read the row.
QSize RowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {0, rowHeight_};
}

void setFixedRows(QListView* list, int rowHeight, Qt::Alignment vertical)
{
    list->setItemDelegate(new RowDelegate(rowHeight, vertical, list));
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

Selector::Selector(QWidget* parent) : QComboBox(parent)
{
    setMaxVisibleItems(kOpenRows);
}

// The open list is made the first time it is needed: making it with the
// selector would hold up the window's start. Changing the style makes the
// list as well, so the style waits too.
void Selector::showPopup()
{
    prepareList();
    if (count() == 0)
        showEmptyList();
    else
        QComboBox::showPopup();
}

void Selector::prepareList()
{
    if (!listDrawn_) {
        auto* style = new DropDownStyle;
        style->setParent(this);
        setStyle(style);
        if (auto* list = qobject_cast<QListView*>(view()))
            setFixedRows(list, kSelectorRowHeight, Qt::AlignTop);
        listDrawn_ = true;
    }
    // Wide enough for a whole row, beside the scroll bar.
    const int scrollBar = view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view());
    view()->setMinimumWidth(2 * kTextIndent + kRowCells * view()->fontMetrics().horizontalAdvance(u'0') + scrollBar);
}

// The combo box opens nothing without rows; the list's own frame is dropped
// below the face as it would be with rows, one empty row high, and closes as
// the full list does (a click elsewhere, Esc).
void Selector::showEmptyList()
{
    QWidget* frame = view()->parentWidget();
    const QMargins border = frame->contentsMargins();
    const QSize size(std::max(width(), view()->minimumWidth() + border.left() + border.right()),
                     kSelectorRowHeight + border.top() + border.bottom());
    QRect placed(mapToGlobal(QPoint(0, height())), size);
    if (const QScreen* shown = screen(); shown && placed.bottom() > shown->availableGeometry().bottom())
        placed.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
    frame->setGeometry(placed);
    frame->show();
    view()->setFocus();
}

void Selector::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = {};
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect face = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    paintRow(p, face, itemData(currentIndex(), GbkRows::ShownStartRole).toString(), palette(), false, Qt::AlignTop);
}

void Selector::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

}  // namespace orvanta

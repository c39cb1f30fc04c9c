#pragma once

#include <QComboBox>
#include <QStyledItemDelegate>
#include <functional>

class QAbstractItemView;
class QListView;

namespace orvanta {

// Draws the rows of an owner-drawn list of GbkRows: the row filled with the
// list's colour, or the highlight when selected, its text on one line 2
// pixels from the left, at the top or centred; a focus rectangle on the
// focused row. A row is read only as far as the line can show it.
class RowDelegate final : public QStyledItemDelegate {
public:
    RowDelegate(int rowHeight, Qt::Alignment vertical, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), rowHeight_(rowHeight), vertical_(vertical)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int rowHeight_;
    Qt::Alignment vertical_;
};

// Lets a list draw its rows with RowDelegate, all of one height and as wide
// as the list: laying the list out reads no row, however many there are. A
// row wider than the list is cut at its edge; the list scrolls up and down
// with a scroll bar, never across, so the bottom row keeps its room.
void setFixedRows(QListView* list, int rowHeight, Qt::Alignment vertical);

// Runs an action on a left double-click anywhere on a list: on a row, or on
// the free space below the last one.
void onDoubleClickAnywhere(QAbstractItemView* list, std::function<void()> action);

// A drop-down list without a typing field whose face shows the chosen row
// the way the list draws it. The wheel over a closed list does nothing, so
// scrolling the panel never chooses a row by accident. The open list drops
// below the face, shows a few rows at a time and scrolls, however many rows
// there are; opening it looks at the rows it shows, never at all of them.
// Without rows it opens an empty list, one row high.
class Selector final : public QComboBox {
public:
    static constexpr int kOpenRows = 10;

    explicit Selector(QWidget* parent = nullptr);

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void prepareList();
    void showEmptyList();

    bool listDrawn_ = false;
};

}  // namespace orvanta

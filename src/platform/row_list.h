#pragma once

#include <QComboBox>
#include <QStyledItemDelegate>

namespace orvanta {

// Draws the rows of an owner-drawn list: the row filled with the list's
// colour, or the highlight when selected, its text on one line 2 pixels from
// the left, at the top or centred; a focus rectangle on the focused row.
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

// A drop-down list without a typing field whose face shows the chosen row
// the way the list draws it. The wheel over a closed list does nothing, so
// scrolling the panel never chooses a row by accident.
class Selector final : public QComboBox {
public:
    explicit Selector(QWidget* parent = nullptr);

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool listDrawn_ = false;
};

}  // namespace orvanta

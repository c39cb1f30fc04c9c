#pragma once

#include <QLayout>
#include <QRect>
#include <vector>

namespace orvanta {

enum Anchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using Anchors = unsigned;

// Places each child at its designed rectangle and keeps its distance to the
// container edges it is anchored to; anchored to two opposite edges it
// stretches. The container's designed size is the reference.
class AnchorLayout final : public QLayout {
public:
    AnchorLayout(QWidget* container, QSize designedSize);
    ~AnchorLayout() override;

    void place(QWidget* child, const QRect& designed, Anchors anchors);
    // Changes a child's designed rectangle, as if it had been designed there.
    void redesign(QWidget* child, const QRect& designed);
    QRect designedRect(const QWidget* child) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override { return designedSize_; }
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& rect) override;

    // The rectangle a child gets in a container of the given size.
    static QRect placeFor(const QRect& designed, Anchors anchors, QSize designedContainer, QSize container);

private:
    QSize containerSize() const;

    struct Entry {
        QLayoutItem* item;
        QRect designed;
        Anchors anchors;
    };
    std::vector<Entry> entries_;
    QSize designedSize_;
};

}  // namespace orvanta

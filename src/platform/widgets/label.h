#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace orvanta {

// A one-line caption whose ink, not its line box, is centred vertically in
// the label. The designed labels are 12 pixels high, less than the line of
// any CJK face at that size, so a caption placed by its line would lose the
// bottom of its characters. Disabled, it is drawn gray with a white emboss,
// readable on the silver panels.
class Label final : public QWidget {
public:
    explicit Label(const QString& text, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The control this caption names, for a screen reader.
    QWidget* buddy() const { return buddy_; }
    void setBuddy(QWidget* buddy) { buddy_ = buddy; }
    // Where the caption's ink lies, in the label's coordinates.
    QRect inkRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void renderInk() const;

    QString text_;
    QPointer<QWidget> buddy_;
    mutable QImage ink_;  // the caption in black on transparent, cut to its ink
    mutable bool inkValid_ = false;
};

}  // namespace orvanta

#pragma once

#include <QLabel>
#include <QUrl>

namespace orvanta {

// A label that stands for an address: a left click on it, or Enter or Space
// while it has the focus, activates it; a screen reader sees it as a link
// to the address and can follow it.
class LinkLabel final : public QLabel {
    Q_OBJECT

public:
    LinkLabel(const QString& text, const QUrl& address, QWidget* parent = nullptr);

    const QUrl& address() const { return address_; }
    void activate() { emit activated(); }

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QUrl address_;
};

}  // namespace orvanta

#pragma once

#include <QToolButton>
#include <optional>

namespace orvanta {

// The hint of a control with a shortcut: "打印 (Ctrl+P)".
QString hintWithKeys(const QString& hint, const QString& keys);

// A flat button with a hint and a picture, as in the button strips. The
// mouse never gives it the focus; Tab does, and Space or Enter click it.
// A button that switches something on and off tells a screen reader its state.
class SpeedButton final : public QToolButton {
public:
    SpeedButton(QWidget* parent, const QString& hint, const QIcon& glyph = {});

    // The designed hint, without the shortcut that the shown hint adds.
    QString hint() const { return hint_; }
    void setHint(const QString& hint);
    void setKeys(const QString& keys);

    std::optional<bool> switchedOn() const { return switchedOn_; }
    void setSwitchedOn(bool on);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showHint();

    QString hint_;
    QString keys_;
    std::optional<bool> switchedOn_;
};

}  // namespace orvanta

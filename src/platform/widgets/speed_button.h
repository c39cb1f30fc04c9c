#pragma once

#include <QToolButton>

namespace orvanta {

// A flat button with a hint and a picture, as in the button strips.
class SpeedButton final : public QToolButton {
public:
    SpeedButton(QWidget* parent, const QString& hint, const QIcon& glyph = {});

    QString hint() const { return toolTip(); }
    void setHint(const QString& hint) { setToolTip(hint); }
};

}  // namespace orvanta

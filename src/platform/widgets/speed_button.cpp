#include "platform/widgets/speed_button.h"

namespace orvanta {

SpeedButton::SpeedButton(QWidget* parent, const QString& hint, const QIcon& glyph) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(hint);
    setIcon(glyph);
    setCursor(Qt::PointingHandCursor);
}

}  // namespace orvanta

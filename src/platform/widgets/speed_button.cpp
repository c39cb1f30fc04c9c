/*
 * Builds the shown tooltip from a stored hint and shortcut, which are kept apart so that either
 * can change alone and showHint() joins them again, and makes Return and Enter click the button.
 */
#include "platform/widgets/speed_button.h"

#include "platform/widgets/accessibility.h"

#include <QAccessible>
#include <QKeyEvent>

namespace orvanta {

QString hintWithKeys(const QString& hint, const QString& keys)
{
    // Both values go in with one arg() call, so a %2 inside the hint stays as text.
    return keys.isEmpty() ? hint : QStringLiteral("%1 (%2)").arg(hint, keys);
}

SpeedButton::SpeedButton(QWidget* parent, const QString& hint, const QIcon& glyph) : QToolButton(parent), hint_(hint)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setIcon(glyph);
    setCursor(Qt::PointingHandCursor);
    showHint();
}

void SpeedButton::setHint(const QString& hint)
{
    hint_ = hint;
    showHint();
}

void SpeedButton::setKeys(const QString& keys)
{
    keys_ = keys;
    showHint();
}

void SpeedButton::showHint()
{
    setToolTip(hintWithKeys(hint_, keys_));
    if (QAccessible::isActive()) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

void SpeedButton::setSwitchedOn(bool on)
{
    // Until the first call the state is empty, which equals neither true nor false, so that call
    // always goes through.
    if (switchedOn_ == on)
        return;
    switchedOn_ = on;
    announceSwitched(this);
}

void SpeedButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

}  // namespace orvanta

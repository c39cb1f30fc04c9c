#include "platform/widgets/spin_edit.h"

#include "model/calendar.h"
#include "platform/drawing/fonts.h"

#include <QAccessible>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace orvanta {

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    QFont digits;  // only the face; the size follows the window's
    digits.setFamily(QString::fromLatin1(kDigitFace));
    setFont(digits);
    setKeyboardTracking(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent changed(this, Value());
            QAccessible::updateAccessibility(&changed);
        }
        emit changed();
    });
}

int SpinEdit::Value() const
{
    bool ok = false;
    const int value = lineEdit()->text().trimmed().toInt(&ok);
    return ok ? value : badTextValue_;
}

void SpinEdit::setValue(int value)
{
    if (maxValue_ != minValue_)
        value = std::clamp(value, minValue_, maxValue_);
    // Writing back what the user just typed must not move the cursor.
    const QString text = QString::number(value);
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

void SpinEdit::setLimits(int minValue, int maxValue)
{
    minValue_ = minValue;
    maxValue_ = maxValue;
    fitEditField();
}

void SpinEdit::setMeantRange(int minValue, int maxValue)
{
    meantMin_ = minValue;
    meantMax_ = maxValue;
    fitEditField();
}

void meanDateRanges(SpinEdit* year, SpinEdit* month, SpinEdit* day)
{
    year->setMeantRange(0, kLargestYear);
    month->setMeantRange(1, 12);
    day->setMeantRange(1, 31);
}

void SpinEdit::setMaxLength(int characters)
{
    maxLength_ = characters;
    fitEditField();
}

QString SpinEdit::widestText() const
{
    const QString ends[2] = {QString::number(minimum()), QString::number(maximum())};
    const QFontMetricsF metrics(font());
    const QString& wider = metrics.horizontalAdvance(ends[0]) > metrics.horizontalAdvance(ends[1]) ? ends[0] : ends[1];
    return wider.left(maxLength_);
}

// The style's edit field leaves a value such as -100 no room in a narrow
// field: then the text takes the field's inner frame and the line's own
// margins too, and the field keeps its size. A field with room enough keeps
// the style's look.
void SpinEdit::fitEditField()
{
    constexpr int kLineMargins = 4;  // what a line edit keeps free either side of its text, together
    constexpr int kFrameLine = 1;    // the field's own border, which the text never covers
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    QRect room = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this);
    const int needed = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(widestText()))) + kLineMargins;
    QMargins textMargins;
    if (needed > room.width()) {
        const QRect up = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
        room.setLeft(kFrameLine);
        room.setRight(std::max(room.right(), up.left() - 1));
        const int cut = std::clamp(needed - room.width(), 0, kLineMargins);
        textMargins = QMargins(-(cut + 1) / 2, 0, -(cut / 2), 0);
    }
    lineEdit()->setTextMargins(textMargins);
    lineEdit()->setGeometry(room);
}

void SpinEdit::resizeEvent(QResizeEvent* event)
{
    QAbstractSpinBox::resizeEvent(event);
    fitEditField();
}

void SpinEdit::changeEvent(QEvent* event)
{
    QAbstractSpinBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitEditField();
}

void SpinEdit::showEvent(QShowEvent* event)
{
    QAbstractSpinBox::showEvent(event);
    fitEditField();
}

QString SpinEdit::text() const
{
    return lineEdit()->text();
}

void SpinEdit::setText(const QString& text)
{
    lineEdit()->setText(text);
}

void SpinEdit::stepBy(int steps)
{
    // Steps start from what the text reads, so a damaged text steps from 0.
    const qint64 next = qint64(Value()) + steps;
    setValue(int(std::clamp<qint64>(next, INT32_MIN, INT32_MAX)));
}

// A minus sign may only lead; everything else is an ASCII digit.
QValidator::State SpinEdit::validate(QString& input, int&) const
{
    if (input.size() > maxLength_)
        return QValidator::Invalid;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        const bool digit = c >= u'0' && c <= u'9';
        if (!digit && !(c == u'-' && i == 0))
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

// A wheel turned over a field the user is not editing scrolls what lies
// beneath it, instead of changing the date by accident.
void SpinEdit::wheelEvent(QWheelEvent* event)
{
    if (hasFocus())
        QAbstractSpinBox::wheelEvent(event);
    else
        event->ignore();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

}  // namespace orvanta

/*
 * Builds the small number fields the dialogs share and puts a year, month and day back in range
 * through the calendar, for dialogs that do so on every change.
 */
#include "records/dialog_fields.h"

#include "model/calendar.h"
#include "platform/drawing/fonts.h"
#include "platform/widgets/spin_edit.h"

namespace orvanta {

SpinEdit* makeDialogField(QWidget* parent, QRect rect, int maxLength, FieldLook look)
{
    auto* field = new SpinEdit(parent);
    QFont narrow;  // only the face; the size follows the dialog's
    narrow.setFamily(QString::fromLatin1(kNarrowDigitFace));
    field->setFont(narrow);
    field->setMaxLength(maxLength);
    if (look == FieldLook::Date) {
        QPalette p = field->palette();
        p.setColor(QPalette::Base, QColor(0, 128, 64));
        p.setColor(QPalette::Text, Qt::white);
        // Disabled, the figures turn gray on the same ground.
        p.setColor(QPalette::Disabled, QPalette::Base, QColor(0, 128, 64));
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
        field->setPalette(p);
    }
    field->setGeometry(rect);
    return field;
}

// The three values are read before one is written, so the calendar sees a whole date. Writing can
// raise the fields' change signals, so the caller must hold off its own handler meanwhile.
void normalizeDateFields(const DateFields& fields, const Calendar& calendar)
{
    const Date normal = calendar.normalized({fields.year->Value(), fields.month->Value(), fields.day->Value()});
    fields.year->setValue(normal.year);
    fields.month->setValue(normal.month);
    fields.day->setValue(normal.day);
}

}  // namespace orvanta

#pragma once

#include <QRect>

class QWidget;

namespace orvanta {

class Calendar;
class SpinEdit;

// A number field of the dialogs, in the narrow digit face their small fields
// were laid out for; date fields are dark green with white text.
enum class FieldLook { Plain, Date };
SpinEdit* makeDialogField(QWidget* parent, QRect rect, int maxLength, FieldLook look);

// A dialog's year, month and day fields, brought into range together and
// written back, as they are after every change.
struct DateFields {
    SpinEdit* year;
    SpinEdit* month;
    SpinEdit* day;
};
void normalizeDateFields(const DateFields& fields, const Calendar& calendar);

}  // namespace orvanta

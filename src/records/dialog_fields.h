#pragma once

#include <QRect>

class QWidget;

namespace orvanta {

class SpinEdit;

// A number field of the dialogs, in the narrow digit face their small fields
// were laid out for; date fields are dark green with white text.
enum class FieldLook { Plain, Date };
SpinEdit* makeDialogField(QWidget* parent, QRect rect, int maxLength, FieldLook look);

}  // namespace orvanta

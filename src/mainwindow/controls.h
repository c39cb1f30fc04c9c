#pragma once

// Small factories for the main window's controls with their designed looks.
#include "model/colour.h"

#include <QFrame>

class QCheckBox;
class QAbstractItemModel;
class QLabel;
class QRadioButton;

namespace orvanta {

class Label;
class ScrollBar;
class Selector;
class Slider;
class SpinEdit;

void setBackground(QWidget* widget, TColor colour);
QFrame* makePanel(QWidget* parent, TColor colour);
QFrame* makeBevel(QWidget* parent, QFrame::Shape shape = QFrame::Box);
QLabel* makeImage(QWidget* parent, const QPixmap& picture);
Label* makeLabel(QWidget* parent, const QString& text);
SpinEdit* makeDateField(QWidget* parent, TColor background, TColor text, int maxValue, int maxLength);
ScrollBar* makeScrollBar(QWidget* parent, Qt::Orientation orientation, const QString& hint);
// A person selector over the rows of the people list.
Selector* makePersonSelector(QWidget* parent, QAbstractItemModel* rows);
QRadioButton* makeRadioButton(QWidget* parent);
QCheckBox* makeCheckBox(QWidget* parent, const QString& hint, bool checked);
Slider* makeTrackBar(QWidget* parent);

}  // namespace orvanta

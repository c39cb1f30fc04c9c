/*
 * Declares free functions of two kinds: those that return a widget for a given parent, and those
 * that return a pixmap or icon by value. The two meet in makeImage, which takes a finished
 * picture. Most widget classes are only forward declared, so a caller needs their own headers to
 * use the returned pointers.
 */
#pragma once

// Small factories for the main window's controls with their designed looks,
// and the window's pictures, drawn here.
#include "platform/colour.h"

#include <QFrame>
#include <QIcon>
#include <QPixmap>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;

namespace orvanta {

class ScrollBar;
class SpinEdit;

void setBackground(QWidget* widget, TColor colour);
QFrame* makePanel(QWidget* parent, TColor colour);
// The default shape names an enumerator inside QFrame, which needs the full class and not just a
// forward declaration.
QFrame* makeBevel(QWidget* parent, QFrame::Shape shape = QFrame::Box);
QLabel* makeImage(QWidget* parent, const QPixmap& picture);
QLabel* makeLabel(QWidget* parent, const QString& text);
// Both colours share one type and both limits are plain ints, so swapped arguments still compile.
SpinEdit* makeDateField(QWidget* parent, TColor background, TColor text, int maxValue, int maxLength);
ScrollBar* makeScrollBar(QWidget* parent, Qt::Orientation orientation, const QString& hint);
QComboBox* makePersonSelector(QWidget* parent);
QRadioButton* makeRadioButton(QWidget* parent);
QCheckBox* makeCheckBox(QWidget* parent, const QString& hint, bool checked);
QSlider* makeTrackBar(QWidget* parent);

QPixmap goldenStripPicture();
QPixmap goldenBarPicture();
QPixmap titleBandPicture();
QPixmap headerPicture(int index);

enum class CommandGlyph { Change, People, Cycle, Print, Music, About, Help, Exit };
QIcon commandGlyph(CommandGlyph glyph);
QIcon todayGlyph();
QIcon gridGlyph();
QIcon combinedGlyph();
QIcon compositeGlyph();
QIcon arrowGlyph(Qt::ArrowType direction);

} // namespace orvanta

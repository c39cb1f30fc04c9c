#include "mainwindow/controls.h"

#include "platform/drawing/colour.h"
#include "platform/widgets/label.h"
#include "platform/widgets/row_list.h"

#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/spin_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

namespace orvanta {

// A plain child widget paints its Window colour only with auto-fill on; the palette alone would
// not show.
void setBackground(QWidget* widget, TColor colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, toQColor(colour));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

QFrame* makePanel(QWidget* parent, TColor colour)
{
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    setBackground(panel, colour);
    return panel;
}

QFrame* makeBevel(QWidget* parent, QFrame::Shape shape)
{
    auto* bevel = new QFrame(parent);
    bevel->setFrameShape(shape);
    bevel->setFrameShadow(QFrame::Sunken);
    // A visible frame lets the mouse through to what lies beneath. A NoFrame bevel keeps it, so it
    // can serve as an invisible area with a tooltip.
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents, shape != QFrame::NoFrame);
    return bevel;
}

QLabel* makeImage(QWidget* parent, const QPixmap& picture)
{
    auto* image = new QLabel(parent);
    image->setPixmap(picture);
    image->setScaledContents(true);
    return image;
}

Label* makeLabel(QWidget* parent, const QString& text)
{
    return new Label(text, parent);
}

SpinEdit* makeDateField(QWidget* parent, TColor background, TColor text, int maxValue, int maxLength)
{
    auto* field = new SpinEdit(parent);
    // The lower limit is 0; a caller that needs other bounds calls setLimits again, as the value
    // search does with -100 to 100.
    field->setLimits(0, maxValue);
    field->setMaxLength(maxLength);
    QPalette p = field->palette();
    p.setColor(QPalette::Base, toQColor(background));
    p.setColor(QPalette::Text, toQColor(text));
    // Disabled, the figures turn gray on the same ground.
    p.setColor(QPalette::Disabled, QPalette::Base, toQColor(background));
    p.setColor(QPalette::Disabled, QPalette::Text, toQColor(clGray));
    field->setPalette(p);
    return field;
}

ScrollBar* makeScrollBar(QWidget* parent, Qt::Orientation orientation, const QString& hint)
{
    auto* bar = new ScrollBar(orientation, parent);
    bar->setToolTip(hint);
    return bar;
}

Selector* makePersonSelector(QWidget* parent, QAbstractItemModel* rows)
{
    auto* box = new Selector(parent);
    box->setModel(rows);
    // No person is chosen at the start. Set after the model, so that it applies to these rows.
    box->setCurrentIndex(-1);
    box->setToolTip(QCoreApplication::translate("orvanta::MainWindow", "选择人员"));
    box->setFocusPolicy(Qt::StrongFocus);  // the wheel never reaches a closed list
    QPalette p = box->palette();
    p.setColor(QPalette::Base, toQColor(clTeal));
    p.setColor(QPalette::Button, toQColor(clTeal));
    p.setColor(QPalette::Text, toQColor(clAqua));
    p.setColor(QPalette::ButtonText, toQColor(clAqua));
    box->setPalette(p);
    return box;
}

QRadioButton* makeRadioButton(QWidget* parent)
{
    auto* button = new QRadioButton(parent);
    // Hidden explicitly, it stays so when its parent is shown, until something shows it.
    button->hide();
    return button;
}

QCheckBox* makeCheckBox(QWidget* parent, const QString& hint, bool checked)
{
    auto* box = new QCheckBox(parent);
    box->setToolTip(hint);
    box->setChecked(checked);
    return box;
}

Slider* makeTrackBar(QWidget* parent)
{
    auto* bar = new Slider(Qt::Horizontal, parent);
    bar->setMeaning(10, 4);  // pixels a day
    bar->setRange(0, 20);
    bar->setValue(1);
    bar->setPageStep(1);
    return bar;
}

}  // namespace orvanta

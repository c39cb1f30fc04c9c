// Display modes: which persons are shown, the composite kind, the grid, the status bar layouts.
#include "mainwindow/form1.h"

#include "platform/scroll_bar.h"
#include "platform/spin_edit.h"

#include <QComboBox>
#include <QLabel>

namespace orvanta {

namespace {

void enableAll(std::initializer_list<QWidget*> controls, const std::array<QLabel*, 4>& labels, bool on)
{
    for (QWidget* w : controls)
        w->setEnabled(on);
    for (QLabel* label : labels)
        label->setEnabled(on);
}

} // namespace

void TForm1::EnablePersonA(bool on)
{
    enableAll({ComboBoxA, bronYearA, bronMonthA, bronDayA, ScrollBarA}, LabelA, on);
}

void TForm1::EnablePersonB(bool on)
{
    enableAll({ComboBoxB, bronYearB, bronMonthB, bronDayB, ScrollBarB}, LabelB, on);
}

} // namespace orvanta

// Display modes: which persons are shown, the composite kind, the grid, the status bar layouts.
#include "mainwindow/form1.h"

#include "platform/scroll_bar.h"
#include "platform/speed_button.h"
#include "platform/spin_edit.h"
#include "platform/status_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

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

namespace orvanta {

void TForm1::CheckBox1Click()
{
    state.twoPersons = CheckBox1->isChecked() && CheckBox2->isChecked();
    EnablePersonA(CheckBox1->isChecked());
    LayoutStatusBars();
    RepaintChart();
}

void TForm1::CheckBox2Click()
{
    state.twoPersons = CheckBox1->isChecked() && CheckBox2->isChecked();
    EnablePersonB(CheckBox2->isChecked());
    LayoutStatusBars();
    RepaintChart();
}

void TForm1::RadioButtonAClick()
{
    EnablePersonA(RadioButtonA->isChecked());
    EnablePersonB(RadioButtonB->isChecked());
    RepaintChart();
}

void TForm1::LayoutStatusBars()
{
    if (state.twoPersons) {
        for (int i = 0; i < 4; ++i)
            StatusBarA->addPanel({50, QString(), false});
        for (StatusBar* bar : {StatusBarB, StatusBarA}) {
            bar->setPanelWidth(0, 88);
            bar->setPanelWidth(1, 92);
        }
        for (int i = 1; i <= 4; ++i) {
            if (i >= 2)
                StatusBarA->setPanelWidth(i, 100);
            StatusBarA->setPanelOwnerDraw(i, true);
        }
        lineType->hide();
        twoManLine->show();
        return;
    }
    if (StatusBarA->panelCount() <= 2)
        return;
    StatusBarB->setPanelText(0, QStringLiteral("查询日期"));
    StatusBarA->setPanelText(0, QStringLiteral("每日提示"));
    StatusBarB->setPanelWidth(0, 52);
    StatusBarA->setPanelWidth(0, 52);
    StatusBarB->setPanelWidth(1, 132);
    for (int i = 0; i < 4; ++i)
        StatusBarA->deletePanel(1);
    StatusBarA->setPanelOwnerDraw(1, false);
    lineType->show();
    twoManLine->hide();
}

void TForm1::twoManButtonClick()
{
    state.relativeComposite = !state.relativeComposite;
    twoManButton->setHint(state.relativeComposite ? QStringLiteral("绝对综合曲线查询")
                                                  : QStringLiteral("相对综合曲线查询"));
    RepaintChart();
}

void TForm1::twoManLineClick()
{
    state.combinedTwo = !state.combinedTwo;
    twoManLine->setHint(state.combinedTwo ? QStringLiteral("双人分别显示") : QStringLiteral("双人综合显示"));
    RepaintChart();
}

void TForm1::lineTypeClick()
{
    if (!state.curveView)
        return;
    state.gridStyle = state.gridStyle == 2 ? 0 : 2;
    lineType->setHint(state.gridStyle == 2 ? QStringLiteral("取消虚线") : QStringLiteral("虚线"));
    RepaintChart();
}

} // namespace orvanta

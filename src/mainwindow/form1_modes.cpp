// Display modes: which persons are shown, the composite kind, the grid, the status bar layouts.
#include "mainwindow/form1.h"

#include "platform/widgets/label.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"
#include "report/day_report.h"

#include "platform/widgets/row_list.h"
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace orvanta {

namespace {

struct PanelLayout {
    int width;
    bool ownerDraw;
};

// The panels of each bar, from the left; the last one reaches the right edge.
struct StatusLayout {
    std::vector<PanelLayout> barA;
    std::vector<PanelLayout> barB;
};

const StatusLayout kOnePerson{
    {{52, false}, {50, false}},
    {{52, false}, {132, true}, {100, true}, {100, true}, {100, true}, {50, true}},
};
const StatusLayout kTwoPersons{
    {{88, false}, {92, true}, {100, true}, {100, true}, {100, true}, {50, false}},
    {{88, false}, {92, true}, {100, true}, {100, true}, {100, true}, {50, true}},
};

// New panels go to the end; surplus ones go from just after the first, so
// the first and the last panel keep their texts.
void applyPanels(StatusBar& bar, const std::vector<PanelLayout>& panels)
{
    const int count = int(panels.size());
    while (bar.panelCount() < count)
        bar.addPanel({});
    while (bar.panelCount() > count)
        bar.deletePanel(1);
    for (int i = 0; i < count; ++i) {
        bar.setPanelWidth(i, panels[i].width);
        bar.setPanelOwnerDraw(i, panels[i].ownerDraw);
    }
}

}  // namespace

void TForm1::EnablePersonA(bool on)
{
    personA.enable(on);
}

void TForm1::EnablePersonB(bool on)
{
    personB.enable(on);
}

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

void TForm1::applyStatusLayout(bool twoPersons)
{
    const StatusLayout& layout = twoPersons ? kTwoPersons : kOnePerson;
    applyPanels(*StatusBarA, layout.barA);
    applyPanels(*StatusBarB, layout.barB);
    if (!twoPersons) {
        showPanelText(StatusBarB, StatusPanel::Heading, QStringLiteral("查询日期"));
        showPanelText(StatusBarA, StatusPanel::Heading, QStringLiteral("每日提示"));
    }
}

void TForm1::LayoutStatusBars()
{
    // Back to one person only from the two-person layout: in the one-person
    // layout the tip panel keeps its text.
    if (!state.twoPersons && StatusBarA->panelCount() <= int(kOnePerson.barA.size()))
        return;
    applyStatusLayout(state.twoPersons);
    lineType->setVisible(!state.twoPersons);
    twoManLine->setVisible(state.twoPersons);
}

void TForm1::twoManButtonClick()
{
    state.relativeComposite = !state.relativeComposite;
    twoManButton->setHint(state.relativeComposite ? QStringLiteral("绝对综合曲线查询")
                                                  : QStringLiteral("相对综合曲线查询"));
    twoManButton->setSwitchedOn(state.relativeComposite);
    RepaintChart();
}

void TForm1::twoManLineClick()
{
    state.combinedTwo = !state.combinedTwo;
    twoManLine->setHint(state.combinedTwo ? QStringLiteral("双人分别显示") : QStringLiteral("双人综合显示"));
    twoManLine->setSwitchedOn(state.combinedTwo);
    RepaintChart();
}

void TForm1::lineTypeClick()
{
    if (!state.curveView)
        return;
    const bool dotted = state.gridStyle != GridStyle::Dotted;
    state.gridStyle = dotted ? GridStyle::Dotted : GridStyle::None;
    lineType->setHint(dotted ? QStringLiteral("取消虚线") : QStringLiteral("虚线"));
    lineType->setSwitchedOn(dotted);
    RepaintChart();
}

}  // namespace orvanta

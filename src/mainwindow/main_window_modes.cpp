// Display modes: which persons are shown, the composite kind, the grid, the status bar layouts.
#include "mainwindow/main_window.h"

#include "mainwindow/person_panel.h"

#include "platform/widgets/label.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"
#include "report/day_report.h"

#include <QAction>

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

void MainWindow::personSwitched(Person person, bool on)
{
    model_->setShown(person, on);
}

void MainWindow::criticalPersonChosen(Person person)
{
    model_->setCriticalPerson(person);
}

// In the curve view a person's fields follow their switch, in the
// critical-day view the chosen person's alone.
void MainWindow::showPersons()
{
    const bool curves = model_->curveView();
    for (Person person : kPersons) {
        PersonPanel* panel = panelOf(person);
        panel->setSwitchedOn(model_->isShown(person));
        if (!curves)
            panel->setCriticalChoice(model_->criticalPerson() == person);
        panel->enableFields(curves ? model_->isShown(person) : model_->criticalPerson() == person);
    }
    layoutStatusBars();
    repaintChart();
}

void MainWindow::applyStatusLayout(bool twoPersons)
{
    const StatusLayout& layout = twoPersons ? kTwoPersons : kOnePerson;
    applyPanels(*topStatusBar, layout.barA);
    applyPanels(*bottomStatusBar, layout.barB);
    topStatusBar->setAccessibleName(twoPersons ? tr("第一人节律值") : tr("每日提示"));
    bottomStatusBar->setAccessibleName(twoPersons ? tr("第二人节律值") : tr("查询日节律值"));
    if (!twoPersons) {
        showPanelText(bottomStatusBar, StatusPanel::Heading, tr("查询日期"));
        showPanelText(topStatusBar, StatusPanel::Heading, tr("每日提示"));
    }
}

void MainWindow::layoutStatusBars()
{
    const bool two = model_->twoPersons();
    // Back to one person only from the two-person layout: in the one-person
    // layout the tip panel keeps its text.
    if (!two && topStatusBar->panelCount() <= int(kOnePerson.barA.size()))
        return;
    applyStatusLayout(two);
    gridButton->setVisible(!two);
    combinedTwoButton->setVisible(two);
}

void MainWindow::toggleRelativeComposite()
{
    model_->setRelativeComposite(!model_->relativeComposite());
}

void MainWindow::toggleCombinedTwo()
{
    model_->setCombinedTwo(!model_->combinedTwo());
}

void MainWindow::toggleGrid()
{
    if (!model_->curveView())
        return;
    model_->setGridStyle(model_->gridStyle() == GridStyle::Dotted ? GridStyle::None : GridStyle::Dotted);
}

void MainWindow::showDrawingModes()
{
    const bool relative = model_->relativeComposite();
    command(CommandId::RelativeComposite)->setText(relative ? tr("绝对综合曲线查询") : tr("相对综合曲线查询"));
    relativeCompositeButton->setSwitchedOn(relative);
    const bool combined = model_->combinedTwo();
    command(CommandId::CombinedTwo)->setText(combined ? tr("双人分别显示") : tr("双人综合显示"));
    combinedTwoButton->setSwitchedOn(combined);
    const bool dotted = model_->gridStyle() == GridStyle::Dotted;
    command(CommandId::Grid)->setText(dotted ? tr("取消虚线") : tr("虚线"));
    gridButton->setSwitchedOn(dotted);
    repaintChart();
}

}  // namespace orvanta

// The day report: the two status bars and the daily tip.
#include "mainwindow/form1.h"

#include "platform/spin_edit.h"
#include "platform/status_bar.h"
#include "report/day_report.h"

#include <QCheckBox>

namespace orvanta {

bool TForm1::secondPersonShown() const
{
    return CheckBox2->isChecked() && !CheckBox1->isChecked();
}

Date TForm1::shownBirthDate() const
{
    return secondPersonShown() ? birthDateB() : birthDateA();
}

void TForm1::ShowQueryDay(int year, int month, int day)
{
    const Date date{year, month, day};
    const DayNumber d = calendar.DayNumberOf(date);
    const int w = weekdayOf(d);
    state.weekdayColour = weekdayColourOf(w);
    if (state.twoPersons) {
        StatusBarA->setPanelText(0, dateText(birthDateA()));
        StatusBarB->setPanelText(0, dateText(birthDateB()));
        ShowDayValues(StatusBarA, d - calendar.DayNumberOf(birthDateA()));
        ShowDayValues(StatusBarB, d - calendar.DayNumberOf(birthDateB()));
        StatusBarA->setPanelText(1, dateText(date));
        StatusBarB->setPanelText(1, weekdayAloneText(w));
    } else {
        ShowDayValues(StatusBarB, d - calendar.DayNumberOf(shownBirthDate()));
        StatusBarB->setPanelText(1, dateWeekdayText(date, w));
    }
    // The weekday colour lives outside the texts; repaint the date panels for it.
    StatusBarA->update();
    StatusBarB->update();
}

void TForm1::ShowDayValues(StatusBar* statusBar, int32_t age)
{
    const DayPercents percents = dayPercentsAt(wide.tables, age);
    statusBar->setPanelText(2, valueText(2, percents.intellect));
    statusBar->setPanelText(3, valueText(3, percents.emotion));
    statusBar->setPanelText(4, valueText(4, percents.physical));
    statusBar->setPanelText(5, valueText(5, percents.composite(state.relativeComposite)));
    if (state.twoPersons)
        return;
    const TipValues t = tipValuesOf(percents);
    StatusBarA->setPanelText(1, QString::fromStdString(DailyTip(t.intellect, t.physical, t.emotion, t.relative,
                                                                t.absolute)));
}

std::string TForm1::DailyTip(int i, int p, int e, int rc, int ac)
{
    const Date birth = shownBirthDate();
    return orvanta::DailyTip({i, p, e, rc, ac}, queryYear->Value() - birth.year, calendar.DayNumberOf(birth),
                             state.activityWords);
}

void TForm1::StatusBarBDrawPanel(StatusBar& statusBar, int panel, Canvas& canvas, const QRect& rect)
{
    drawStatusPanel(canvas, rect, panel, statusBar.panel(panel).text, state.weekdayColour);
}

} // namespace orvanta

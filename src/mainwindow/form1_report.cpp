// The day report: the two status bars and the daily tip.
#include "mainwindow/form1.h"

#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"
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

// The status bars follow the state, not the drawing: every change that asks
// for a repaint refills them first, so a paint (or a printed page) writes
// nothing outside its canvas.
void TForm1::refreshReport()
{
    if (state.curveView) {
        const Date query = queryDate();
        ShowQueryDay(query.year, query.month, query.day);
    } else {
        // The critical-day view leaves the bars as they were, but for the
        // birth date line of its person.
        showPanelText(StatusBarA, StatusPanel::Date, QStringLiteral("出生日期:") + dateText(criticalBirthDate()));
    }
    describeChart();
}

void TForm1::ShowQueryDay(int year, int month, int day)
{
    const Date date{year, month, day};
    const DayNumber d = calendar.DayNumberOf(date);
    const int w = weekdayOf(d);
    state.weekdayColour = weekdayColourOf(w);
    if (state.twoPersons) {
        showPanelText(StatusBarA, StatusPanel::Heading, dateText(birthDateA()));
        showPanelText(StatusBarB, StatusPanel::Heading, dateText(birthDateB()));
        ShowDayValues(StatusBarA, d - calendar.DayNumberOf(birthDateA()));
        ShowDayValues(StatusBarB, d - calendar.DayNumberOf(birthDateB()));
        showPanelText(StatusBarA, StatusPanel::Date, dateText(date));
        showPanelText(StatusBarB, StatusPanel::Date, weekdayAloneText(w));
    } else {
        ShowDayValues(StatusBarB, d - calendar.DayNumberOf(shownBirthDate()));
        showPanelText(StatusBarB, StatusPanel::Date, dateWeekdayText(date, w));
    }
    // The weekday colour lives outside the texts; repaint the date panels for it.
    StatusBarA->update();
    StatusBarB->update();
}

void TForm1::ShowDayValues(StatusBar* statusBar, int32_t age)
{
    const DayPercents percents = dayPercentsAt(wide.tables, age);
    for (const auto& [panel, text] : valuePanelTexts(percents, state.relativeComposite))
        showPanelText(statusBar, panel, text);
    if (state.twoPersons)
        return;
    const TipValues t = tipValuesOf(percents);
    showPanelText(StatusBarA, kTipPanel,
                  QString::fromStdString(dailyTipFor(t.intellect, t.physical, t.emotion, t.relative, t.absolute)));
}

void TForm1::showPanelText(StatusBar* statusBar, StatusPanel panel, const QString& text)
{
    statusBar->setPanelText(panelIndex(panel), text);
}

std::string TForm1::dailyTipFor(int i, int p, int e, int rc, int ac) const
{
    const Date birth = shownBirthDate();
    return orvanta::DailyTip({i, p, e, rc, ac}, queryYear->Value() - birth.year, calendar.DayNumberOf(birth),
                             state.activityWords);
}

void TForm1::StatusBarBDrawPanel(StatusBar& statusBar, int panel, Canvas& canvas, const QRect& rect)
{
    drawStatusPanel(canvas, rect, StatusPanel(panel), statusBar.panel(panel).text, state.weekdayColour);
}

}  // namespace orvanta

// The day report: the two status bars and the daily tip.
#include "mainwindow/main_window.h"

#include "platform/widgets/status_bar.h"
#include "report/day_report.h"

namespace orvanta {

Date MainWindow::shownBirthDate() const
{
    return birthDate(model_->shownPerson());
}

// The status bars follow the model, not the drawing: every change that asks
// for a repaint refills them first, so a paint (or a printed page) writes
// nothing outside its canvas.
void MainWindow::refreshReport()
{
    if (model_->curveView()) {
        reportDay(queryDate());
    } else {
        // The critical-day view leaves the bars as they were, but for the
        // birth date line of its person.
        showPanelText(topStatusBar, StatusPanel::Date, tr("出生日期:") + dateText(birthDate(model_->criticalPerson())));
    }
    describeChart();
}

void MainWindow::reportDay(const Date& date)
{
    const DayNumber d = calendar.DayNumberOf(date);
    const int w = weekdayOf(d);
    state.weekdayColour = weekdayColourOf(w);
    if (model_->twoPersons()) {
        const Date first = birthDate(Person::First);
        const Date second = birthDate(Person::Second);
        showPanelText(topStatusBar, StatusPanel::Heading, dateText(first));
        showPanelText(bottomStatusBar, StatusPanel::Heading, dateText(second));
        showDayValues(topStatusBar, d - calendar.DayNumberOf(first));
        showDayValues(bottomStatusBar, d - calendar.DayNumberOf(second));
        showPanelText(topStatusBar, StatusPanel::Date, dateText(date));
        showPanelText(bottomStatusBar, StatusPanel::Date, weekdayAloneText(w));
    } else {
        showDayValues(bottomStatusBar, d - calendar.DayNumberOf(shownBirthDate()));
        showPanelText(bottomStatusBar, StatusPanel::Date, dateWeekdayText(date, w));
    }
    // The weekday colour lives outside the texts; repaint the date panels for it.
    topStatusBar->update();
    bottomStatusBar->update();
}

void MainWindow::showDayValues(StatusBar* statusBar, int32_t age)
{
    const DayPercents percents = dayPercentsAt(wide.tables, age);
    for (const auto& [panel, text] : valuePanelTexts(percents, model_->relativeComposite()))
        showPanelText(statusBar, panel, text);
    if (model_->twoPersons())
        return;
    const TipValues t = tipValuesOf(percents);
    showPanelText(topStatusBar, kTipPanel,
                  QString::fromStdString(dailyTipFor(t.intellect, t.physical, t.emotion, t.relative, t.absolute)));
}

void MainWindow::showPanelText(StatusBar* statusBar, StatusPanel panel, const QString& text)
{
    statusBar->setPanelText(panelIndex(panel), text);
}

std::string MainWindow::dailyTipFor(int i, int p, int e, int rc, int ac) const
{
    const Date birth = shownBirthDate();
    return orvanta::DailyTip({i, p, e, rc, ac}, queryDate().year - birth.year, calendar.DayNumberOf(birth),
                             state.activityWords);
}

void MainWindow::drawStatusPanel(StatusBar* statusBar, int panel, Canvas& canvas, const QRect& rect)
{
    orvanta::drawStatusPanel(canvas, rect, StatusPanel(panel), statusBar->panel(panel).text, state.weekdayColour);
}

}  // namespace orvanta

// Date entry and scrolling: the nine date fields, the four scroll bars, today and the zoom.
#include "mainwindow/main_window.h"

#include "mainwindow/person_panel.h"
#include "platform/scoped_clear.h"
#include "platform/system/clock.h"
#include "platform/widgets/anchor_layout.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/spin_edit.h"
#include "report/day_report.h"

#include <QLabel>
#include <QSlider>

namespace orvanta {

Date MainWindow::today() const
{
    return services_.clock.today();
}

PersonPanel* MainWindow::panelOf(Person person) const
{
    return person == Person::First ? firstPerson : secondPerson;
}

// Typing in any date field: the dates of the persons shown and the query
// date are brought into range at every keystroke.
void MainWindow::applyEditedDates()
{
    if (!state.refreshEnabled)
        return;
    const Date typedQuery{queryFields[0]->Value(), queryFields[1]->Value(), queryFields[2]->Value()};
    DateWrites normal{.query = calendar.normalized(typedQuery)};
    const Date typedFirst = firstPerson->birthDate();
    const Date typedSecond = secondPerson->birthDate();
    normal.firstBirth = model_->isShown(Person::First) ? calendar.normalized(typedFirst) : typedFirst;
    normal.secondBirth = model_->isShown(Person::Second) ? calendar.normalized(typedSecond) : typedSecond;
    model_->setDates(normal);
}

// The fields show what was written; their changes are not typing. A person
// not shown keeps the date as typed. The bars follow, and a settled change is
// reported and drawn.
void MainWindow::showDates(const DateWrites& written, DateUpdate update)
{
    {
        const ScopedClear quiet(state.refreshEnabled);
        const std::optional<Date> births[2] = {written.firstBirth, written.secondBirth};
        for (Person person : kPersons) {
            const std::optional<Date>& birth = births[indexOf(person)];
            if (birth && (model_->isShown(person) || !(panelOf(person)->birthDate() == *birth)))
                panelOf(person)->showBirthDate(*birth);
        }
        if (written.query) {
            const int values[3] = {written.query->year, written.query->month, written.query->day};
            for (int i = 0; i < 3; ++i)
                queryFields[i]->setValue(values[i]);
        }
    }
    if (wide.settingsPending)
        return;
    showDatesOnBars();
    if (update == DateUpdate::Settled)
        repaintChart();
}

// Writes dates as code does: neither brought into range nor drawn.
void MainWindow::writeDatesQuietly(const DateWrites& dates)
{
    model_->setDates(dates, DateUpdate::Tracking);
}

void MainWindow::repaintChart()
{
    refreshReport();
    settleCriticalCursor();
    chart->update();
}

void MainWindow::showDatesOnBars()
{
    const DayNumber birth = calendar.DayNumberOf(birthDate(Person::First));
    chartBar->setPosition(calendar.DayNumberOf(queryDate()) - birth);
    queryDateBar->setPosition(chartBar->Position());
    firstPerson->setBirthBarPosition(calendar.DayNumberOf(today()) - birth);
    describeDateBars();
}

// A bar's position is an age in days; a screen reader is told the date it stands for.
void MainWindow::describeDateBars()
{
    const QString query = tr("查询日期 %1").arg(dateText(queryDate()));
    chartBar->setAccessibleDescription(query);
    queryDateBar->setAccessibleDescription(query);
    for (Person person : kPersons)
        panelOf(person)->describeBirthBar(tr("出生日期 %1").arg(dateText(birthDate(person))));
}

void MainWindow::setQueryFromAge(int age, DateUpdate update)
{
    const Date birth = birthDate(Person::First);
    model_->setDates({.query = calendar.normalized({birth.year, birth.month, birth.day + age})}, update);
}

// The bars report before they move: their position is still the one before the step.
void MainWindow::chartBarScrolled()
{
    setQueryFromAge(chartBar->Position(), DateUpdate::Settled);
}

void MainWindow::queryBarScrolled(ScrollCode code)
{
    setQueryFromAge(queryDateBar->Position(),
                    code == ScrollCode::EndScroll ? DateUpdate::Settled : DateUpdate::Tracking);
}

void MainWindow::birthBarScrolled(Person person, ScrollCode code, int position)
{
    const Date now = today();
    const Date birth = calendar.normalized({now.year, now.month, now.day - position});
    const DateWrites write =
        person == Person::First ? DateWrites{.firstBirth = birth} : DateWrites{.secondBirth = birth};
    model_->setDates(write, code == ScrollCode::EndScroll ? DateUpdate::Settled : DateUpdate::Tracking);
}

void MainWindow::showToday()
{
    const Date now = today();
    if (queryDate() == now)
        return;
    model_->setDates({.query = now});
}

void MainWindow::applyZoom()
{
    const int p = model_->zoom();
    if (zoomSlider->value() != p)
        zoomSlider->setValue(p);
    showZoomHint();
    setDayWidth(model_->dayWidth());
    if (model_->curveView())
        repaintChart();
}

// The hint gives the day's width against the start's, cut to tens of percent;
// a screen reader also hears the pixels a day.
void MainWindow::showZoomHint()
{
    const QString hint = tr("缩放%1％").arg((model_->zoom() * 40 + 100) / 14 * 10, 2);
    zoomSlider->setToolTip(hint);
    zoomSlider->setAccessibleDescription(tr("每天%1像素，%2").arg(model_->dayWidth()).arg(hint));
}

void MainWindow::setDayWidth(int width)
{
    wide.tables.SetDayWidth(width);
    QRect designed = windowLayout_->designedRect(dayPointer);
    designed.setWidth(width);
    windowLayout_->redesign(dayPointer, designed);
}

}  // namespace orvanta

// Date entry and scrolling: the nine date fields, the four scroll bars, today and the zoom.
#include "mainwindow/form1.h"

#include "platform/scoped_clear.h"
#include "platform/system/clock.h"
#include "platform/widgets/anchor_layout.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/spin_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

namespace orvanta {

namespace {

// Turns edits of the date fields and moves of the scroll bars into calendar dates, then brings
// bars and chart into line with them. The fields hold the dates: a scroll handler turns its
// position into a date, writes the fields, and SyncScrollBars reads them back. Writes made here go
// through writeDatesQuietly, which keeps refreshEnabled clear so PaintBox1Refresh does not run
// again. Hence the order: write quietly, sync the bars, repaint.
Date dateOf(const SpinEdit* year, const SpinEdit* month, const SpinEdit* day)
{
    return {year->Value(), month->Value(), day->Value()};
}

// Year first: each write runs the fields' change handler at once.
void writeDate(SpinEdit* year, SpinEdit* month, SpinEdit* day, const Date& date)
{
    year->setValue(date.year);
    month->setValue(date.month);
    day->setValue(date.day);
}

}  // namespace

Date TForm1::today() const
{
    return services_.clock.today();
}

Date TForm1::queryDate() const
{
    return dateOf(queryYear, queryMonth, queryDay);
}

Date TForm1::birthDateA() const
{
    return personA.birthDate();
}

Date TForm1::birthDateB() const
{
    return personB.birthDate();
}

void TForm1::writeQueryDate(const Date& date)
{
    writeDate(queryYear, queryMonth, queryDay, date);
}

void TForm1::writeBirthDateA(const Date& date)
{
    personA.writeBirthDate(date);
}

void TForm1::writeBirthDateB(const Date& date)
{
    personB.writeBirthDate(date);
}

void TForm1::writeDatesQuietly(const DateWrites& dates)
{
    // Without this, a change handler could normalize a half-written date, such as the new year
    // with the old month and day.
    const ScopedClear quiet(state.refreshEnabled);
    if (dates.birthA)
        writeBirthDateA(*dates.birthA);
    if (dates.birthB)
        writeBirthDateB(*dates.birthB);
    if (dates.query)
        writeQueryDate(*dates.query);
}

void TForm1::RepaintChart()
{
    refreshReport();
    // Must come before update(), which only queues a paint.
    settleCriticalCursor();
    PaintBox1->update();
}

void TForm1::PaintBox1Refresh()
{
    if (!state.refreshEnabled)
        return;
    // An unchecked person's date stays unset here, so those fields are left as they are.
    DateWrites normal;
    if (CheckBox1->isChecked())
        normal.birthA = calendar.normalized(birthDateA());
    if (CheckBox2->isChecked())
        normal.birthB = calendar.normalized(birthDateB());
    normal.query = calendar.normalized(queryDate());
    writeDatesQuietly(normal);
    SyncScrollBars();
    RepaintChart();
}

void TForm1::SyncScrollBars()
{
    const DayNumber birth = calendar.DayNumberOf(birthDateA());
    // Positions are days since the first person's birth: born 2000-01-01 and queried for
    // 2000-01-31 gives 30.
    ScrollBarQ2->setPosition(calendar.DayNumberOf(queryDate()) - birth);
    ScrollBarQ1->setPosition(ScrollBarQ2->Position());
    ScrollBarA->setPosition(calendar.DayNumberOf(today()) - birth);
}

void TForm1::setQueryFromAge(int age)
{
    const Date birth = birthDateA();
    // The day may run far past the month's end; normalized() carries it over. Birth 2000-01-31 at
    // age 30 gives January 61, which is 2000-03-01.
    writeDatesQuietly({.query = calendar.normalized({birth.year, birth.month, birth.day + age})});
    SyncScrollBars();
}

void TForm1::setBirthFromAge(bool secondPerson, int age)
{
    const Date now = today();
    // Here the day can reach zero or below: 2024-03-10 less 10 days is March 0, meaning
    // 2024-02-29.
    const Date birth = calendar.normalized({now.year, now.month, now.day - age});
    writeDatesQuietly(secondPerson ? DateWrites{.birthB = birth} : DateWrites{.birthA = birth});
    SyncScrollBars();
}

void TForm1::ScrollBarQ2Scroll(ScrollCode)
{
    setQueryFromAge(ScrollBarQ2->Position());
    RepaintChart();
}

void TForm1::ScrollBarQ1Scroll(ScrollCode code)
{
    setQueryFromAge(ScrollBarQ1->Position());
    // While the bar is moving only the dates and bars follow; the report and chart wait for the
    // end of the scroll.
    if (code == ScrollCode::EndScroll)
        RepaintChart();
}

void TForm1::ScrollBarAScroll(ScrollCode code)
{
    setBirthFromAge(false, ScrollBarA->Position());
    if (code == ScrollCode::EndScroll)
        RepaintChart();
}

void TForm1::ScrollBarBScroll(ScrollCode code)
{
    setBirthFromAge(true, ScrollBarB->Position());
    if (code == ScrollCode::EndScroll)
        RepaintChart();
}

void TForm1::TodayButtonClick()
{
    const Date now = today();
    if (queryDate() == now)
        return;
    writeDatesQuietly({.query = now});
    SyncScrollBars();
    RepaintChart();
}

void TForm1::TrackBar1Change()
{
    const int p = TrackBar1->value();
    // Integer division cuts the percentage to whole tens: p = 1 gives 140 / 14 * 10 = 100, p = 0
    // gives 7 * 10 = 70.
    TrackBar1->setToolTip(QString::asprintf("缩放%2d％", (p * 40 + 100) / 14 * 10));
    SetDayWidth(p * 4 + 10);
    if (state.curveView)
        RepaintChart();
}

void TForm1::SetDayWidth(int width)
{
    wide.tables.SetDayWidth(width);
    // Changes the designed width, not the widget's own geometry, so the layout works from the new
    // day width.
    QRect designed = windowLayout_->designedRect(pointer);
    designed.setWidth(width);
    windowLayout_->redesign(pointer, designed);
}

}  // namespace orvanta

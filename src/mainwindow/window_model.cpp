/*
 * Holds what the window shows and signals changes to those who display it. Values are stored
 * before the signal goes out, so a slot that reads the model back sees the new state. Most setters
 * return silently when the value is unchanged, which stops a control that writes back what it was
 * just shown from starting another round; dates and the cycle are signalled at every write.
 */
#include "mainwindow/window_model.h"

#include <algorithm>

namespace orvanta {

namespace {

// The date fields hold the years 0 to 9999: a date worked out past either
// end stops there, so the model never holds a date the fields cannot show.
std::optional<Date> withinYears(std::optional<Date> date)
{
    // Only the year moves, month and day stay: year -3 becomes 0. An absent date stays absent.
    if (date)
        date->year = std::clamp(date->year, 0, kLargestYear);
    return date;
}

}  // namespace

WindowModel::WindowModel(QObject* parent) : QObject(parent) {}

void WindowModel::setDates(const DateWrites& written, DateUpdate update)
{
    // Clamped before the signal as well as before storing, so listeners receive the dates the
    // model now holds.
    const DateWrites dates{withinYears(written.firstBirth), withinYears(written.secondBirth),
                           withinYears(written.query)};
    if (dates.firstBirth)
        births_[0] = *dates.firstBirth;
    if (dates.secondBirth)
        births_[1] = *dates.secondBirth;
    if (dates.query)
        query_ = *dates.query;
    // Sent once, after all the given dates are stored, so no slot sees half of a write.
    emit datesChanged(dates, update);
}

void WindowModel::setShown(Person person, bool shown)
{
    if (shown_[indexOf(person)] == shown)
        return;
    shown_[indexOf(person)] = shown;
    emit personsChanged();
}

void WindowModel::setCriticalPerson(Person person)
{
    if (criticalPerson_ == person)
        return;
    criticalPerson_ = person;
    emit personsChanged();
}

void WindowModel::setCurveView(bool curves)
{
    if (curveView_ == curves)
        return;
    curveView_ = curves;
    emit viewChanged();
}

void WindowModel::setRelativeComposite(bool relative)
{
    if (relativeComposite_ == relative)
        return;
    relativeComposite_ = relative;
    emit drawingChanged();
}

void WindowModel::setCombinedTwo(bool combined)
{
    if (combinedTwo_ == combined)
        return;
    combinedTwo_ = combined;
    emit drawingChanged();
}

void WindowModel::setGridStyle(GridStyle style)
{
    if (gridStyle_ == style)
        return;
    gridStyle_ = style;
    emit drawingChanged();
}

void WindowModel::setZoom(int zoom)
{
    // The position is stored as given, without clamping; 3 makes dayWidth() 3 * 4 + 10 = 22.
    if (zoom_ == zoom)
        return;
    zoom_ = zoom;
    emit zoomChanged();
}

void WindowModel::setCompareMode(int cycle, CompareMode mode)
{
    // at() throws for a cycle outside 0 to 2, before anything is changed or signalled.
    if (compareModes_.at(std::size_t(cycle)) == mode)
        return;
    compareModes_.at(std::size_t(cycle)) = mode;
    emit compareModeChanged(cycle);
}

void WindowModel::setCycle(const MenstrualCycle& cycle)
{
    cycle_ = cycle;
    emit drawingChanged();
}

void WindowModel::setMusicOn(bool on)
{
    if (musicOn_ == on)
        return;
    musicOn_ = on;
    emit musicChanged();
}

void WindowModel::setPiece(int piece)
{
    // Shares its signal with setMusicOn, so a listener has to read both values to learn which
    // changed.
    if (piece_ == piece)
        return;
    piece_ = piece;
    emit musicChanged();
}

}  // namespace orvanta

#include "mainwindow/window_model.h"

namespace orvanta {

WindowModel::WindowModel(QObject* parent) : QObject(parent) {}

void WindowModel::setDates(const DateWrites& dates, DateUpdate update)
{
    if (dates.firstBirth)
        births_[0] = *dates.firstBirth;
    if (dates.secondBirth)
        births_[1] = *dates.secondBirth;
    if (dates.query)
        query_ = *dates.query;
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
    if (zoom_ == zoom)
        return;
    zoom_ = zoom;
    emit zoomChanged();
}

void WindowModel::setCompareMode(int cycle, CompareMode mode)
{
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
    if (piece_ == piece)
        return;
    piece_ = piece;
    emit musicChanged();
}

}  // namespace orvanta

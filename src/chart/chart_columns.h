#pragma once

namespace orvanta {

// The day columns of the curve view for a chart width and day width.
struct DayColumns {
    int halfWidth;
    int sideDays;    // whole columns left of the query day's
    int leftOffset;  // x of the first day line

    DayColumns(int width, int dayWidth)
        : halfWidth(width / 2), sideDays((width / dayWidth) / 2), leftOffset(halfWidth - sideDays * dayWidth)
    {
    }

    // The column under x; left of the first line still counts as column 0.
    int columnAt(int x, int dayWidth) const { return (x - leftOffset) / dayWidth; }
    // Days from the query day to the day of a column.
    int dayOffsetOf(int column) const { return column - sideDays; }
    int columnLeft(int column, int dayWidth) const { return leftOffset + column * dayWidth; }
};

}  // namespace orvanta

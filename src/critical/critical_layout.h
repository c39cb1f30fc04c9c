#pragma once

#include "model/calendar.h"

#include <optional>
#include <vector>

namespace orvanta {

// The critical-day table: a header row of triple critical days and a grid
// of double critical days in three sections, laid out column by column.
// Drawing and the hit test both use this one layout, so they always agree.
struct CriticalInput {
    int width = 0;   // W, PaintBox1's width in screen pixels
    int height = 0;  // H
    Date birth;
    Date query;
};

struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive
};

bool PointInRect(int x, int y, int left, int top, int right, int bottom);

enum class CriticalCellKind { TripleDate, SectionLabel, SectionDate };

struct CriticalCell {
    CriticalCellKind kind;
    int section;  // 0..2 for the grid, -1 in the header row
    int textX;    // where the text starts
    int textY;
    CellRect hit;  // the area a click picks this cell's date in
    Date date;     // unset for labels
};

struct CriticalLayout {
    static constexpr int kColumnWidth = 70;
    static constexpr int kRowHeight = 16;    // also the height of the header row
    static constexpr int kTextIndent = 5;    // from a cell's left edge to its text
    static constexpr int kTripleLeft = 145;  // left edge of the first triple date
    static constexpr int kTitleColumns = 2;  // the header row's title spans two columns
    // All three cycles cross zero together every 33 x 28 x 23 days; two of
    // them every 33 x 28 / 2, 33 x 23 and 28 x 23 / 2 days.
    static constexpr int kTripleStep = 10626;
    static constexpr int kSectionSteps[3] = {462, 759, 322};
    // The three sections share the cells so that each spans about 151 years.
    static constexpr int kSpanFactor = 151;

    int columns = 0;                  // C
    int rows = 0;                     // R
    int cellsPerSpan = 0;             // Q
    std::vector<CriticalCell> cells;  // header row first, then the grid in column order
};

CriticalLayout layoutCriticalDays(const CriticalInput& input, const Calendar& calendar);

// The date shown at a point of the view, if any.
std::optional<Date> criticalDayAt(const CriticalLayout& layout, int x, int y);

// The keyboard cursor walks the cells that hold a date. The first of them, or
// -1 when the view holds none.
int firstCriticalDate(const CriticalLayout& layout);
// The date of a cell, if the table has the cell and it holds a date.
std::optional<Date> criticalDateOf(const CriticalLayout& layout, int cell);
// From a date cell to the nearest date cell one step right (dx = 1), left,
// down (dy = 1) or up: in the same row for a step across; in the nearest
// column, at the nearest row that way, for a step up or down. Where there is
// none the cursor stays.
int stepCriticalCursor(const CriticalLayout& layout, int from, int dx, int dy);

}  // namespace orvanta

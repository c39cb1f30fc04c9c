/*
 * Turns a birth date, a query date and a view size into a flat list of cells, then answers
 * questions about that list. The header row is laid first and the grid after it, column by column,
 * and the hit test relies on this order where areas overlap. The keyboard functions name a cell by
 * its index in the list, so an index has meaning only for the layout it came from; -1 stands for
 * no cell.
 */
#include "critical/critical_layout.h"

#include <climits>
#include <cstdlib>
#include <utility>

namespace orvanta {

// Left and top count as inside, right and bottom do not, so neighbouring cells never share a
// point: x = 70 belongs to the second column alone.
bool PointInRect(int x, int y, int left, int top, int right, int bottom)
{
    return left <= x && x < right && top <= y && y < bottom;
}

namespace {

void layTripleRow(CriticalLayout& layout, const CriticalInput& in, const Calendar& calendar)
{
    Date date = in.birth;
    int x = CriticalLayout::kTripleLeft;
    // The first date is written even in the narrowest view.
    do {
        // Each date builds on the one before, starting from the birth date, so the first one shown
        // is birth + 10626 days. The day runs far past the month's end here and has to be
        // normalized before it is stored.
        date.day += CriticalLayout::kTripleStep;
        calendar.NormalizeDate(date.year, date.month, date.day);
        const CellRect band{x, 1, x + CriticalLayout::kColumnWidth, CriticalLayout::kRowHeight + 1};
        layout.cells.push_back({CriticalCellKind::TripleDate, -1, x, 1, band, date});
        x += CriticalLayout::kColumnWidth;
    } while (x <= in.width);
}

void layGrid(CriticalLayout& layout, const CriticalInput& in, const Calendar& calendar)
{
    const int ageAtQuery = calendar.DayNumberOf(in.query) - calendar.DayNumberOf(in.birth);
    int section = 0;
    int j = 0;
    Date running;
    for (int c = 0; c < layout.columns; ++c) {
        for (int r = 0; r < layout.rows; ++r) {
            const int step = CriticalLayout::kSectionSteps[section];
            const int left = CriticalLayout::kColumnWidth * c;
            const int top = CriticalLayout::kRowHeight * (r + 1);
            const CellRect cell{left, top, left + CriticalLayout::kColumnWidth, top + CriticalLayout::kRowHeight};
            if (j == 0) {
                layout.cells.push_back(
                    {CriticalCellKind::SectionLabel, section, left + CriticalLayout::kTextIndent, top, cell, {}});
                // Counts the whole periods already lived, so that the list starts after the query
                // day. At an age of 10000 days and a step of 462, n is 21 (day 9702) and the first
                // date written is day 10164. A query exactly on day 9702 also starts at 10164.
                const int n = ageAtQuery / step;
                // The day is left out of range on purpose of the next cell, which adds a step and
                // normalizes before anything is stored.
                running = {in.birth.year, in.birth.month, in.birth.day + n * step};
            } else {
                running.day += step;
                calendar.NormalizeDate(running.year, running.month, running.day);
                layout.cells.push_back(
                    {CriticalCellKind::SectionDate, section, left + CriticalLayout::kTextIndent, top, cell, running});
            }
            ++j;
            // The share counts the label too. A 640 x 480 view has 10 columns and 29 rows, so
            // cellsPerSpan is 43790: 94 cells go to the first section, 57 to the second, and the
            // last takes the remaining 139 of 290. The factor 151 lies just under 1 / (1/462 +
            // 1/759 + 1/322), about 151.8, which keeps the three shares within the cells there
            // are.
            if (j == layout.cellsPerSpan / step && section < 2) {
                ++section;
                j = 0;
            }
        }
    }
}

}  // namespace

CriticalLayout layoutCriticalDays(const CriticalInput& in, const Calendar& calendar)
{
    CriticalLayout layout;
    layout.columns = in.width / CriticalLayout::kColumnWidth + 1;
    // One row is given up to the header. A view under two rows high gets no grid at all, and the
    // clamp keeps the count from going negative.
    layout.rows = std::max(in.height / CriticalLayout::kRowHeight - 1, 0);
    layout.cellsPerSpan = layout.columns * CriticalLayout::kSpanFactor * layout.rows;
    layTripleRow(layout, in, calendar);
    layGrid(layout, in, calendar);
    return layout;
}

std::optional<Date> criticalDayAt(const CriticalLayout& layout, int x, int y)
{
    // The first match wins. The header's areas reach from y = 1 to 16 and the grid starts at 16,
    // so on that shared line the header's date is returned.
    for (const CriticalCell& cell : layout.cells) {
        if (cell.kind == CriticalCellKind::SectionLabel)
            continue;
        if (PointInRect(x, y, cell.hit.left, cell.hit.top, cell.hit.right, cell.hit.bottom))
            return cell.date;
    }
    return std::nullopt;
}

namespace {

bool holdsDate(const CriticalCell& cell)
{
    return cell.kind != CriticalCellKind::SectionLabel;
}

}  // namespace

int firstCriticalDate(const CriticalLayout& layout)
{
    for (size_t i = 0; i < layout.cells.size(); ++i)
        if (holdsDate(layout.cells[i]))
            return int(i);
    return -1;
}

std::optional<Date> criticalDateOf(const CriticalLayout& layout, int cell)
{
    // The negative test must come before the cast to size_t, and both range tests before the
    // subscript.
    if (cell < 0 || size_t(cell) >= layout.cells.size() || !holdsDate(layout.cells[size_t(cell)]))
        return std::nullopt;
    return layout.cells[size_t(cell)].date;
}

// Scans all the date cells for the nearest one in the wanted direction. Pairs compare by their
// first part, so the column distance decides and the row distance only breaks ties. Going down
// from the first header date (left 145), column 140 is 5 away and column 210 is 65 away, so the
// cursor enters at 140. A nonzero dx makes dy irrelevant, and an index outside the list restarts
// at the first date.
int stepCriticalCursor(const CriticalLayout& layout, int from, int dx, int dy)
{
    if (from < 0 || size_t(from) >= layout.cells.size())
        return firstCriticalDate(layout);
    const CellRect at = layout.cells[size_t(from)].hit;
    int best = from;
    std::pair<int, int> bestDistance{INT_MAX, INT_MAX};
    for (size_t i = 0; i < layout.cells.size(); ++i) {
        const CriticalCell& cell = layout.cells[i];
        if (!holdsDate(cell))
            continue;
        const int across = cell.hit.left - at.left;
        const int down = cell.hit.top - at.top;
        // Across: the same row only. Up or down: the column nearest the one
        // left (the same one in the grid, where names sit between dates),
        // and in it the nearest row that way.
        const bool ahead = dx != 0 ? down == 0 && across * dx > 0 : down * dy > 0;
        const std::pair<int, int> distance =
            dx != 0 ? std::pair{std::abs(across), 0} : std::pair{std::abs(across), std::abs(down)};
        if (ahead && distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace orvanta

#pragma once

#include "critical/critical_layout.h"

#include <QString>

namespace orvanta {

class Canvas;

struct CriticalDrawInput {
    bool printing = false;
    int scaleX = 1;
    int scaleY = 1;
    QString screenFontName;  // the chart control's own face
};

// Draws the critical-day table: title, triple row, the three sections, the
// frame and the column separators; on paper in the darker colours.
void drawCriticalDays(Canvas& canvas, const CriticalLayout& layout, const CriticalInput& input,
                      const CriticalDrawInput& draw);

// The keyboard cursor: a dotted frame round a cell.
void drawCriticalCursor(Canvas& canvas, const CriticalCell& cell);

// A date cell read out: its kind, then its date ("智力,情绪 2028.06.22").
QString criticalCellText(const CriticalCell& cell);

}  // namespace orvanta

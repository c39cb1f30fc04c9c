#pragma once

#include "model/calendar.h"
#include "model/colour.h"

#include <cstdint>

namespace orvanta {

class Calendar;
class Canvas;
class CycleTables;

enum class GridStyle : uint8_t { None = 0, Dotted = 2 };

// Everything the curve view is drawn from, read off the window beforehand.
struct ChartInput {
    int width = 0;   // W, the chart's width in screen pixels (also when printing)
    int height = 0;  // H
    Date query;
    Date birthA;
    Date birthB;
    bool showA = true;   // first person's box ticked
    bool showB = false;  // second person's box ticked
    bool twoPersons = false;
    bool combinedTwo = false;
    bool relativeComposite = false;
    bool cycleColouring = false;
    GridStyle gridStyle = GridStyle::None;
    Date lastPeriod;
    int cycleLength = 28;
    bool printing = false;
    int scaleX = 1;  // device factors; 1 on the screen
    int scaleY = 1;
};

// The per-paint geometry of the curve view.
struct ChartContext {
    Canvas& canvas;
    int scaleX;
    int scaleY;
    int halfWidth;   // x of the centre line
    int halfHeight;  // y of the time axis
    int sideDays;    // whole day columns left of the query day's
    int leftOffset;  // x of the first day line
    int32_t ageA;
    int32_t ageB;
};

enum class CurveKind { FirstPerson = 1, SecondPerson = 2, Combined = 3 };

// Draws the whole curve view: grid, day axis and labels, the persons' curves,
// the centre line and the time axis; on paper also the frame and the dates.
void drawCurveChart(Canvas& canvas, const ChartInput& input, const Calendar& calendar, const CycleTables& tables);

// Plots one person's three curves and composite, or the combined two-person curve.
void drawCurves(const ChartContext& context, const ChartInput& input, const CycleTables& tables, int32_t age,
                CurveKind kind, TColor intellect, TColor emotion, TColor physical);

}  // namespace orvanta

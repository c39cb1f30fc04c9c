// Paint cost of the critical-day view, and the longest value search.
#include "critical/critical_drawing.h"
#include "model/cycle_tables.h"
#include "platform/drawing/painter_canvas.h"
#include "search/value_search.h"

#include "bench_common.h"
#include <QImage>
#include <QPainter>

namespace {

using namespace orvanta;

void BM_CriticalView(benchmark::State& state)
{
    const CriticalInput input{int(state.range(0)), int(state.range(1)), {1985, 7, 21}, {2024, 5, 6}};
    CriticalDrawInput draw;
    draw.screenFontName = QStringLiteral("Arial Narrow");
    Calendar calendar;
    QImage image(input.width, input.height, QImage::Format_RGB32);
    // Declared outside the loop, so within one run only the first paint meets an empty cache.
    TextCache cache;
    for (auto _ : state) {
        image.fill(Qt::black);
        QPainter painter(&image);
        PainterCanvas canvas(painter, &cache);
        canvas.setBrushColour(clBlack);
        // The layout is worked out anew in each iteration, so the time measured covers
        // layoutCriticalDays as well as the drawing.
        drawCriticalDays(canvas, layoutCriticalDays(input, calendar), input, draw);
        canvas.flush();
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Intellect never reads 1 percent, so every one of the 21252 days is tried.
void BM_SearchWithoutMatch(benchmark::State& state)
{
    const CycleTables tables(14);
    const SearchConditions conditions{{CompareMode::Equal, CompareMode::Equal, CompareMode::Equal}, {1, 0, 0}};
    // The day found is not used for anything else; DoNotOptimize keeps the compiler from dropping
    // the search as dead code.
    for (auto _ : state)
        benchmark::DoNotOptimize(searchDay(tables, 14169, +1, conditions));
}

BENCHMARK(BM_CriticalView)->Apply(chartAreas);
BENCHMARK(BM_SearchWithoutMatch)->Apply(medianOfFive);

}  // namespace

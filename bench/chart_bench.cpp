// Paint cost of the curve view, against a plain fill of the same image as the floor.
#include "chart/curve_chart.h"
#include "model/cycle_tables.h"
#include "platform/drawing/painter_canvas.h"

#include "bench_common.h"
#include <QImage>
#include <QPainter>

namespace {

using namespace orvanta;

enum Persons { One = 0, TwoApart = 1, Combined = 2 };

ChartInput benchInput(int width, int height, Persons persons)
{
    ChartInput in;
    in.width = width;
    in.height = height;
    in.query = {2024, 5, 6};
    in.birthA = {1985, 7, 21};
    in.birthB = {1990, 2, 3};
    in.lastPeriod = {2024, 4, 20};
    in.cycleColouring = true;
    in.showB = persons != One;
    in.twoPersons = persons != One;
    in.combinedTwo = persons == Combined;
    return in;
}

// Paints the chart of the benchmark's arguments into images of the given
// device pixel ratio, as the chart control paints its backing store.
void paintCurveView(benchmark::State& state, int ratio)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const ChartInput input = benchInput(width, height, Persons(state.range(3)));
    const CycleTables tables(int(state.range(2)));
    Calendar calendar;
    QImage image(ratio * width, ratio * height, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    TextCache cache;  // kept between paints, as the chart control keeps it
    for (auto _ : state) {
        image.fill(Qt::black);
        QPainter painter(&image);
        PainterCanvas canvas(painter, &cache);
        canvas.setBrushColour(clBlack);
        drawCurveChart(canvas, input, calendar, tables);
        canvas.flush();
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_CurveView(benchmark::State& state)
{
    paintCurveView(state, 1);
}

// The same chart on a screen of twice the density: two device pixels per
// chart pixel each way.
void BM_CurveViewDoubleDensity(benchmark::State& state)
{
    paintCurveView(state, 2);
}

void BM_FillFloor(benchmark::State& state)
{
    const int ratio = int(state.range(2));
    QImage image(ratio * int(state.range(0)), ratio * int(state.range(1)), QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::black);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void chartSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"w", "h", "dayWidth", "persons"});
    for (auto [w, h] : {std::pair{528, 287}, std::pair{1920, 1080}})
        for (int dayWidth : {10, 14, 90})
            for (int persons : {One, TwoApart, Combined})
                b->Args({w, h, dayWidth, persons});
}

BENCHMARK(BM_CurveView)->Apply(chartSizes)->Apply(medianOfFive);
BENCHMARK(BM_CurveViewDoubleDensity)
    ->ArgNames({"w", "h", "dayWidth", "persons"})
    ->Args({528, 287, 14, One})
    ->Args({1920, 1080, 10, TwoApart})
    ->Apply(medianOfFive);
BENCHMARK(BM_FillFloor)
    ->ArgNames({"w", "h", "ratio"})
    ->Args({528, 287, 1})
    ->Args({1920, 1080, 1})
    ->Args({528, 287, 2})
    ->Args({1920, 1080, 2})
    ->Apply(medianOfFive);

}  // namespace

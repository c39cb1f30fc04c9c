/*
 * Paints the curve view: the labelled day axis, an optional grid, the curves of one or two persons
 * and the time axis across the middle. drawCurveChart turns the dates into day numbers, gathers
 * geometry and ages in a ChartContext and calls the helpers in paint order, later ones over
 * earlier ones. Scaled multiplies whole chart coordinates for the canvas, while CurvePlotter
 * chooses between integer columns and finer fractional steps. The helpers share the canvas's pen
 * and font, so some of them draw with colours an earlier step has set.
 */
#include "chart/curve_chart.h"

#include "chart/chart_columns.h"
#include "model/cycle_tables.h"
#include "model/phase_colour.h"
#include "platform/drawing/canvas.h"

#include <QCoreApplication>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace orvanta {

namespace {

constexpr int kBand = 15;  // height of the label bands above and below

// The one-character weekday names over the day columns, Monday first.
constexpr const char* kWeekdayLetters[7] = {
    //: Monday, over its day column.
    QT_TRANSLATE_NOOP("Chart", "一"),
    //: Tuesday, over its day column.
    QT_TRANSLATE_NOOP("Chart", "二"),
    //: Wednesday, over its day column.
    QT_TRANSLATE_NOOP("Chart", "三"),
    //: Thursday, over its day column.
    QT_TRANSLATE_NOOP("Chart", "四"),
    //: Friday, over its day column.
    QT_TRANSLATE_NOOP("Chart", "五"),
    //: Saturday, over its day column.
    QT_TRANSLATE_NOOP("Chart", "六"),
    //: Sunday, over its day column.
    QT_TRANSLATE_NOOP("Chart", "日"),
};

// The labels of the day axis, translated once per paint: the chart writes
// hundreds of them.
struct AxisLabels {
    std::array<QString, 7> weekdays;  // by weekday remainder
    std::array<QString, 13> months;   // 1..12

    // mondayFirst turns the remainder that weekdayOf yields into a position in the Monday-first
    // letters, so drawDayAxis can index weekdays with the remainder itself.
    AxisLabels()
    {
        for (int w = 0; w < 7; ++w)
            weekdays[w] = QCoreApplication::translate("Chart", kWeekdayLetters[mondayFirst(w)]);
        //: A month under the day axis: 5月.
        const QString month = QCoreApplication::translate("Chart", "%1月");
        // Entry 0 stays empty, so that a month number is its own index.
        for (int m = 1; m <= 12; ++m)
            months[m] = month.arg(m);
    }
};

// Days 0 to 31 come from a table built on the first call; other numbers are converted each time.
QString dayNumberText(int day)
{
    static const std::array<QString, 32> numbers = [] {
        std::array<QString, 32> a;
        for (int d = 0; d < 32; ++d)
            a[d] = QString::number(d);
        return a;
    }();
    return day >= 0 && day < 32 ? numbers[day] : QString::number(day);
}

// The translated text is used as a printf format, so a translation must keep three %d in the order
// year, month, day.
QString dateLine(const QString& heading, const Date& date)
{
    const QByteArray format = QCoreApplication::translate("Chart", "%d年%d月%d日").toUtf8();
    return heading + QString::asprintf(format.constData(), date.year, date.month, date.day);
}

// Draws in screen-pixel units on a canvas that may be a printer page.
class Scaled {
public:
    Scaled(Canvas& canvas, int sx, int sy) : canvas_(canvas), sx_(sx), sy_(sy) {}

    void moveTo(int x, int y) { canvas_.MoveTo(x * sx_, y * sy_); }
    void lineTo(int x, int y) { canvas_.LineTo(x * sx_, y * sy_); }
    void line(int x1, int y1, int x2, int y2)
    {
        moveTo(x1, y1);
        lineTo(x2, y2);
    }
    // Only the position is scaled; the size of the letters follows from the canvas's font.
    void text(int x, int y, const QString& s) { canvas_.TextOut(x * sx_, y * sy_, s); }
    void rectangle(int x1, int y1, int x2, int y2) { canvas_.Rectangle(x1 * sx_, y1 * sy_, x2 * sx_, y2 * sy_); }

private:
    Canvas& canvas_;
    int sx_;
    int sy_;
};

struct DayAxis {
    // Whole columns in the chart width. The day axis loops up to and including this number, since
    // the last column needs a closing line.
    int dayCount;
    DayNumber firstDay;  // day number of column 0
};

// Called at the first Sunday of a page, with x on its day line. A slanting line leads from there
// to the date below the chart. The second birth date stands at half the height, where that
// person's half begins. Pen and font colour are those drawDayAxis has just set.
void drawPrintedHeader(Scaled& s, const ChartInput& in, const ChartContext& cx, int x, const Date& sunday)
{
    const int H = in.height;
    s.line(x, H + 12, cx.leftOffset + 10, H + 40);
    s.text(cx.leftOffset, H + 40, dateLine(QCoreApplication::translate("Chart", "查询日期:"), sunday));
    const QString birth = QCoreApplication::translate("Chart", "出生日期:");
    s.text(cx.leftOffset, 5, dateLine(birth, in.birthA));
    if (in.twoPersons)
        s.text(cx.leftOffset, H / 2 + 5, dateLine(birth, in.birthB));
}

void drawDayAxis(Scaled& s, const ChartInput& in, const ChartContext& cx, const DayAxis& axis, const Calendar& calendar,
                 int dayWidth)
{
    const AxisLabels labels;
    Canvas& canvas = cx.canvas;
    const int H = in.height;
    // On paper the letters and day numbers need columns wider than 20; the screen chart has them
    // at every width.
    const bool labelled = !in.printing || dayWidth > 20;
    // One day before column 0, because the loop steps it before use. The day may be zero or
    // negative: 6 May with 18 side days starts at -13, and the first step gives -12, which
    // normalises to 18 April.
    Date running{in.query.year, in.query.month, in.query.day - cx.sideDays - 1};
    bool firstSunday = true;

    for (int t = 0; t <= axis.dayCount; ++t) {
        const int x = t * dayWidth + cx.leftOffset;
        const int w = weekdayOf(axis.firstDay + t);
        const bool printedSunday = in.printing && w == kSunday;
        // This colour also serves the labels of the column, which read it back from the pen.
        canvas.setPenColour(w == kSunday ? clRed : w == kSaturday ? kDarkRed : clGray);

        if (printedSunday) {
            canvas.setFontColour(clBlack);
            const Date sunday = calendar.normalized({in.query.year, in.query.month, in.query.day - cx.sideDays + t});
            s.text(t * dayWidth, H + 12, dayNumberText(sunday.day));
            if (firstSunday) {
                firstSunday = false;
                drawPrintedHeader(s, in, cx, x, sunday);
            }
        }

        // A printed Sunday's line runs 10 below the chart towards its day number. Otherwise the
        // line stops at the lower label band, except in columns narrower than 11, where it goes to
        // the bottom.
        const int lineEnd = printedSunday ? H + 10 : dayWidth < 11 ? H : H - kBand;
        s.line(x, 1, x, lineEnd);

        if (!labelled)
            continue;
        running.day += 1;
        calendar.NormalizeDate(running.year, running.month, running.day);
        canvas.setFontColour(canvas.pen().colour);
        // Centres a label about 12 wide and moves a single digit 3 further right. With a day width
        // of 14, day 10 starts at x + 1 and day 9 at x + 4.
        const int lx = x + dayWidth / 2 - 6 + (running.day < 10 ? 3 : 0);
        s.text(lx, 2, labels.weekdays[w]);
        if (running.day == 1) {
            canvas.setFontColour(in.printing ? clBlack : clYellow);
            s.text(lx - 3, H - 14, labels.months[running.month]);
        } else if (dayWidth > 20 || (dayWidth > 10 && running.day > 2) || running.day % 5 == 0) {
            // Columns wider than 20 number each day after the first. From 11 to 20 day 2 is left
            // out, beside the wider month label, and at 10 or less only multiples of 5 remain.
            s.text(lx, H - 14, dayNumberText(running.day));
        }
    }
    if (labelled) {
        // The bands keep the colour of the last day line.
        s.line(0, kBand, in.width, kBand);
        s.line(0, H - kBand, in.width, H - kBand);
    }
}

void drawGrid(Scaled& s, const ChartInput& in, const ChartContext& cx)
{
    // Three lines on either side of the middle, an eighth of the height apart: a height of 287
    // gives 35, so they lie 35, 70 and 105 from y 143. The middle line itself belongs to
    // drawTimeAxis.
    const int G = in.height / 8;
    for (int i = 1; i <= 3; ++i) {
        s.line(0, cx.halfHeight + i * G, in.width, cx.halfHeight + i * G);
        s.line(0, cx.halfHeight - i * G, in.width, cx.halfHeight - i * G);
    }
}

void drawTimeAxis(Scaled& s, const ChartInput& in, const ChartContext& cx, const DayAxis& axis, DayNumber lastPeriod,
                  int dayWidth)
{
    Canvas& canvas = cx.canvas;
    if (!in.cycleColouring) {
        // Drawn in the pen colour the caller has set.
        s.line(0, cx.halfHeight, in.width, cx.halfHeight);
        return;
    }
    canvas.setPenWidth(5);
    s.moveTo(0, cx.halfHeight);
    for (int k = 1; k <= axis.dayCount; ++k) {
        // Segment k covers the day of column k - 1, hence the - 1. The first segment also takes in
        // the margin left of column 0. Days before the last period give a negative count.
        canvas.setPenColour(CyclePhaseColour(axis.firstDay + k - 1 - lastPeriod, in.cycleLength));
        s.lineTo(k * dayWidth + cx.leftOffset, cx.halfHeight);
    }
    // The canvas is shared, so later lines would otherwise be 5 wide too.
    canvas.setPenWidth(1);
}

// The three terms of one person at one column, each truncated on its own.
struct Terms {
    int intellect;
    int emotion;
    int physical;
};

// b is the height in pixels that the table values are scaled to. Multiplying before the integer
// division keeps small values from being cut to 0.
Terms termsAt(const CycleTables& tables, int32_t index, int b)
{
    return {b * tables.IntellectAt(index) / kIntellectDivisor, b * tables.EmotionAt(index) / kEmotionDivisor,
            b * tables.PhysicalAt(index) / kPhysicalDivisor};
}

int compositeSumOf(const Terms& t, bool relative)
{
    return compositeSum(t.intellect, t.emotion, t.physical, relative);
}

// Sample index of column i for a person of the given age.
struct ColumnIndex {
    int32_t start;  // age * dayWidth - halfWidth
    // Two neighbouring columns share a sample. At age 100, day width 14 and half width 264, start
    // is 1136: columns 0 and 1 both read sample 568, and the query day's column 264 reads 700,
    // which is 100 * 14 / 2.
    int32_t operator()(int i) const { return (start + i) / 2; }
    // The same between columns, for curves drawn at a higher resolution.
    double at(double x) const { return (start + x) / 2; }
};

// The three terms of one person at a fractional sample index, each read
// between its two neighbouring samples.
struct FineTerms {
    double intellect;
    double emotion;
    double physical;
};

// Linear interpolation between the samples on either side of index. The sample after it is read
// even when index is whole.
template <typename At>
double between(At at, double index)
{
    // floor and not a cast, which would round negative indexes towards zero: -0.5 must lie halfway
    // between samples -1 and 0.
    const double below = std::floor(index);
    const auto k = int32_t(below);
    const double a = at(k);
    return a + (at(k + 1) - a) * (index - below);
}

// The sums of termsAt in floating point, with nothing truncated.
FineTerms fineTermsAt(const CycleTables& tables, double index, int b)
{
    return {b * between([&](int32_t k) { return tables.IntellectAt(k); }, index) / kIntellectDivisor,
            b * between([&](int32_t k) { return tables.EmotionAt(k); }, index) / kEmotionDivisor,
            b * between([&](int32_t k) { return tables.PhysicalAt(k); }, index) / kPhysicalDivisor};
}

double compositeSumOf(const FineTerms& t, bool relative)
{
    return compositeSum(t.intellect, t.emotion, t.physical, relative);
}

// Plots a curve across the chart: one point per column on ordinary screens
// and paper, as designed; resolution points per column on a denser screen,
// so a curve there is as fine as the screen and not a staircase of blocks.
class CurvePlotter {
public:
    // Printing forces the resolution to 1. drawCurves depends on this, as its leader lines on
    // paper continue from the pen position that only the column-by-column path sets.
    CurvePlotter(Scaled& s, Canvas& canvas, int halfWidth, bool printing)
        : s_(s), canvas_(canvas), halfWidth_(halfWidth), resolution_(printing ? 1 : canvas.resolution())
    {
    }

    bool fine() const { return resolution_ > 1; }
    // Steps, not points: a half width of 264 at resolution 2 makes 1056 steps and so 1057 points.
    int fineSteps() const { return 2 * halfWidth_ * resolution_; }
    double fineX(int step) const { return double(step) / resolution_; }

    // The terms of a person at every fine step, worked out once for all its curves.
    std::vector<FineTerms> fineTerms(const CycleTables& tables, const ColumnIndex& index, int b) const
    {
        // Empty when the plotter is not fine. The fineHeight functions may still index it
        // unchecked, because plot calls them only on the fine path.
        std::vector<FineTerms> terms(fine() ? fineSteps() + 1 : 0);
        for (std::size_t j = 0; j < terms.size(); ++j)
            terms[j] = fineTermsAt(tables, index.at(fineX(int(j))), b);
        return terms;
    }

    // height(i) for column i, fineHeight(j) for fine step j.
    template <typename Height, typename FineHeight>
    void plot(int y0, Height height, FineHeight fineHeight)
    {
        if (fine()) {
            QVector<QPointF> points(fineSteps() + 1);
            // Heights are subtracted since y grows downwards. These points go to the canvas in
            // chart coordinates, without passing through Scaled.
            for (int j = 0; j < points.size(); ++j)
                points[j] = {fineX(j), y0 - fineHeight(j)};
            canvas_.FinePolyline(points);
            return;
        }
        s_.moveTo(0, y0 - height(0));
        for (int i = 1; i <= 2 * halfWidth_; ++i)
            s_.lineTo(i, y0 - height(i));
    }

private:
    Scaled& s_;
    Canvas& canvas_;
    int halfWidth_;
    int resolution_;
};

}  // namespace

// Draws the three curves and the composite of one person, or for Combined only the joint composite
// of both. The age argument counts for a single person; Combined takes both ages from the context.
void drawCurves(const ChartContext& cx, const ChartInput& in, const CycleTables& tables, int32_t age, CurveKind kind,
                TColor intellect, TColor emotion, TColor physical)
{
    Canvas& canvas = cx.canvas;
    Scaled s(canvas, cx.scaleX, cx.scaleY);
    const int W = in.width;
    const int hw = cx.halfWidth;
    const int last = 2 * hw;
    const TColor compositeColour = in.printing ? clBlack : in.relativeComposite ? clYellow : clWhite;
    canvas.setPenStyle(PenStyle::Solid);
    CurvePlotter plotter(s, canvas, hw, in.printing);

    if (kind == CurveKind::Combined) {
        const int b = cx.halfHeight;
        const ColumnIndex indexA{cx.ageA * tables.dayWidth() - hw};
        const ColumnIndex indexB{cx.ageB * tables.dayWidth() - hw};
        const bool relative = in.relativeComposite;
        const std::vector<FineTerms> fineA = plotter.fineTerms(tables, indexA, b);
        const std::vector<FineTerms> fineB = plotter.fineTerms(tables, indexB, b);
        canvas.setPenColour(compositeColour);
        plotter.plot(
            b,
            [&](int i) {
                // Two persons with three terms each, hence the 6. The division comes last, so the
                // two sums are not truncated separately.
                return (compositeSumOf(termsAt(tables, indexA(i), b), relative) +
                        compositeSumOf(termsAt(tables, indexB(i), b), relative)) /
                       6;
            },
            [&](int j) { return (compositeSumOf(fineA[j], relative) + compositeSumOf(fineB[j], relative)) / 6; });
        // The caption belongs to the screen chart only; a page never carries it.
        if (!in.printing) {
            canvas.setFontColour(clInfoBk);
            canvas.setFontHeight(22);
            s.text(W / 3, in.height - 40,
                   in.relativeComposite ? QCoreApplication::translate("Chart", "双人相对综合曲线")
                                        : QCoreApplication::translate("Chart", "双人绝对综合曲线"));
        }
        return;
    }

    const bool upperHalf = in.twoPersons && kind == CurveKind::FirstPerson;
    const bool lowerHalf = in.twoPersons && kind == CurveKind::SecondPerson;
    // With two persons each gets half the chart and half the amplitude. For a height of 287,
    // halfHeight is 143 and b is 71, with zero lines at y 71 for the first and 214 for the second.
    const int b = in.twoPersons ? cx.halfHeight / 2 : cx.halfHeight;
    const int y0 = upperHalf ? cx.halfHeight / 2 : lowerHalf ? cx.halfHeight + cx.halfHeight / 2 : cx.halfHeight;
    const ColumnIndex index{age * tables.dayWidth() - hw};
    const std::vector<FineTerms> fine = plotter.fineTerms(tables, index, b);

    canvas.setPenColour(intellect);
    plotter.plot(
        y0, [&](int i) { return b * tables.IntellectAt(index(i)) / kIntellectDivisor; },
        [&](int j) { return fine[j].intellect; });
    // The height at the last column, where the plotted curve ends, so that the leader line to its
    // name starts there without a jump.
    const int yI = y0 - b * tables.IntellectAt(index(last)) / kIntellectDivisor;
    if (in.printing) {
        s.lineTo(W + 80, yI);
        s.text(W + 80, yI, QCoreApplication::translate("Chart", "智力"));
    }

    canvas.setPenColour(emotion);
    plotter.plot(
        y0, [&](int i) { return b * tables.EmotionAt(index(i)) / kEmotionDivisor; },
        [&](int j) { return fine[j].emotion; });
    int yE = y0 - b * tables.EmotionAt(index(last)) / kEmotionDivisor;
    if (in.printing) {
        // Keeps the names 30 apart, on the side where the curve ended: with yI at 100, 110 becomes
        // 130 and 90 becomes 60. Equal heights send this name upwards.
        if (std::abs(yE - yI) < 30)
            yE = yE > yI ? yE + 30 : yE - 30;
        s.lineTo(W + 80, yE);
        s.text(W + 80, yE, QCoreApplication::translate("Chart", "情绪"));
    }

    canvas.setPenColour(physical);
    plotter.plot(
        y0, [&](int i) { return b * tables.PhysicalAt(index(i)) / kPhysicalDivisor; },
        [&](int j) { return fine[j].physical; });
    if (in.printing) {
        // The third name has to fit around the other two. With lo 100 and hi 130, a yP of 110 goes
        // to the midpoint 115, 90 moves up to 70 and 140 down to 160. At most one of the three
        // tests applies, since a moved value no longer meets the later ones.
        const int lo = std::min(yI, yE);
        const int hi = std::max(yI, yE);
        int yP = y0 - b * tables.PhysicalAt(index(last)) / kPhysicalDivisor;
        if (lo < yP && yP < hi)
            yP = (lo + hi) / 2;
        if (lo - 30 < yP && yP < lo)
            yP = lo - 30;
        if (hi < yP && yP < hi + 30)
            yP = hi + 30;
        s.lineTo(W + 60, yP);
        s.text(W + 60, yP, QCoreApplication::translate("Chart", "体力"));
    }

    canvas.setPenColour(compositeColour);
    // Drawn last, so the composite lies over the three curves it averages.
    plotter.plot(
        y0, [&](int i) { return compositeSumOf(termsAt(tables, index(i), b), in.relativeComposite) / 3; },
        [&](int j) { return compositeSumOf(fine[j], in.relativeComposite) / 3; });
}

void drawCurveChart(Canvas& canvas, const ChartInput& in, const Calendar& calendar, const CycleTables& tables)
{
    const int W = in.width;
    const int H = in.height;
    const int dayWidth = tables.dayWidth();
    const DayNumber Q = calendar.DayNumberOf(in.query);
    const DayColumns columns(W, dayWidth);
    // The query day's line falls exactly here, because leftOffset is counted back from it: width
    // 528 and day width 14 give 18 side days and an offset of 264 - 252 = 12.
    const int halfWidth = columns.halfWidth;
    const ChartContext cx{canvas,
                          in.scaleX,
                          in.scaleY,
                          halfWidth,
                          H / 2,
                          columns.sideDays,
                          columns.leftOffset,
                          Q - calendar.DayNumberOf(in.birthA),
                          Q - calendar.DayNumberOf(in.birthB)};
    const DayNumber P = calendar.DayNumberOf(in.lastPeriod);
    const DayAxis axis{W / dayWidth, Q - columns.sideDays};
    Scaled s(canvas, in.scaleX, in.scaleY);

    canvas.setPenColour(clGray);
    canvas.setFontBold(true);
    canvas.setFontName(QStringLiteral("MS Serif"));
    canvas.setFontSize(8);
    canvas.setPenStyle(PenStyle::Solid);
    if (in.printing)
        s.rectangle(cx.leftOffset, 0, axis.dayCount * dayWidth + cx.leftOffset, H - kBand);

    // Only the grid is dotted; the pen must be solid again before the day lines.
    canvas.setPenStyle(PenStyle::Dot);
    if (in.gridStyle == GridStyle::Dotted)
        drawGrid(s, in, cx);
    canvas.setPenStyle(PenStyle::Solid);

    drawDayAxis(s, in, cx, axis, calendar, dayWidth);

    canvas.setFontBold(false);
    canvas.setFontName(QStringLiteral("MS Scan Serif"));

    if (in.twoPersons && in.combinedTwo) {
        // The context carries both ages and the showA and showB switches are not consulted, so one
        // call covers both persons.
        drawCurves(cx, in, tables, cx.ageA, CurveKind::Combined, clRed, clGreen, clBlue);
    } else {
        if (in.showA)
            drawCurves(cx, in, tables, cx.ageA, CurveKind::FirstPerson, clRed, clGreen, clBlue);
        if (in.showB)
            drawCurves(cx, in, tables, cx.ageB, CurveKind::SecondPerson, clRed, clGreen, clBlue);
    }

    // After the curves, so the query day's line stays visible over them. The time axis takes this
    // colour too when cycle colouring is off.
    canvas.setPenColour(clAqua);
    s.line(halfWidth, kBand, halfWidth, H - kBand);
    drawTimeAxis(s, in, cx, axis, P, dayWidth);

    if (in.twoPersons && !in.combinedTwo) {
        // The zero lines of the two halves, at the same heights drawCurves uses as y0.
        canvas.setPenColour(clTeal);
        s.line(0, cx.halfHeight / 2, W, cx.halfHeight / 2);
        s.line(0, cx.halfHeight / 2 + cx.halfHeight, W, cx.halfHeight / 2 + cx.halfHeight);
    }
    canvas.flush();
}

}  // namespace orvanta

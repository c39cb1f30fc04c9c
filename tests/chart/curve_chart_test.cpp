#include "chart/chart_columns.h"
#include "chart/curve_chart.h"
#include "model/cycle_tables.h"
#include "model/phase_colour.h"
#include "model/print_scale.h"
#include "platform/drawing/colour.h"
#include "platform/drawing/fonts.h"
#include "support/bracket_translator.h"
#include "support/recording_canvas.h"
#include "support/two_paths.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>

namespace orvanta {
namespace {

using testing::RecordingCanvas;
using Polyline = RecordingCanvas::Polyline;

// A one-person chart of 528 x 287 for 2024-05-06 (a Monday), born that day.
ChartInput designedChart()
{
    ChartInput in;
    in.width = 528;
    in.height = 287;
    in.query = {2024, 5, 6};
    in.birthA = in.query;
    in.birthB = in.query;
    in.lastPeriod = in.query;
    return in;
}

struct Drawn {
    RecordingCanvas canvas;
    Drawn(const ChartInput& in, int dayWidth, int resolution = 1) : canvas(resolution)
    {
        Calendar calendar;
        const CycleTables tables(dayWidth);
        drawCurveChart(canvas, in, calendar, tables);
    }

    // Vertical lines that start at y 1: the day lines, in drawing order.
    std::vector<Polyline> dayLines() const
    {
        std::vector<Polyline> lines;
        for (const Polyline& p : canvas.polylines)
            if (p.points.size() == 2 && p.points[0].y() == 1 && p.points[0].x() == p.points[1].x())
                lines.push_back(p);
        return lines;
    }

    std::vector<Polyline> horizontals(PenStyle style) const
    {
        std::vector<Polyline> lines;
        for (const Polyline& p : canvas.polylines)
            if (p.points.size() == 2 && p.pen.style == style && p.points[0].y() == p.points[1].y())
                lines.push_back(p);
        return lines;
    }

    // The curves, one point per pixel column, in drawing order.
    std::vector<Polyline> curves() const
    {
        std::vector<Polyline> result;
        for (const Polyline& p : canvas.polylines)
            if (p.points.size() > 100 && p.pen.width == 1)
                result.push_back(p);
        return result;
    }

    std::optional<QPoint> textAt(const QString& text) const
    {
        if (const auto* t = canvas.findText(text))
            return t->topLeft;
        return std::nullopt;
    }
};

int minY(const Polyline& p)
{
    return std::min_element(p.points.begin(), p.points.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); })->y();
}

int maxY(const Polyline& p)
{
    return std::max_element(p.points.begin(), p.points.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); })->y();
}

TEST(CurveChart, DayLinesOfTheDesignedChart)
{
    const Drawn d(designedChart(), 14);
    const auto lines = d.dayLines();
    ASSERT_EQ(lines.size(), 38u);
    for (int t = 0; t < 38; ++t) {
        EXPECT_EQ(lines[t].points[0].x(), 12 + 14 * t);
        EXPECT_EQ(lines[t].points[1].y(), 287 - 15);
    }
    // 2024-04-18 is column 0; Saturdays dark red, Sundays red.
    EXPECT_EQ(lines[2].pen.colour, TColor(192));  // 04-20
    EXPECT_EQ(lines[3].pen.colour, clRed);        // 04-21
    EXPECT_EQ(lines[4].pen.colour, clGray);
}

TEST(CurveChart, DottedGridCentreLineAndAxis)
{
    ChartInput in = designedChart();
    in.gridStyle = GridStyle::Dotted;
    const Drawn d(in, 14);
    std::vector<int> grid;
    for (const Polyline& p : d.horizontals(PenStyle::Dot)) {
        grid.push_back(p.points[0].y());
        EXPECT_EQ(p.pen.colour, clGray);
        EXPECT_EQ(p.points[1].x(), 528);
    }
    EXPECT_EQ(grid, (std::vector<int>{178, 108, 213, 73, 248, 38}));

    bool centre = false, axis = false;
    for (const Polyline& p : d.canvas.polylines) {
        if (p.pen.colour != clAqua)
            continue;
        centre |= p.points == QVector<QPoint>{{264, 15}, {264, 272}};
        axis |= p.points == QVector<QPoint>{{0, 143}, {528, 143}};
    }
    EXPECT_TRUE(centre);
    EXPECT_TRUE(axis);
    EXPECT_TRUE(Drawn(designedChart(), 14).horizontals(PenStyle::Dot).empty());
}

TEST(CurveChart, LastDayLineOfAWiderChart)
{
    ChartInput in = designedChart();
    in.width = 600;
    const auto lines = Drawn(in, 14).dayLines();
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines.front().points[0].x(), 6);
    EXPECT_EQ(lines.back().points[0].x(), 594);
}

TEST(CurveChart, LabelsAtTheDesignedZoom)
{
    const Drawn d(designedChart(), 14);
    // 1 May stands in column 13 (x 194): its month label 3 pixels left of a day number.
    const auto may = d.canvas.findText(QStringLiteral("5月"));
    ASSERT_NE(may, nullptr);
    EXPECT_EQ(may->topLeft, QPoint(194 + 7 - 6 + 3 - 3, 287 - 14));
    EXPECT_EQ(may->font.colour, clYellow);
    // Day 2 carries no number at this zoom; single digits shift 3 pixels right.
    int twos = 0;
    for (const auto& t : d.canvas.texts)
        twos += t.text == QStringLiteral("2") ? 1 : 0;
    EXPECT_EQ(twos, 0);
    EXPECT_EQ(d.textAt(QStringLiteral("3")), QPoint(222 + 1 + 3, 273));
    EXPECT_EQ(d.textAt(QStringLiteral("30")), QPoint(12 + 12 * 14 + 1, 273));  // 30 April, column 12
    const auto sunday = std::find_if(d.canvas.texts.begin(), d.canvas.texts.end(), [](const auto& t) {
        return t.topLeft == QPoint(12 + 3 * 14 + 1, 2);  // 21 April, a Sunday
    });
    ASSERT_NE(sunday, d.canvas.texts.end());
    EXPECT_EQ(sunday->text, QStringLiteral("日"));
    EXPECT_EQ(sunday->font.colour, clRed);
    EXPECT_TRUE(sunday->font.bold);
}

TEST(CurveChart, NarrowDaysShowEveryFifthDayAndFullHeightLines)
{
    const Drawn d(designedChart(), 10);
    for (const auto& line : d.dayLines())
        EXPECT_EQ(line.points[1].y(), 287);
    for (const auto& t : d.canvas.texts) {
        bool ok = false;
        const int n = t.text.toInt(&ok);
        if (ok && t.topLeft.y() == 273) {
            EXPECT_EQ(n % 5, 0) << n;
        }
    }
    EXPECT_TRUE(d.textAt(QStringLiteral("5月")).has_value());
}

struct BandCase {
    int queryDay;
    TColor colour;
};

class BandLineTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandLineTest, TakeTheColourOfTheLastDayLine)
{
    ChartInput in = designedChart();
    in.query.day = GetParam().queryDay;
    const Drawn d(in, 14);
    int bands = 0;
    for (const Polyline& p : d.horizontals(PenStyle::Solid)) {
        if (p.points[0].y() == 15 || p.points[0].y() == 272) {
            EXPECT_EQ(p.pen.colour, GetParam().colour);
            ++bands;
        }
    }
    EXPECT_EQ(bands, 2);
}

// The last column is the query day + 19: 25 May 2024 is a Saturday.
INSTANTIATE_TEST_SUITE_P(LastColumn, BandLineTest,
                         ::testing::Values(BandCase{6, TColor(192)}, BandCase{7, clRed}, BandCase{8, clGray}));

TEST(CurveChart, OnePersonCurvesPeakWhereTheBandAllows)
{
    const auto curves = Drawn(designedChart(), 14).curves();
    ASSERT_EQ(curves.size(), 4u);
    EXPECT_EQ(curves[0].pen.colour, clRed);
    EXPECT_EQ(curves[1].pen.colour, clGreen);
    EXPECT_EQ(curves[2].pen.colour, clBlue);
    EXPECT_EQ(curves[3].pen.colour, clWhite);
    EXPECT_EQ(curves[0].points.size(), 529);
    EXPECT_EQ(minY(curves[0]), 29);
    EXPECT_EQ(maxY(curves[0]), 257);
    EXPECT_EQ(minY(curves[1]), 48);
    EXPECT_EQ(minY(curves[2]), 62);
    EXPECT_LE(maxY(curves[3]), 143);  // the absolute composite never falls below the axis
}

TEST(CurveChart, CompositesAreTheMeanOfTheTruncatedTerms)
{
    for (bool relative : {false, true}) {
        ChartInput in = designedChart();
        in.relativeComposite = relative;
        in.birthA = {1990, 3, 17};
        const auto curves = Drawn(in, 14).curves();
        ASSERT_EQ(curves.size(), 4u);
        EXPECT_EQ(curves[3].pen.colour, relative ? clYellow : clWhite);
        for (int i = 0; i < 529; i += 37) {
            const int a = 143 - curves[0].points[i].y();
            const int b = 143 - curves[1].points[i].y();
            const int c = 143 - curves[2].points[i].y();
            const int expected = relative ? (a + b + c) / 3 : (std::abs(a) + std::abs(b) + std::abs(c)) / 3;
            EXPECT_EQ(143 - curves[3].points[i].y(), expected) << i;
        }
    }
}

TEST(CurveChart, OnADenserScreenCurvesAreDrawnAtItsResolution)
{
    ChartInput in = designedChart();
    in.birthA = {1990, 3, 17};
    const Drawn coarse(in, 14);
    const Drawn fine(in, 14, 2);
    ASSERT_EQ(fine.curves().size(), 0u);
    ASSERT_EQ(fine.canvas.finePolylines.size(), 4u);
    const auto designed = coarse.curves();
    for (std::size_t c = 0; c < 4; ++c) {
        const auto& points = fine.canvas.finePolylines[c].points;
        EXPECT_EQ(fine.canvas.finePolylines[c].pen.colour, designed[c].pen.colour);
        ASSERT_EQ(points.size(), 2 * 528 + 1);  // two points per column: one per device pixel
        for (int j = 0; j < points.size(); ++j) {
            EXPECT_DOUBLE_EQ(points[j].x(), j / 2.0);
            // The same geometry: never further than a step of the table from the designed curve.
            if (j % 2 == 0) {
                EXPECT_NEAR(points[j].y(), designed[c].points[j / 2].y(), 4.0) << c << " " << j;
            }
        }
        // Between the designed steps the fine curve moves on smoothly.
        int changes = 0;
        for (int j = 1; j < points.size(); ++j)
            changes += points[j].y() != points[j - 1].y();
        EXPECT_GT(changes, 1000) << c;
    }
    // The day lines, texts and axis keep their canvas coordinates.
    EXPECT_EQ(fine.dayLines().size(), coarse.dayLines().size());
}

TEST(CurveChart, IndexTruncatesTowardZeroAroundTheBirth)
{
    const auto intellect = Drawn(designedChart(), 14).curves()[0];
    EXPECT_EQ(intellect.points[263].y(), 143);
    EXPECT_EQ(intellect.points[264].y(), 143);
    EXPECT_EQ(intellect.points[265].y(), 143);
    EXPECT_GT(intellect.points[262].y(), 143);  // index -1 wraps to the end of the period
    EXPECT_LT(intellect.points[266].y(), 143);
}

TEST(CurveChart, QueryBeforeTheBirthReadsTheTablesBackwards)
{
    ChartInput in = designedChart();
    in.birthA = {2024, 5, 7};
    const auto intellect = Drawn(in, 14).curves()[0];
    EXPECT_EQ(intellect.points[264].y(), 143 + 143 * 189 / 1250);
}

TEST(CurveChart, TwoPersonsApartShareTheHeight)
{
    ChartInput in = designedChart();
    in.showB = true;
    in.twoPersons = true;
    const Drawn d(in, 14);
    const auto curves = d.curves();
    ASSERT_EQ(curves.size(), 8u);
    EXPECT_EQ(minY(curves[0]), 71 - 56);
    EXPECT_EQ(curves[0].points[264].y(), 71);
    EXPECT_EQ(curves[4].points[264].y(), 214);
    std::vector<int> teal;
    for (const Polyline& p : d.horizontals(PenStyle::Solid))
        if (p.pen.colour == clTeal)
            teal.push_back(p.points[0].y());
    EXPECT_EQ(teal, (std::vector<int>{71, 214}));
}

TEST(CurveChart, OnlyTheSecondPersonTakesTheWholeHeight)
{
    ChartInput in = designedChart();
    in.showA = false;
    in.showB = true;
    const auto curves = Drawn(in, 14).curves();
    ASSERT_EQ(curves.size(), 4u);
    EXPECT_EQ(minY(curves[0]), 29);
}

TEST(CurveChart, CombinedCurveWithItsScreenCaption)
{
    ChartInput in = designedChart();
    in.showB = true;
    in.twoPersons = true;
    in.combinedTwo = true;
    in.birthB = {2000, 1, 1};
    const Drawn d(in, 14);
    ASSERT_EQ(d.curves().size(), 1u);
    EXPECT_EQ(d.curves()[0].pen.colour, clWhite);
    const auto caption = d.canvas.findText(QStringLiteral("双人绝对综合曲线"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->topLeft, QPoint(176, 247));
    EXPECT_EQ(caption->font.colour, clInfoBk);
    EXPECT_EQ(caption->font.pixelHeight, 22);
    for (const Polyline& p : d.canvas.polylines)
        EXPECT_NE(p.pen.colour, clTeal);

    in.printing = true;
    in.scaleX = in.scaleY = 6;
    const Drawn printed(in, 14);
    EXPECT_EQ(printed.canvas.findText(QStringLiteral("双人绝对综合曲线")), nullptr);
    EXPECT_EQ(printed.curves()[0].pen.colour, clBlack);
}

TEST(CurveChart, CycleColouredAxisOneColourPerColumn)
{
    ChartInput in = designedChart();
    in.cycleColouring = true;
    in.lastPeriod = {2024, 5, 1};
    const Drawn d(in, 14);
    std::vector<Polyline> axis;
    for (const Polyline& p : d.canvas.polylines)
        if (p.pen.width == 5)
            axis.push_back(p);
    ASSERT_FALSE(axis.empty());
    EXPECT_EQ(axis.front().points.front(), QPoint(0, 143));
    EXPECT_EQ(axis.back().points.back(), QPoint(530, 143));
    // Column 0 is 18 April, 13 days before the period: offset -13 of 28 is 15, fertile.
    EXPECT_EQ(axis.front().pen.colour, clAqua);
    // Segments ending at x 208 (column 13, 1 May) start the red days.
    bool redAtPeriod = false;
    for (const Polyline& p : axis)
        for (int k = 1; k < p.points.size(); ++k)
            redAtPeriod |= p.points[k].x() == 208 && p.pen.colour == clRed;
    EXPECT_TRUE(redAtPeriod);
}

struct CycleCase {
    int dayWidth;
    int cycleLength;
    Date lastPeriod;
};

void PrintTo(const CycleCase& c, std::ostream* out)
{
    *out << "day width " << c.dayWidth << ", cycle " << c.cycleLength << ", period from " << c.lastPeriod.year << '-'
         << c.lastPeriod.month << '-' << c.lastPeriod.day;
}

class CycleAxisTest : public ::testing::TestWithParam<CycleCase> {};

// Under every whole day column the axis has the colour of that day's phase:
// the period starts in the column of its first day, not a day off.
TEST_P(CycleAxisTest, EachDayColumnHasItsPhaseColour)
{
    const CycleCase& c = GetParam();
    ChartInput in = designedChart();
    in.cycleColouring = true;
    in.cycleLength = c.cycleLength;
    in.lastPeriod = c.lastPeriod;
    const Calendar calendar;
    const CycleTables tables(c.dayWidth);
    const QImage image = testing::drawnThrough(QImage::Format_RGB32, QSize(in.width, in.height),
                                               [&](Canvas& canvas) { drawCurveChart(canvas, in, calendar, tables); });

    const DayColumns columns(in.width, c.dayWidth);
    const DayNumber query = calendar.DayNumberOf(in.query);
    const DayNumber period = calendar.DayNumberOf(in.lastPeriod);
    std::set<QRgb> phases;
    int periodStarts = 0;
    for (int column = 0; columns.columnLeft(column + 1, c.dayWidth) <= in.width; ++column) {
        const int cycleDay = query + columns.dayOffsetOf(column) - period;
        const QRgb phase = toQColor(CyclePhaseColour(cycleDay, c.cycleLength)).rgb();
        const int x = columns.columnLeft(column, c.dayWidth) + c.dayWidth / 2;
        EXPECT_EQ(QColor(image.pixel(x, in.height / 2)).name().toStdString(), QColor(phase).name().toStdString())
            << "column " << column << ", day " << cycleDay << " of the cycle";
        phases.insert(phase);
        periodStarts += cycleDay % c.cycleLength == 0;
    }
    EXPECT_EQ(phases.size(), 3u) << "the view shows every phase";
    EXPECT_GE(periodStarts, 1) << "the view shows a period's first day";
}

INSTANTIATE_TEST_SUITE_P(Cycles, CycleAxisTest,
                         ::testing::Values(CycleCase{14, 28, {2024, 5, 1}}, CycleCase{10, 21, {2024, 4, 20}},
                                           CycleCase{10, 35, {2024, 3, 30}}, CycleCase{18, 24, {2024, 5, 6}}));

TEST(PrintedChart, PageAtSixHundredDots)
{
    ChartInput in = designedChart();
    in.printing = true;
    in.scaleX = in.scaleY = deviceFactor(600);
    const Drawn d(in, 14);
    ASSERT_EQ(in.scaleX, 6);
    ASSERT_FALSE(d.canvas.rects.empty());
    EXPECT_EQ(d.canvas.rects[0].rect, QRect(QPoint(72, 0), QPoint(530 * 6 - 1, 272 * 6 - 1)));
    EXPECT_EQ(d.textAt(QStringLiteral("智力"))->x(), 3648);
    EXPECT_EQ(d.textAt(QStringLiteral("情绪"))->x(), 3648);
    EXPECT_EQ(d.textAt(QStringLiteral("体力"))->x(), 3528);
    // The first Sunday is 21 April; its date is the printed reference date.
    EXPECT_EQ(d.textAt(QStringLiteral("查询日期:2024年4月21日")), QPoint(72, 1962));
    EXPECT_EQ(d.textAt(QStringLiteral("出生日期:2024年5月6日")), QPoint(72, 30));
    EXPECT_EQ(d.textAt(QStringLiteral("21")), QPoint(3 * 14 * 6, 299 * 6));
    // No weekday letters, day numbers or band lines at this zoom.
    EXPECT_EQ(d.canvas.findText(QStringLiteral("一")), nullptr);
    EXPECT_EQ(d.canvas.findText(QStringLiteral("3")), nullptr);
    for (const Polyline& p : d.dayLines())
        if (p.pen.colour == clRed) {
            EXPECT_EQ(p.points[1].y(), 297 * 6);
        }
}

TEST(PrintedChart, UnequalFactorsAndWideZoomLabels)
{
    ChartInput in = designedChart();
    in.printing = true;
    in.twoPersons = in.showB = true;
    in.scaleX = deviceFactor(600);
    in.scaleY = deviceFactor(300);
    const Drawn d(in, 22);
    // leftOffset is 264 - 12 * 22 = 0; the second birth date stands at H div 2 + 5.
    const auto births = std::count_if(d.canvas.texts.begin(), d.canvas.texts.end(),
                                      [](const auto& t) { return t.text == QStringLiteral("出生日期:2024年5月6日"); });
    EXPECT_EQ(births, 2);
    EXPECT_EQ(d.textAt(QStringLiteral("出生日期:2024年5月6日")), QPoint(0, 15));
    EXPECT_TRUE(std::any_of(d.canvas.texts.begin(), d.canvas.texts.end(),
                            [](const auto& t) { return t.topLeft == QPoint(0, 148 * 3); }));
    ASSERT_TRUE(d.textAt(QStringLiteral("一")).has_value());
    const auto month = d.canvas.findText(QStringLiteral("5月"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->font.colour, clBlack);
}

// Every label on the screen and on paper, one person or two, comes through
// translation: in another language the chart speaks it throughout.
TEST(ChartTexts, EveryLabelComesThroughTranslation)
{
    const testing::BracketTranslator translator("Chart");
    ChartInput screen = designedChart();
    ChartInput combined = designedChart();
    combined.twoPersons = combined.showB = combined.combinedTwo = true;
    ChartInput page = designedChart();
    page.printing = true;
    page.twoPersons = page.showB = true;
    page.scaleX = page.scaleY = deviceFactor(600);
    const struct {
        const char* what;
        ChartInput input;
        int dayWidth;
    } charts[] = {{"screen", screen, 14}, {"two combined", combined, 14}, {"page", page, 22}};
    for (const auto& chart : charts) {
        SCOPED_TRACE(chart.what);
        const Drawn d(chart.input, chart.dayWidth);
        int translated = 0;
        for (const auto& t : d.canvas.texts) {
            EXPECT_TRUE(testing::translatedThroughout(t.text)) << t.text.toStdString();
            translated += t.text.startsWith(u'[') ? 1 : 0;
        }
        EXPECT_GT(translated, 1);
    }
    const Drawn printed(page, 22);
    EXPECT_TRUE(printed.textAt(QStringLiteral("[出生日期:][2024年5月6日]")).has_value());
    EXPECT_TRUE(printed.textAt(QStringLiteral("[一]")).has_value());
    EXPECT_TRUE(printed.textAt(QStringLiteral("[5月]")).has_value());
    EXPECT_TRUE(printed.textAt(QStringLiteral("[体力]")).has_value());
    EXPECT_TRUE(Drawn(combined, 14).textAt(QStringLiteral("[双人绝对综合曲线]")).has_value());
}

TEST(PrintedChart, LabelsKeepThirtyPixelsApart)
{
    // Born on the query day: all three curves end near the axis, so the names must move apart.
    ChartInput in = designedChart();
    in.printing = true;
    in.width = 462;  // the last column reads index (462 / 2 * 2 - 231) / 2 = 115: intellect ~0
    const Drawn d(in, 14);
    const int yI = d.textAt(QStringLiteral("智力"))->y();
    const int yE = d.textAt(QStringLiteral("情绪"))->y();
    const int yP = d.textAt(QStringLiteral("体力"))->y();
    EXPECT_GE(std::abs(yE - yI), 30);
    EXPECT_TRUE(yP <= std::min(yI, yE) - 30 || yP >= std::max(yI, yE) + 30 ||
                yP == (std::min(yI, yE) + std::max(yI, yE)) / 2)
        << yI << " " << yE << " " << yP;
}

TEST(CurveChartFonts, ChineseWeekdayLettersRenderAsGlyphs)
{
    auto render = [](const QString& text) {
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        Font font;
        font.name = QStringLiteral("MS Serif");
        font.bold = true;
        painter.setFont(toQFont(font));
        painter.setPen(Qt::white);
        painter.drawText(2, 18, text);
        return image;
    };
    const QImage sun = render(QStringLiteral("日"));
    const QImage one = render(QStringLiteral("一"));
    const QImage two = render(QStringLiteral("二"));
    EXPECT_NE(sun, one);  // a missing glyph would draw the same box for every character
    EXPECT_NE(one, two);
}

// Views that together take every drawing path of the curve view.
struct View {
    const char* name;
    void (*set)(ChartInput& in);
    int dayWidth;
};

const View kViews[] = {
    {"one person, absolute composite", [](ChartInput&) {}, 14},
    {"two persons apart, relative composite, dotted grid",
     [](ChartInput& in) {
         in.showB = in.twoPersons = in.relativeComposite = true;
         in.gridStyle = GridStyle::Dotted;
     },
     10},
    {"two persons combined, cycle colouring",
     [](ChartInput& in) { in.showB = in.twoPersons = in.combinedTwo = in.cycleColouring = true; }, 90},
};

ChartInput viewInput(const View& view)
{
    ChartInput in = designedChart();
    in.birthA = {1990, 3, 4};
    in.birthB = {1985, 11, 30};
    in.lastPeriod = {2024, 4, 20};
    view.set(in);
    return in;
}

// The fast drawing path must look like plain QPainter drawing of the same view.
TEST(DrawingPaths, EveryCurveViewLooksTheSameThroughBothPaths)
{
    for (const View& view : kViews) {
        SCOPED_TRACE(view.name);
        const ChartInput in = viewInput(view);
        const Calendar calendar;
        const CycleTables tables(view.dayWidth);
        const auto draw = [&](Canvas& canvas) { drawCurveChart(canvas, in, calendar, tables); };
        const QSize size(in.width, in.height);
        EXPECT_LE(testing::unmatchedPixels(testing::drawnThrough(QImage::Format_RGB32, size, draw),
                                           testing::drawnThrough(QImage::Format_RGB888, size, draw)),
                  testing::allowedUnmatched(size));
    }
}
// Where an image has a colour within a distance: in the square of that
// many device pixels either way around a point.
class ColourNear {
public:
    ColourNear(const QImage& image, QRgb colour, int distance)
        : width_(image.width()), near_(image.width() * image.height())
    {
        const int w = image.width();
        const int h = image.height();
        std::vector<char> acrossRow(near_.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (image.pixel(x, y) == colour)
                    for (int n = std::max(0, x - distance); n <= std::min(w - 1, x + distance); ++n)
                        acrossRow[std::size_t(y * w + n)] = 1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (acrossRow[std::size_t(y * w + x)])
                    for (int n = std::max(0, y - distance); n <= std::min(h - 1, y + distance); ++n)
                        near_[std::size_t(n * w + x)] = 1;
    }

    bool operator()(QPoint p) const { return near_[std::size_t(p.y() * width_ + p.x())] != 0; }

private:
    int width_;
    std::vector<char> near_;
};

// How the chart at double density differs from the 1x chart blown up, each
// pixel a 2 x 2 block, between the label bands (text is drawn anew at 2x).
struct DensityComparison {
    // Pixels away from every curve that differ: none are allowed.
    int differentBesideCurves = 0;
    // Per curve colour: its pixels in both, and those of either with none of
    // its colour near in the other.
    struct Curve {
        int pixels1x = 0;
        int pixels2x = 0;
        int strayed = 0;
    };
    std::vector<Curve> curves;
};

// Curves at 2x are sampled between the 1x columns and so may lie a device
// pixel or two beside the blocks of the 1x curve where they are steep.
constexpr int kCurveLeeway = 3;

DensityComparison compareDensities(const QImage& one, const QImage& two, const std::vector<QRgb>& curveColours)
{
    const QImage blownUp = one.scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    std::vector<ColourNear> near1x;
    std::vector<ColourNear> near2x;
    for (const QRgb colour : curveColours) {
        near1x.emplace_back(blownUp, colour, kCurveLeeway);
        near2x.emplace_back(two, colour, kCurveLeeway);
    }
    DensityComparison result;
    result.curves.resize(curveColours.size());
    const int top = 2 * 16;
    const int bottom = two.height() - 2 * 41;  // above the combined curve's caption too
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < two.width(); ++x) {
            const QPoint p(x, y);
            const QRgb a = blownUp.pixel(p);
            const QRgb b = two.pixel(p);
            bool nearCurve = false;
            for (std::size_t c = 0; c < curveColours.size(); ++c) {
                const QRgb colour = curveColours[c];
                DensityComparison::Curve& curve = result.curves[c];
                curve.pixels1x += a == colour;
                curve.pixels2x += b == colour;
                curve.strayed += (a == colour && !near2x[c](p)) || (b == colour && !near1x[c](p));
                nearCurve = nearCurve || near1x[c](p) || near2x[c](p);
            }
            result.differentBesideCurves += a != b && !nearCurve;
        }
    return result;
}

// On a screen of double density every line of the chart is two device
// pixels wide, the curves as well as the grid and the day lines: the chart
// is the 1x chart with every pixel a 2 x 2 block, except that the curves
// follow the table between the columns.
TEST(DrawingPaths, AtDoubleDensityTheChartIsTheOrdinaryOneInBlocksOfFour)
{
    const std::vector<QRgb> curveColours = {toQColor(clRed).rgb(), toQColor(clGreen).rgb(), toQColor(clBlue).rgb(),
                                            toQColor(clYellow).rgb()};
    for (const View& view : kViews) {
        SCOPED_TRACE(view.name);
        ChartInput in = viewInput(view);
        in.relativeComposite = true;  // yellow: the white one would not show on the white image
        const Calendar calendar;
        const CycleTables tables(view.dayWidth);
        const auto draw = [&](Canvas& canvas) { drawCurveChart(canvas, in, calendar, tables); };
        const QSize size(in.width, in.height);
        const DensityComparison compared =
            compareDensities(testing::drawnThrough(QImage::Format_RGB32, size, draw),
                             testing::drawnThrough(QImage::Format_RGB32, size, draw, 2), curveColours);

        EXPECT_EQ(compared.differentBesideCurves, 0);
        for (std::size_t c = 1; c < curveColours.size(); ++c) {  // red is the Sundays' colour too
            const DensityComparison::Curve& curve = compared.curves[c];
            SCOPED_TRACE(c);
            if (curve.pixels1x == 0) {  // the combined view has the composite alone
                EXPECT_EQ(curve.pixels2x, 0);
                continue;
            }
            ASSERT_GT(curve.pixels1x, 1000);
            // As thick as the blown-up curve: a curve one device pixel wide
            // would cover about half as many pixels; where it is steep the
            // curve at 2x takes a few more.
            const double thickness = double(curve.pixels2x) / curve.pixels1x;
            EXPECT_GT(thickness, 0.8);
            EXPECT_LT(thickness, 1.4);
            EXPECT_LE(curve.strayed, curve.pixels2x / 50);
        }
    }
}

}  // namespace
}  // namespace orvanta

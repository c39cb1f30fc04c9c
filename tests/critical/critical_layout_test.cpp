#include "critical/critical_drawing.h"
#include "critical/critical_layout.h"
#include "support/bracket_translator.h"
#include "support/recording_canvas.h"
#include "support/two_paths.h"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

using testing::RecordingCanvas;

CriticalLayout layoutFor(Date query, int width = 528, int height = 287, Date birth = {2000, 1, 1})
{
    Calendar calendar;
    return layoutCriticalDays({width, height, birth, query}, calendar);
}

std::vector<Date> datesOf(const CriticalLayout& layout, int section, int count)
{
    std::vector<Date> dates;
    for (const CriticalCell& cell : layout.cells)
        if (cell.kind == (section < 0 ? CriticalCellKind::TripleDate : CriticalCellKind::SectionDate) &&
            cell.section == section && int(dates.size()) < count)
            dates.push_back(cell.date);
    return dates;
}

int cellsIn(const CriticalLayout& layout, int section)
{
    int n = 0;
    for (const CriticalCell& cell : layout.cells)
        n += cell.section == section ? 1 : 0;
    return n;
}

TEST(CriticalLayout, TablesOfABirthOnTheFirstOf2000)
{
    const CriticalLayout layout = layoutFor({2000, 1, 1});
    EXPECT_EQ(datesOf(layout, -1, 2), (std::vector<Date>{{2029, 2, 3}, {2058, 3, 9}}));
    EXPECT_EQ(datesOf(layout, 0, 3), (std::vector<Date>{{2001, 4, 7}, {2002, 7, 13}, {2003, 10, 18}}));
    EXPECT_EQ(datesOf(layout, 1, 3), (std::vector<Date>{{2002, 1, 29}, {2004, 2, 27}, {2006, 3, 27}}));
    EXPECT_EQ(datesOf(layout, 2, 3), (std::vector<Date>{{2000, 11, 18}, {2001, 10, 6}, {2002, 8, 24}}));
    // A query on a section 0 day lists the next one first.
    EXPECT_EQ(datesOf(layoutFor({2001, 4, 7}), 0, 1), (std::vector<Date>{{2002, 7, 13}}));
}

TEST(CriticalLayout, CellCountsOfTheDesignedChart)
{
    const CriticalLayout layout = layoutFor({2000, 1, 1});
    EXPECT_EQ(layout.columns, 8);
    EXPECT_EQ(layout.rows, 16);
    EXPECT_EQ(layout.cellsPerSpan, 19328);
    EXPECT_EQ(cellsIn(layout, 0), 41);
    EXPECT_EQ(cellsIn(layout, 1), 25);
    EXPECT_EQ(cellsIn(layout, 2), 62);
    // The triple dates stand 5 pixels into columns 2, 3, ... while they start within the width.
    const auto triples = datesOf(layout, -1, 100);
    EXPECT_EQ(triples.size(), 6u);  // x 145 ... 495
}

TEST(CriticalLayout, SmallChartsHaveFewOrNoRows)
{
    EXPECT_EQ(layoutFor({2000, 1, 1}, 528, 31).rows, 0);
    EXPECT_EQ(cellsIn(layoutFor({2000, 1, 1}, 528, 31), 0), 0);
    const CriticalLayout tiny = layoutFor({2000, 1, 1}, 69, 63);  // 1 column x 2 rows... and one cut column
    EXPECT_LE(tiny.columns * tiny.rows, 3 * 2);
    EXPECT_EQ(cellsIn(tiny, 1) + cellsIn(tiny, 2), 0);
    EXPECT_EQ(datesOf(tiny, -1, 10).size(), 1u);  // the first triple date is always there
    const CriticalLayout empty = layoutFor({2000, 1, 1}, 0, 0);
    EXPECT_EQ(empty.rows, 0);
    EXPECT_FALSE(criticalDayAt(empty, 0, 0));
}

TEST(CriticalLayout, QueriesBeforeTheBirthTruncateTowardZero)
{
    // Less than one step (462 days) before: the first date is birth + step.
    EXPECT_EQ(datesOf(layoutFor({1999, 6, 1}), 0, 1), (std::vector<Date>{{2001, 4, 7}}));
    // One to two steps before: the birth date itself.
    EXPECT_EQ(datesOf(layoutFor({1998, 6, 1}), 0, 1), (std::vector<Date>{{2000, 1, 1}}));
}

TEST(CriticalLayout, HitsPickTheDatesAndNothingElse)
{
    const CriticalLayout layout = layoutFor({2000, 1, 1});
    EXPECT_EQ(criticalDayAt(layout, 150, 5), (Date{2029, 2, 3}));
    EXPECT_EQ(criticalDayAt(layout, 215, 16), (Date{2058, 3, 9}));  // y 16 still belongs to the header band
    EXPECT_FALSE(criticalDayAt(layout, 144, 5));                    // just left of the first triple band
    EXPECT_FALSE(criticalDayAt(layout, 10, 5));                     // the title
    EXPECT_FALSE(criticalDayAt(layout, 10, 20));                    // section 0's label
    EXPECT_EQ(criticalDayAt(layout, 10, 35), (Date{2001, 4, 7}));
    EXPECT_EQ(criticalDayAt(layout, 69, 48), (Date{2002, 7, 13}));
    EXPECT_FALSE(criticalDayAt(layout, 600, 100));  // right of the last column
    EXPECT_FALSE(criticalDayAt(layout, 100, 300));  // below the grid
    // Section 1 begins at cell 41: its label in column 2, row 9, its first date below.
    EXPECT_FALSE(criticalDayAt(layout, 145, 16 + 9 * 16 + 3));
    EXPECT_EQ(criticalDayAt(layout, 145, 16 + 10 * 16 + 3), (Date{2002, 1, 29}));
}

TEST(CriticalDrawing, ScreenAndPaperColoursAndTheFrame)
{
    const CriticalInput input{528, 287, {2000, 1, 1}, {2000, 1, 1}};
    Calendar calendar;
    const CriticalLayout layout = layoutCriticalDays(input, calendar);
    for (bool printing : {false, true}) {
        RecordingCanvas canvas;
        CriticalDrawInput draw;
        draw.printing = printing;
        draw.scaleX = draw.scaleY = printing ? 6 : 1;
        drawCriticalDays(canvas, layout, input, draw);
        const auto title = canvas.findText(QStringLiteral("智力情绪体力三临界日"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->font.colour, printing ? clOlive : clYellow);
        EXPECT_EQ(title->topLeft, QPoint(5, 2) * draw.scaleX);
        const auto triple = canvas.findText(QStringLiteral("2029.02.03"));
        ASSERT_NE(triple, nullptr);
        EXPECT_EQ(triple->font.colour, printing ? clGreen : clLime);
        EXPECT_EQ(triple->topLeft, QPoint(145, 1) * draw.scaleX);
        EXPECT_EQ(canvas.findText(QStringLiteral("2001.04.07"))->font.colour, printing ? clTeal : clAqua);
        EXPECT_EQ(canvas.findText(QStringLiteral("2002.01.29"))->font.colour, printing ? clMaroon : clRed);
        EXPECT_EQ(canvas.findText(QStringLiteral("2000.11.18"))->font.colour, printing ? clGray : clSilver);
        EXPECT_EQ(canvas.polylines.front().pen.colour, clTeal);
        EXPECT_EQ(canvas.polylines.front().points.front(), QPoint(0, 16 * draw.scaleY));
        EXPECT_EQ(canvas.polylines.front().points.back(), QPoint(560 * draw.scaleX, 16 * draw.scaleY));
        EXPECT_EQ(canvas.polylines.back().pen.colour, clGray);
    }
}

// The fast drawing path must look like plain QPainter drawing of the same table.
TEST(CriticalDrawing, LooksTheSameThroughBothPaths)
{
    const CriticalInput input{528, 287, {1990, 3, 4}, {2024, 5, 6}};
    Calendar calendar;
    const CriticalLayout layout = layoutCriticalDays(input, calendar);
    const auto draw = [&](Canvas& canvas) { drawCriticalDays(canvas, layout, input, CriticalDrawInput{}); };
    const QSize size(input.width, input.height);
    EXPECT_LE(testing::unmatchedPixels(testing::drawnThrough(QImage::Format_RGB32, size, draw),
                                       testing::drawnThrough(QImage::Format_RGB888, size, draw)),
              testing::allowedUnmatched(size));
}

}  // namespace
}  // namespace orvanta

namespace orvanta {
namespace {

// The keyboard cursor, walked over the 528 x 287 table: it starts on the
// first triple date, steps within a row across, goes down into the grid,
// never lands on a section name, and stays put at every edge.
TEST(CriticalCursor, WalksTheDatesAndStopsAtTheEdges)
{
    const CriticalLayout layout = layoutFor({2000, 1, 1});
    const auto cell = [&](int index) { return layout.cells.at(size_t(index)); };
    const int first = firstCriticalDate(layout);
    ASSERT_EQ(cell(first).kind, CriticalCellKind::TripleDate);
    EXPECT_EQ(stepCriticalCursor(layout, first, 0, -1), first);
    EXPECT_EQ(stepCriticalCursor(layout, first, -1, 0), first);

    const int second = stepCriticalCursor(layout, first, 1, 0);
    EXPECT_EQ(cell(second).hit.top, cell(first).hit.top);
    EXPECT_EQ(cell(second).hit.left, cell(first).hit.right);

    int at = stepCriticalCursor(layout, first, 0, 1);
    EXPECT_EQ(cell(at).kind, CriticalCellKind::SectionDate);
    EXPECT_GT(cell(at).hit.top, cell(first).hit.top);
    for (int step = 0; step < 2 * layout.rows; ++step) {
        const int below = stepCriticalCursor(layout, at, 0, 1);
        if (below == at)
            break;
        EXPECT_NE(cell(below).kind, CriticalCellKind::SectionLabel);
        EXPECT_EQ(cell(below).hit.left, cell(at).hit.left) << "left its column";
        at = below;
    }
    EXPECT_EQ(stepCriticalCursor(layout, at, 0, 1), at) << "went past the bottom row";
    for (int step = 0; step < 2 * layout.columns; ++step)
        at = stepCriticalCursor(layout, at, 1, 0);
    EXPECT_EQ(stepCriticalCursor(layout, at, 1, 0), at);
    EXPECT_GT(cell(at).hit.right, 528 - CriticalLayout::kColumnWidth);
}

// What Enter takes: the date of a date cell, nothing of a name or a cell the
// table lacks (a cursor left over from a larger table).
TEST(CriticalCursor, OnlyDateCellsGiveADate)
{
    const CriticalLayout layout = layoutFor({2000, 1, 1});
    const int first = firstCriticalDate(layout);
    EXPECT_EQ(criticalDateOf(layout, first), layout.cells.at(size_t(first)).date);
    const auto label = std::find_if(layout.cells.begin(), layout.cells.end(), [](const CriticalCell& cell) {
        return cell.kind == CriticalCellKind::SectionLabel;
    });
    ASSERT_NE(label, layout.cells.end());
    EXPECT_FALSE(criticalDateOf(layout, int(label - layout.cells.begin())));
    EXPECT_FALSE(criticalDateOf(layout, int(layout.cells.size())));
    EXPECT_FALSE(criticalDateOf(layout, -1));
}

// Each date cell reads out as its kind and its date.
TEST(CriticalCursor, EachDateReadsWithItsKind)
{
    const CriticalLayout layout = layoutFor({2000, 1, 1});
    QStringList triples;
    for (const CriticalCell& cell : layout.cells)
        if (cell.kind == CriticalCellKind::TripleDate)
            triples << criticalCellText(cell);
    ASSERT_GE(triples.size(), 2);
    EXPECT_EQ(triples[0], QStringLiteral("智力情绪体力三临界日 2029.02.03"));
    EXPECT_EQ(triples[1], QStringLiteral("智力情绪体力三临界日 2058.03.09"));
    const QString sectionNames[3] = {QStringLiteral("智力,情绪 "), QStringLiteral("智力,体力 "),
                                     QStringLiteral("情绪,体力 ")};
    for (int section = 0; section < 3; ++section) {
        const std::vector<Date> first = datesOf(layout, section, 1);
        ASSERT_EQ(first.size(), 1u);
        const auto cell = std::find_if(layout.cells.begin(), layout.cells.end(), [&](const CriticalCell& c) {
            return c.kind == CriticalCellKind::SectionDate && c.section == section;
        });
        ASSERT_NE(cell, layout.cells.end());
        EXPECT_EQ(criticalCellText(*cell), sectionNames[section] + QString::asprintf("%04d.%02d.%02d", first[0].year,
                                                                                     first[0].month, first[0].day));
    }
}

// The table's names, drawn and read out, come through translation, and so
// do the marks between a name and its dates; the dates are numbers alone.
TEST(CriticalTexts, EveryNameComesThroughTranslation)
{
    const CriticalInput input{528, 287, {2000, 1, 1}, {2000, 1, 1}};
    Calendar calendar;
    const CriticalLayout layout = layoutCriticalDays(input, calendar);
    const QStringList sections = {QStringLiteral("智力,情绪"), QStringLiteral("智力,体力"),
                                  QStringLiteral("情绪,体力")};
    {
        RecordingCanvas canvas;
        drawCriticalDays(canvas, layout, input, {});
        for (const QString& section : sections)
            EXPECT_NE(canvas.findText(section), nullptr) << section.toStdString();
    }

    const testing::BracketTranslator translator("CriticalDays");
    RecordingCanvas canvas;
    drawCriticalDays(canvas, layout, input, {});
    for (const auto& t : canvas.texts)
        EXPECT_TRUE(testing::translatedThroughout(t.text)) << t.text.toStdString();
    EXPECT_NE(canvas.findText(QStringLiteral("[智力情绪体力三临界日]")), nullptr);
    for (const QString& section : sections)
        EXPECT_NE(canvas.findText(u'[' + section + u']'), nullptr) << section.toStdString();

    const auto triple = std::find_if(layout.cells.begin(), layout.cells.end(), [](const CriticalCell& cell) {
        return cell.kind == CriticalCellKind::TripleDate;
    });
    ASSERT_NE(triple, layout.cells.end());
    EXPECT_EQ(criticalCellText(*triple), QStringLiteral("[[智力情绪体力三临界日] 2029.02.03]"));
    for (const CriticalCell& cell : layout.cells)
        EXPECT_TRUE(testing::translatedThroughout(criticalCellText(cell))) << criticalCellText(cell).toStdString();
}

}  // namespace
}  // namespace orvanta

/*
 * Checks how canvas calls become drawing, at two levels: RecordingCanvas keeps the polylines and
 * texts it is handed, and PainterCanvas paints into a QImage whose pixels are then read. Lines are
 * held back and joined, so the tests watch what forces them out and that the drawing order
 * survives. Painting is mostly done in an inner block, which ends the canvas and then its painter
 * before the pixels are looked at.
 */
#include "platform/drawing/colour.h"
#include "platform/drawing/painter_canvas.h"
#include "support/recording_canvas.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

namespace orvanta {
namespace {

using testing::RecordingCanvas;

TEST(Canvas, BatchesConsecutiveLinesWithOnePenIntoAPolyline)
{
    RecordingCanvas canvas;
    canvas.setPenColour(clRed);
    canvas.MoveTo(0, 10);
    canvas.LineTo(1, 11);
    canvas.LineTo(2, 12);
    canvas.setPenColour(clBlue);  // a new pen starts a new polyline from the pen position
    // No MoveTo comes before this, so the line starts where the red one ended, at 2,12.
    canvas.LineTo(3, 13);
    canvas.MoveTo(5, 5);
    canvas.LineTo(6, 6);
    // The last polyline is still held back at this point and would be missing from the record.
    canvas.flush();

    // Ends the test on a wrong count, since the lines below index the list.
    ASSERT_EQ(canvas.polylines.size(), 3u);
    EXPECT_EQ(canvas.polylines[0].points, (QVector<QPoint>{{0, 10}, {1, 11}, {2, 12}}));
    EXPECT_EQ(canvas.polylines[0].pen.colour, clRed);
    EXPECT_EQ(canvas.polylines[1].points, (QVector<QPoint>{{2, 12}, {3, 13}}));
    EXPECT_EQ(canvas.polylines[1].pen.colour, clBlue);
    EXPECT_EQ(canvas.polylines[2].points, (QVector<QPoint>{{5, 5}, {6, 6}}));
}

TEST(Canvas, TextComesAfterTheLinesDrawnBeforeIt)
{
    RecordingCanvas canvas;
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 0);
    canvas.TextOut(3, 4, QStringLiteral("月"));
    // There was no flush() here: the text itself has to push out the waiting line.
    EXPECT_EQ(canvas.polylines.size(), 1u);
    ASSERT_EQ(canvas.texts.size(), 1u);
    // Writing text leaves the pen where the line ended.
    EXPECT_EQ(canvas.penPosition(), QPoint(10, 0));
}

TEST(PainterCanvas, DrawsVclColoursOpaqueTextAndRectangles)
{
    QImage image(60, 40, QImage::Format_RGB32);
    // A black ground makes a pixel that was not painted easy to tell from one that was.
    image.fill(Qt::black);
    {
        // The canvas is declared after the painter and so is destroyed before it, while it can
        // still draw what it holds.
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        // Red is the lowest byte, so 0xC0 there is QColor(192, 0, 0).
        canvas.setPenColour(0x0000C0);  // dark red as a $00BBGGRR value
        canvas.MoveTo(0, 2);
        canvas.LineTo(59, 2);
        canvas.setBrushColour(clWhite);
        canvas.setPenColour(clGray);
        // The right and bottom edges are not part of the rectangle: the border is in columns 10
        // and 19, and column 20 stays black.
        canvas.Rectangle(10, 10, 20, 20);
        canvas.setBrushColour(clBlue);
        canvas.setFontName(QStringLiteral("MS Serif"));
        canvas.setFontColour(clYellow);
        canvas.TextOut(30, 20, QStringLiteral("日"));
    }
    EXPECT_EQ(image.pixelColor(30, 2), QColor(192, 0, 0));
    EXPECT_EQ(image.pixelColor(10, 15), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(19, 15), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(20, 15), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(30, 20), QColor(0, 0, 255));  // the text cell is filled with the brush
}

QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

TEST(PainterCanvas, KeepsTheDrawingOrderOfLinesAndOpaqueText)
{
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    TextCache cache;
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter, &cache);
        canvas.setBrushColour(clBlack);
        canvas.setFontColour(clWhite);
        canvas.setPenColour(clRed);
        canvas.MoveTo(10, 0);
        canvas.LineTo(10, 39);
        // The cell starts at 8,5 and so takes in column 10 from row 5 on; above it the red line
        // remains visible.
        canvas.TextOut(8, 5, QStringLiteral("日"));  // drawn after the line: its cell covers it
        canvas.setPenColour(clGreen);
        canvas.MoveTo(12, 0);
        canvas.LineTo(12, 39);  // drawn after the text: over it
        canvas.setPenColour(clBlue);
        canvas.MoveTo(60, 0);
        canvas.LineTo(60, 39);
    }
    EXPECT_EQ(at(image, 10, 1), QColor(255, 0, 0));
    EXPECT_NE(at(image, 10, 6), QColor(255, 0, 0));  // under the text cell
    EXPECT_EQ(at(image, 12, 6), QColor(0, 128, 0));
    EXPECT_EQ(at(image, 60, 20), QColor(0, 0, 255));
}

TEST(PainterCanvas, NumbersFromCachedCellsLookLikeLaidOutText)
{
    // Draws the same two numbers with or without a cache; a null cache makes the canvas lay the
    // text out itself.
    auto render = [](TextCache* cache) {
        QImage image(120, 30, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        PainterCanvas canvas(painter, cache);
        canvas.setFontName(QStringLiteral("MS Serif"));
        canvas.setFontBold(true);
        canvas.setBrushColour(clBlack);
        canvas.setFontColour(clRed);
        canvas.TextOut(3, 4, QStringLiteral("2029.02.03"));
        canvas.setFontColour(clYellow);
        canvas.TextOut(70, 4, QStringLiteral("17"));
        return image;
    };
    TextCache cache;
    const QImage cached = render(&cache);
    // The whole images are compared, so a digit shifted by one pixel would already fail.
    EXPECT_EQ(cached, render(nullptr));
    EXPECT_EQ(render(&cache), cached);  // and again from the filled cache
}

TEST(PainterCanvas, DrawsSlantedAndDottedLinesWithinTheClip)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        // Set before the translation, so it is in image coordinates and leaves columns 0 to 19.
        painter.setClipRect(QRect(0, 0, 20, 40));
        // Moves everything drawn one column to the right: the canvas point 10,10 is found at 11,10
        // below.
        painter.translate(1, 0);
        PainterCanvas canvas(painter);
        canvas.setPenColour(clWhite);
        canvas.MoveTo(0, 0);
        canvas.LineTo(30, 30);
        canvas.setPenStyle(PenStyle::Dot);
        canvas.MoveTo(0, 35);
        canvas.LineTo(9, 35);
    }
    EXPECT_EQ(at(image, 1, 0), QColor(255, 255, 255));
    EXPECT_EQ(at(image, 11, 10), QColor(255, 255, 255));
    EXPECT_EQ(at(image, 19, 18), QColor(255, 255, 255));  // the clip was set before the translation
    // The next point of the slanted line, cut off by the clip.
    EXPECT_EQ(at(image, 20, 19), QColor(0, 0, 0));
    int dots = 0;
    // Counts over the full row, so a dot outside the line would be noticed too.
    for (int x = 0; x < 40; ++x)
        dots += at(image, x, 35) == QColor(255, 255, 255) ? 1 : 0;
    EXPECT_EQ(dots, 4);  // one pixel in three of the ten
}

TEST(PainterCanvas, WideAxisSegmentsAreFilledFlat)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        // Five pixels centred on row 10 are rows 8 to 12, which the checks on rows 8, 12 and 13
        // confirm.
        canvas.setPenWidth(5);
        canvas.setPenColour(clRed);
        canvas.MoveTo(0, 10);
        canvas.LineTo(10, 10);
        canvas.setPenColour(clAqua);
        // Goes on from 10,10 in the new colour, as an axis made of coloured pieces does.
        canvas.LineTo(20, 10);
    }
    EXPECT_EQ(at(image, 5, 8), QColor(255, 0, 0));
    EXPECT_EQ(at(image, 5, 12), QColor(255, 0, 0));
    EXPECT_EQ(at(image, 5, 13), QColor(0, 0, 0));
    EXPECT_EQ(at(image, 15, 10), QColor(0, 255, 255));
}

// On a screen of double density a canvas pixel is a block of 2 x 2 device
// pixels. Vertical lines are held back and written row by row; they still
// cover both device rows of their last canvas pixel, whichever way they run.
TEST(PainterCanvas, AtDoubleDensityVerticalLinesAreTheOrdinaryOnesInBlocksOfFour)
{
    struct Line {
        int x;
        int from;
        int to;
        TColor colour;
    };
    // One line down, one up, one that starts and ends on the same pixel, and one over the full
    // height of the image.
    const Line lines[] = {{3, 1, 20, clRed}, {9, 28, 4, clWhite}, {15, 6, 6, clAqua}, {21, 0, 29, clYellow}};
    const auto drawn = [&](int ratio) {
        QImage image(QSize(30, 30) * ratio, QImage::Format_RGB32);
        // With the ratio set, the canvas keeps its 30 x 30 coordinates while the image has 60 x 60
        // device pixels.
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            PainterCanvas canvas(painter);
            for (const Line& line : lines) {
                canvas.setPenColour(line.colour);
                canvas.MoveTo(line.x, line.from);
                canvas.LineTo(line.x, line.to);
            }
        }
        return image;
    };
    const QImage one = drawn(1);
    const QImage two = drawn(2);
    for (const Line& line : lines) {
        // The second device row of the lowest canvas pixel: for the line from 28 to 4 it is 2 * 28
        // + 1 = 57.
        const int last = 2 * std::max(line.from, line.to) + 1;
        EXPECT_EQ(two.pixelColor(2 * line.x + 1, last).name().toStdString(), toQColor(line.colour).name().toStdString())
            << "line at " << line.x;
    }
    // The fast transformation repeats pixels without blending, so each becomes an exact block of
    // four to compare with.
    const QImage blownUp = one.scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Covers the ground as well as the lines, so a pixel painted beside a line fails too.
    for (int y = 0; y < two.height(); ++y)
        for (int x = 0; x < two.width(); ++x)
            ASSERT_EQ(two.pixelColor(x, y).name().toStdString(), blownUp.pixelColor(x, y).name().toStdString())
                << "device pixel " << x << ", " << y;
}

}  // namespace
}  // namespace orvanta

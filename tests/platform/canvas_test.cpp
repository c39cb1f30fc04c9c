#include "platform/canvas.h"
#include "support/recording_canvas.h"

#include <QImage>
#include <QPainter>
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
    canvas.LineTo(3, 13);
    canvas.MoveTo(5, 5);
    canvas.LineTo(6, 6);
    canvas.flush();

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
    EXPECT_EQ(canvas.polylines.size(), 1u);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.penPosition(), QPoint(10, 0));
}

TEST(PainterCanvas, DrawsVclColoursOpaqueTextAndRectangles)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        canvas.setPenColour(0x0000C0);  // dark red as a $00BBGGRR value
        canvas.MoveTo(0, 2);
        canvas.LineTo(59, 2);
        canvas.setBrushColour(clWhite);
        canvas.setPenColour(clGray);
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

} // namespace
} // namespace orvanta

/*
 * Builds status bars without showing them and checks where panels lie, who paints them and when a
 * text counts as hidden. Panels are addressed by index, in the order they were added. Painting
 * goes to an image, so that the pixels drawn by a handler can be read back.
 */
#include "platform/drawing/canvas.h"
#include "platform/widgets/status_bar.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace orvanta {
namespace {

TEST(StatusBar, LaysPanelsOutAtTheirWidthsAndTheLastOneToTheEdge)
{
    StatusBar bar;
    bar.resize(632, 22);
    for (int width : {52, 132, 100})
        bar.addPanel({width, QString(), false});
    // Each panel starts where the one before it ends: 1 + 52 = 53, 53 + 132 = 185. The last would
    // end near 285 by its own width, but runs on towards 632.
    EXPECT_EQ(bar.panelRect(0).left(), 1);
    EXPECT_EQ(bar.panelRect(1).left(), 53);
    EXPECT_EQ(bar.panelRect(2).left(), 185);
    EXPECT_GT(bar.panelRect(2).right(), 600);
}

TEST(StatusBar, OwnerDrawnPanelsArePaintedByTheHandler)
{
    StatusBar bar;
    bar.resize(300, 22);
    bar.addPanel({52, QStringLiteral("查询日期"), false});
    bar.addPanel({100, QString(), true});
    bar.addPanel({50, QString(), true});
    std::vector<int> drawn;
    QObject::connect(&bar, &StatusBar::drawingPanel, [&](int index, Canvas& canvas, const QRect& rect) {
        drawn.push_back(index);
        canvas.setPenColour(clRed);
        canvas.MoveTo(rect.left(), rect.center().y());
        canvas.LineTo(rect.right(), rect.center().y());
    });
    QImage image(300, 22, QImage::Format_RGB32);
    QPainter painter(&image);
    bar.paintPanels(painter);
    painter.end();
    // Panel 0 is a text panel, so the handler is not called for it.
    EXPECT_EQ(drawn, (std::vector<int>{1, 2}));
    EXPECT_EQ(image.pixelColor(bar.panelRect(1).center()), QColor(255, 0, 0));
}

TEST(StatusBar, DeletesPanelsByIndex)
{
    StatusBar bar;
    for (int i = 0; i < 6; ++i)
        bar.addPanel({50 + i, QString(), false});
    // The panels behind a deleted one move up, so index 1 meets the widths 51, 52, 53 and 54 in
    // turn; 50 and 55 stay.
    for (int i = 0; i < 4; ++i)
        bar.deletePanel(1);
    ASSERT_EQ(bar.panelCount(), 2);
    EXPECT_EQ(bar.panel(0).width, 50);
    EXPECT_EQ(bar.panel(1).width, 55);
    // An index past the end changes nothing.
    bar.deletePanel(7);
    EXPECT_EQ(bar.panelCount(), 2);
}

TEST(StatusBar, AHintShowsTheWholeTextOnlyOfATextPanelItCannotHold)
{
    StatusBar bar;
    bar.resize(300, 22);
    bar.addPanel({52, QStringLiteral("提示"), false});
    bar.addPanel({50, QString(), false});
    // Panel 1 is the last and stretches far beyond its 50 pixels, so the tip has to be too long
    // for the rest of the bar.
    const QString tip = QStringLiteral("今天是你状态最最好的一天。宜：学习，读书，写作，忌：吵架，赌博，酗酒，");
    bar.setPanelText(1, tip);
    EXPECT_EQ(bar.panelAt(bar.panelRect(1).center()), 1);
    EXPECT_EQ(bar.hiddenText(1), tip);
    EXPECT_EQ(bar.hiddenText(0), QString());  // fits its panel
    bar.setPanelText(1, QStringLiteral("短"));
    EXPECT_EQ(bar.hiddenText(1), QString());
    bar.setPanelOwnerDraw(1, true);
    bar.setPanelText(1, tip);
    EXPECT_EQ(bar.hiddenText(1), QString());  // owner-drawn panels say themselves what they show
}

}  // namespace
}  // namespace orvanta

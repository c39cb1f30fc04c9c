/*
 * Checks how one day's cycle percents become rounded tip figures, captions and the coloured text
 * of a status panel. Percents are set by hand or read from CycleTables, and the expected texts and
 * pixel offsets are literals. The drawing tests go through piecesOf, which lets drawStatusPanel
 * paint on a RecordingCanvas and hands back what was painted. The panel receives finished text and
 * splits it again, so a change of format can move its cuts too.
 */
#include "model/cycle_tables.h"
#include "platform/text/gbk.h"
#include "report/day_report.h"
#include "support/bracket_translator.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

using testing::BracketTranslator;
using testing::RecordingCanvas;
using testing::translatedThroughout;

TEST(DayReport, TipValuesRoundTensOfPercentHalvesToEven)
{
    DayPercents d;
    d.intellect = 94.5;
    d.physical = 45.8;
    d.emotion = -9.5;
    d.relative = 25.0;
    d.absolute = 35.0;
    // Each percent is divided by ten, then rounded: 94.5 becomes 9.45 and then 9, -9.5 becomes
    // -0.95 and then -1. The composites sit exactly on a half, where 2.5 goes down to 2 and 3.5 up
    // to 4; rounding halves up would give 3 for the first.
    const TipValues t = tipValuesOf(d);
    EXPECT_EQ(t.intellect, 9);
    EXPECT_EQ(t.physical, 5);
    EXPECT_EQ(t.emotion, -1);
    EXPECT_EQ(t.relative, 2);
    EXPECT_EQ(t.absolute, 4);
}

TEST(DayReport, PercentsOfADayAndItsComposites)
{
    const CycleTables tables(14);
    const DayPercents d = dayPercentsAt(tables, -1);
    EXPECT_DOUBLE_EQ(d.intellect, -18.9);
    EXPECT_DOUBLE_EQ(d.emotion, -22.3);
    EXPECT_DOUBLE_EQ(d.physical, -27.0);
    // The relative composite is the signed mean, -68.2 / 3 or about -22.73; the absolute one
    // averages the magnitudes and comes out positive. The tolerance allows for rounding in the sum
    // and division.
    EXPECT_NEAR(d.relative, -(18.9 + 22.3 + 27.0) / 3, 1e-9);
    EXPECT_NEAR(d.absolute, (18.9 + 22.3 + 27.0) / 3, 1e-9);
    EXPECT_EQ(d.composite(true), d.relative);
}

TEST(DayReport, TextsInTheirFormats)
{
    // The number fills at least four characters, so 9.5 gets a leading space and -9.5 none, while
    // 100.0 runs over to five.
    EXPECT_EQ(valueText(StatusPanel::Intellect, 100.0), QStringLiteral("智力(红)100.0％"));
    EXPECT_EQ(valueText(StatusPanel::Emotion, 9.5), QStringLiteral("情绪(绿) 9.5％"));
    EXPECT_EQ(valueText(StatusPanel::Physical, -9.5), QStringLiteral("体力(蓝)-9.5％"));
    EXPECT_EQ(valueText(StatusPanel::Composite, 0.0), QStringLiteral("综合(白) 0.0％"));
    EXPECT_EQ(dateWeekdayText({2024, 5, 6}, 2), QStringLiteral("2024年05月06日 星期一"));
    EXPECT_EQ(dateText({0, 1, 1}), QStringLiteral("0000年01月01日"));
    // The minus sign comes on top of the four year digits, so a negative year makes the text one
    // character longer.
    EXPECT_EQ(dateText({-1, 12, 31}), QStringLiteral("-0001年12月31日"));
    EXPECT_EQ(weekdayAloneText(kSunday), QStringLiteral("   星 期 日"));
    EXPECT_EQ(weekdayColourOf(weekdayOf(0)), TColor(192));
    EXPECT_EQ(weekdayColourOf(weekdayOf(1)), clRed);
    EXPECT_EQ(weekdayColourOf(weekdayOf(2)), clBlack);
}

// Every weekday remainder by its name, Saturday first.
TEST(DayReport, NamesEveryWeekday)
{
    const char* names[7] = {"六", "日", "一", "二", "三", "四", "五"};
    for (int weekday = 0; weekday < 7; ++weekday) {
        EXPECT_EQ(weekdayAloneText(weekday), QStringLiteral("   星 期 ") + QString::fromUtf8(names[weekday]))
            << weekday;
        // The date stays the same while the weekday changes: the name comes from the argument and
        // is not worked out from the date.
        EXPECT_EQ(dateWeekdayText({2024, 5, 6}, weekday),
                  QStringLiteral("2024年05月06日 星期") + QString::fromUtf8(names[weekday]))
            << weekday;
    }
}

TEST(DayReport, EveryTextComesThroughTranslation)
{
    const BracketTranslator translator("Report");
    EXPECT_EQ(dateText({2024, 5, 6}), QStringLiteral("[2024年05月06日]"));
    // The brackets nest because the date and the weekday name are translated first and then put
    // into a pattern that is translated itself.
    EXPECT_EQ(dateWeekdayText({2024, 5, 6}, 2), QStringLiteral("[[2024年05月06日] 星期[一]]"));
    EXPECT_EQ(weekdayAloneText(kSunday), QStringLiteral("[   星 期 [日]]"));
    EXPECT_EQ(valueText(StatusPanel::Emotion, 9.5), QStringLiteral("[情绪(绿) 9.5％]"));
    for (int weekday = 0; weekday < 7; ++weekday) {
        EXPECT_TRUE(translatedThroughout(dateWeekdayText({1990, 2, 3}, weekday))) << weekday;
        EXPECT_TRUE(translatedThroughout(weekdayAloneText(weekday))) << weekday;
    }
    for (const auto& [panel, text] : valuePanelTexts({-9.5, 100.0, 0.0, 12.5, 30.0}, true))
        EXPECT_TRUE(translatedThroughout(text)) << text.toStdString();
}

struct Piece {
    QString text;
    int x;
    TColor colour;
};

std::vector<Piece> piecesOf(StatusPanel panel, const QString& text, TColor weekdayColour)
{
    RecordingCanvas canvas;
    // The panel stands away from the origin, so drawing that ignored its left or top edge would
    // show up in the offsets.
    drawStatusPanel(canvas, QRect(100, 3, 132, 18), panel, text, weekdayColour);
    std::vector<Piece> pieces;
    for (const auto& t : canvas.texts) {
        EXPECT_EQ(t.topLeft.y(), 5);
        pieces.push_back({t.text, t.topLeft.x() - 100, t.font.colour});
    }
    return pieces;
}

TEST(StatusPanel, DatePanelIsBlackWithAColouredWeekday)
{
    const auto pieces = piecesOf(StatusPanel::Date, QStringLiteral("2024年05月04日 星期六"), 192);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, QStringLiteral("2024年05月04日"));
    EXPECT_EQ(pieces[0].x, 1);
    EXPECT_EQ(pieces[0].colour, clBlack);
    EXPECT_EQ(pieces[1].text, QStringLiteral(" 星期六"));
    // The date takes 14 bytes in GBK, at 6 pixels each 84, and the text starts 1 pixel in: 1 + 84
    // = 85.
    EXPECT_EQ(pieces[1].x, 85);
    EXPECT_EQ(pieces[1].colour, TColor(192));
}

TEST(StatusPanel, WeekdayAloneIsColouredThroughout)
{
    const auto pieces = piecesOf(StatusPanel::Date, QStringLiteral("   星 期 日"), clRed);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].colour, clRed);
    EXPECT_EQ(pieces[0].text, QStringLiteral("   星 期 日"));
    // A date without a weekday stays black even though a red weekday colour is passed in.
    const auto date = piecesOf(StatusPanel::Heading, QStringLiteral("1990年02月03日"), clRed);
    ASSERT_EQ(date.size(), 1u);
    EXPECT_EQ(date[0].colour, clBlack);
}

TEST(StatusPanel, ValuePanelColoursTheCycleName)
{
    const std::pair<StatusPanel, TColor> panels[4] = {{StatusPanel::Intellect, clRed},
                                                      {StatusPanel::Emotion, clGreen},
                                                      {StatusPanel::Physical, clBlue},
                                                      {StatusPanel::Composite, clBlack}};
    for (auto [panel, colour] : panels) {
        const auto pieces = piecesOf(panel, valueText(panel, 9.5), clBlack);
        ASSERT_EQ(pieces.size(), 3u);
        EXPECT_EQ(pieces[0].x, 1);
        EXPECT_EQ(pieces[0].colour, clBlack);
        EXPECT_EQ(pieces[1].x, 25);
        EXPECT_EQ(pieces[1].colour, colour);
        // The padding space belongs to the number's piece, so the piece starts at the same x for
        // short and long numbers.
        EXPECT_EQ(pieces[2].text, QStringLiteral(" 9.5％"));
        EXPECT_EQ(pieces[2].x, 51);
    }
    EXPECT_EQ(piecesOf(StatusPanel::Intellect, QString(), clBlack).size(), 0u);
}

TEST(StatusPanel, CutsNeverSplitACharacter)
{
    const QByteArray gbk = toGbk(QStringLiteral("10000年01月01日 星期六"));
    // The five-digit year pushes the last character of the date onto bytes 14 and 15, counted from
    // 1. A cut that ends on its first byte takes the character whole.
    EXPECT_EQ(gbkPiece(gbk, 1, 14), QStringLiteral("10000年01月01日"));
    // This cut starts on the second byte of that same character and leaves it out, so it is not
    // shown twice. The end at 24 lies past the 22 bytes there are and is harmless.
    EXPECT_EQ(gbkPiece(gbk, 15, 24), QStringLiteral(" 星期六"));
    EXPECT_EQ(gbkPiece(gbk, 40, 50), QString());
}

}  // namespace
}  // namespace orvanta

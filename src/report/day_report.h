#pragma once

#include "model/calendar.h"
#include "model/colour.h"
#include "report/daily_tip.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <array>
#include <utility>

namespace orvanta {

class Canvas;
class CycleTables;

// The panels of a status bar. StatusBarB always has all six; StatusBarA has
// them in the two-person layout, and in the one-person layout only its
// heading and, second, the daily tip.
enum class StatusPanel { Heading = 0, Date = 1, Intellect = 2, Emotion = 3, Physical = 4, Composite = 5 };
inline constexpr StatusPanel kTipPanel = StatusPanel::Date;

inline int panelIndex(StatusPanel panel)
{
    return static_cast<int>(panel);
}

// One person's values on one day, in percent.
struct DayPercents {
    double intellect = 0;
    double emotion = 0;
    double physical = 0;
    double relative = 0;  // mean of the signed values
    double absolute = 0;  // mean of the magnitudes

    double composite(bool relativeComposite) const { return relativeComposite ? relative : absolute; }
};

DayPercents dayPercentsAt(const CycleTables& tables, int32_t age);
// The whole tens of percent the daily tip works in, halves to even.
TipValues tipValuesOf(const DayPercents& percents);

TColor weekdayColourOf(int weekday);

// The status bar texts.
QString dateText(const Date& date);                      // 2024年05月06日
QString dateWeekdayText(const Date& date, int weekday);  // 2024年05月06日 星期一
QString weekdayAloneText(int weekday);                   //    星 期 一
// The text of a value panel: intellect, emotion, physical or composite.
QString valueText(StatusPanel panel, double percent);
// The four value panels of one day with their texts, intellect first.
std::array<std::pair<StatusPanel, QString>, 4> valuePanelTexts(const DayPercents& percents, bool relativeComposite);

// Paints an owner-drawn status panel: the date panels (heading and date) and
// the value panels in their coloured pieces, cut at GBK byte positions.
void drawStatusPanel(Canvas& canvas, const QRect& rect, StatusPanel panel, const QString& text, TColor weekdayColour);

// Bytes first..last (1-based) of a GBK text as text. A character belongs to
// the piece its first byte falls in, so no character is ever split.
QString gbkPiece(const QByteArray& gbk, int first, int last);

}  // namespace orvanta

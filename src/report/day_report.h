#pragma once

#include "model/calendar.h"
#include "platform/colour.h"
#include "report/daily_tip.h"

#include <QByteArray>
#include <QRect>
#include <QString>

namespace orvanta {

class Canvas;
class CycleTables;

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
QString dateText(const Date& date);                     // 2024年05月06日
QString dateWeekdayText(const Date& date, int weekday);  // 2024年05月06日 星期一
QString weekdayAloneText(int weekday);                   //    星 期 一
// Panels 2..5: intellect, emotion, physical, composite.
QString valueText(int panel, double percent);

// Paints an owner-drawn status panel: the date panels (0 and 1) and the value
// panels (2 and up) in their coloured pieces, cut at GBK byte positions.
void drawStatusPanel(Canvas& canvas, const QRect& rect, int panel, const QString& text, TColor weekdayColour);

// Bytes first..last (1-based) of a GBK text as text. A character belongs to
// the piece its first byte falls in, so no character is ever split.
QString gbkPiece(const QByteArray& gbk, int first, int last);

} // namespace orvanta

#include "report/day_report.h"

#include "model/cycle_tables.h"
#include "platform/drawing/canvas.h"
#include "platform/text/gbk.h"

#include <cmath>

namespace orvanta {

namespace {

int tensOf(double percent)
{
    return static_cast<int>(std::nearbyint(percent / 10.0));
}

bool isLeadByte(char c)
{
    return static_cast<unsigned char>(c) >= 0x81;
}

}  // namespace

DayPercents dayPercentsAt(const CycleTables& tables, int32_t age)
{
    const DayValues v = valuesAtAge(tables, age);
    DayPercents d;
    d.intellect = v.intellect / 10.0;
    d.emotion = v.emotion / 10.0;
    d.physical = v.physical / 10.0;
    d.absolute = compositeSum(d.intellect, d.emotion, d.physical, false) / 3;
    d.relative = compositeSum(d.intellect, d.emotion, d.physical, true) / 3;
    return d;
}

TipValues tipValuesOf(const DayPercents& d)
{
    return {tensOf(d.intellect), tensOf(d.physical), tensOf(d.emotion), tensOf(d.relative), tensOf(d.absolute)};
}

TColor weekdayColourOf(int weekday)
{
    return weekday == kSaturday ? kDarkRed : weekday == kSunday ? clRed : clBlack;
}

QString dateText(const Date& date)
{
    return QString::asprintf("%4.4d年%2.2d月%2.2d日", date.year, date.month, date.day);
}

QString dateWeekdayText(const Date& date, int weekday)
{
    return dateText(date) + QStringLiteral(" 星期") + QString::fromUtf8(weekdayName(weekday));
}

QString weekdayAloneText(int weekday)
{
    return QStringLiteral("   星 期 ") + QString::fromUtf8(weekdayName(weekday));
}

namespace {

const char* valueFormat(StatusPanel panel)
{
    switch (panel) {
    case StatusPanel::Intellect: return "智力(红)%4.1f％";
    case StatusPanel::Emotion: return "情绪(绿)%4.1f％";
    case StatusPanel::Physical: return "体力(蓝)%4.1f％";
    case StatusPanel::Composite: return "综合(白)%4.1f％";
    case StatusPanel::Heading:
    case StatusPanel::Date: break;
    }
    return nullptr;
}

TColor valueNameColour(StatusPanel panel)
{
    switch (panel) {
    case StatusPanel::Intellect: return clRed;
    case StatusPanel::Emotion: return clGreen;
    case StatusPanel::Physical: return clBlue;
    default: return clBlack;
    }
}

}  // namespace

QString valueText(StatusPanel panel, double percent)
{
    const char* format = valueFormat(panel);
    return format ? QString::asprintf(format, percent) : QString();
}

std::array<std::pair<StatusPanel, QString>, 4> valuePanelTexts(const DayPercents& percents, bool relativeComposite)
{
    const auto text = [](StatusPanel panel, double percent) { return std::pair{panel, valueText(panel, percent)}; };
    return {text(StatusPanel::Intellect, percents.intellect), text(StatusPanel::Emotion, percents.emotion),
            text(StatusPanel::Physical, percents.physical),
            text(StatusPanel::Composite, percents.composite(relativeComposite))};
}

QString gbkPiece(const QByteArray& gbk, int first, int last)
{
    QByteArray piece;
    for (int i = 0; i < gbk.size();) {
        const int width = isLeadByte(gbk[i]) && i + 1 < gbk.size() ? 2 : 1;
        const int position = i + 1;
        if (position >= first && position <= last)
            piece.append(gbk.constData() + i, width);
        i += width;
    }
    return fromGbk(piece);
}

void drawStatusPanel(Canvas& canvas, const QRect& rect, StatusPanel panel, const QString& text, TColor weekdayColour)
{
    const QByteArray gbk = toGbk(text);
    const int x = rect.left();
    const int y = rect.top() + 2;
    auto piece = [&](TColor colour, int first, int last, int offset) {
        const QString part = gbkPiece(gbk, first, last);
        if (part.isEmpty())
            return;
        canvas.setFontColour(colour);
        canvas.TextOut(x + offset, y, part);
    };
    if (panel == StatusPanel::Heading || panel == StatusPanel::Date) {
        const bool weekdayOnly = !gbk.isEmpty() && gbk[0] == ' ';
        piece(weekdayOnly ? weekdayColour : clBlack, 1, 14, 1);
        piece(weekdayColour, 15, 24, 85);
        return;
    }
    piece(clBlack, 1, 4, 1);
    piece(valueNameColour(panel), 5, 8, 25);
    piece(clBlack, 9, 18, 51);
}

}  // namespace orvanta

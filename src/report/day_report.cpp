/*
 * Turns a person's age in days into percent values, and those into the texts and coloured pieces
 * of the status panels. dayPercentsAt supplies the numbers, which tipValuesOf rounds for the daily
 * tip and valuePanelTexts formats. drawStatusPanel knows only the finished text: it converts it to
 * GBK and cuts it at fixed byte positions. The wording and the cuts therefore depend on each
 * other, and a format changed here or in a translation can shift the colours.
 */
#include "report/day_report.h"

#include "model/cycle_tables.h"
#include "platform/drawing/canvas.h"
#include "platform/text/gbk.h"

#include <QCoreApplication>
#include <cmath>

namespace orvanta {

namespace {

int tensOf(double percent)
{
    // In the default rounding mode nearbyint takes halves to the even neighbour: 25% gives 2, 35%
    // gives 4.
    return static_cast<int>(std::nearbyint(percent / 10.0));
}

bool isLeadByte(char c)
{
    // The cast matters where char is signed, since bytes from 0x80 up would compare as negative.
    // Ask this only at the start of a character, because a second byte can lie in the same range.
    return static_cast<unsigned char>(c) >= 0x81;
}

// The one-character weekday names, Monday first.
constexpr const char* kWeekdayNames[7] = {
    //: Monday, as in 星期一.
    QT_TRANSLATE_NOOP("Report", "一"),
    //: Tuesday, as in 星期二.
    QT_TRANSLATE_NOOP("Report", "二"),
    //: Wednesday, as in 星期三.
    QT_TRANSLATE_NOOP("Report", "三"),
    //: Thursday, as in 星期四.
    QT_TRANSLATE_NOOP("Report", "四"),
    //: Friday, as in 星期五.
    QT_TRANSLATE_NOOP("Report", "五"),
    //: Saturday, as in 星期六.
    QT_TRANSLATE_NOOP("Report", "六"),
    //: Sunday, as in 星期日.
    QT_TRANSLATE_NOOP("Report", "日"),
};

QString weekdayName(int weekday)
{
    return QCoreApplication::translate("Report", kWeekdayNames[mondayFirst(weekday)]);
}

}  // namespace

DayPercents dayPercentsAt(const CycleTables& tables, int32_t age)
{
    const DayValues v = valuesAtAge(tables, age);
    // The tables hold tenths of a percent. With 100, -50 and 10 percent the absolute mean is 160 /
    // 3, about 53.3, and the relative one 60 / 3 = 20.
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
    // The order is that of TipValues, physical before emotion, unlike DayPercents.
    return {tensOf(d.intellect), tensOf(d.physical), tensOf(d.emotion), tensOf(d.relative), tensOf(d.absolute)};
}

TColor weekdayColourOf(int weekday)
{
    return weekday == kSaturday ? kDarkRed : weekday == kSunday ? clRed : clBlack;
}

QString dateText(const Date& date)
{
    const QByteArray format = QCoreApplication::translate("Report", "%4.4d年%2.2d月%2.2d日").toUtf8();
    return QString::asprintf(format.constData(), date.year, date.month, date.day);
}

// In GBK the untranslated date fills bytes 1 to 14, the space is byte 15 and the weekday follows,
// which is where drawStatusPanel changes colour.
QString dateWeekdayText(const Date& date, int weekday)
{
    //: A date, then the weekday's name: 2024年05月06日 星期一.
    return QCoreApplication::translate("Report", "%1 星期%2").arg(dateText(date), weekdayName(weekday));
}

// The leading space is the mark by which drawStatusPanel recognises a text without a date.
QString weekdayAloneText(int weekday)
{
    //: The weekday's name alone, spread out to a date's width.
    return QCoreApplication::translate("Report", "   星 期 %1").arg(weekdayName(weekday));
}

namespace {

// The name takes GBK bytes 1 to 4, the bracketed colour word 5 to 8 and the number starts at 9.
// The full-width percent sign is no printf conversion, so it is not doubled. Heading and Date give
// null, which valueText turns into an empty text.
const char* valueFormat(StatusPanel panel)
{
    switch (panel) {
    case StatusPanel::Intellect: return QT_TRANSLATE_NOOP("Report", "智力(红)%4.1f％");
    case StatusPanel::Emotion: return QT_TRANSLATE_NOOP("Report", "情绪(绿)%4.1f％");
    case StatusPanel::Physical: return QT_TRANSLATE_NOOP("Report", "体力(蓝)%4.1f％");
    case StatusPanel::Composite: return QT_TRANSLATE_NOOP("Report", "综合(白)%4.1f％");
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
    if (!format)
        return {};
    return QString::asprintf(QCoreApplication::translate("Report", format).toUtf8().constData(), percent);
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
        // A lead byte at the very end counts as one byte, so append never reads past the array.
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
        // Without a date the weekday starts in the first piece, so that piece takes the weekday's
        // colour too.
        const bool weekdayOnly = !gbk.isEmpty() && gbk[0] == ' ';
        piece(weekdayOnly ? weekdayColour : clBlack, 1, 14, 1);
        piece(weekdayColour, 15, 24, 85);
        return;
    }
    piece(clBlack, 1, 4, 1);
    piece(valueNameColour(panel), 5, 8, 25);
    // Bytes after the 18th are not painted; "-100.0％" ends at byte 16.
    piece(clBlack, 9, 18, 51);
}

}  // namespace orvanta

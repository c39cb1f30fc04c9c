#include "critical/critical_drawing.h"

#include "platform/drawing/canvas.h"

#include <QCoreApplication>

namespace orvanta {

namespace {

// Each colour is a base AND a mask: white on the screen, gray on paper, so
// the page gets the darker twin of every screen colour.
constexpr TColor kLabelMask = 0x00FFFF;
constexpr TColor kTripleMask = 0x00FF00;
constexpr TColor kSectionMasks[3] = {0xFFFF00, 0x0000FF, 0xC0C0C0};
// The frame and separator masks hold only bits that gray (0x808080) has too, so these lines come
// out alike on both media: white & 0x808000 and gray & 0x808000 both give 0x808000.
constexpr TColor kFrameMask = 0x808000;
constexpr TColor kSeparatorMask = 0x808080;

// The macro only marks the strings for the translation tools and leaves them as they are;
// sectionLabel() looks them up at run time, so its context must stay the same as the one here. The
// order follows the section numbers of the layout.
constexpr const char* kSectionLabels[3] = {QT_TRANSLATE_NOOP("CriticalDays", "智力,情绪"),
                                           QT_TRANSLATE_NOOP("CriticalDays", "智力,体力"),
                                           QT_TRANSLATE_NOOP("CriticalDays", "情绪,体力")};

QString title()
{
    return QCoreApplication::translate("CriticalDays", "智力情绪体力三临界日");
}

QString sectionLabel(int section)
{
    return QCoreApplication::translate("CriticalDays", kSectionLabels[section]);
}

// The precision pads with zeros, so the year 987 gives "0987.03.05" and dates keep one width in
// the columns.
QString criticalDateText(const Date& d)
{
    return QString::asprintf("%4.4d.%2.2d.%2.2d", d.year, d.month, d.day);
}

}  // namespace

void drawCriticalDays(Canvas& canvas, const CriticalLayout& layout, const CriticalInput& in,
                      const CriticalDrawInput& draw)
{
    const int sx = draw.scaleX;
    const int sy = draw.scaleY;
    const int W = in.width;
    const int H = in.height;
    const TColor base = draw.printing ? clGray : clWhite;
    if (draw.printing) {
        canvas.setFontName(QStringLiteral("MS Serif"));
        canvas.setFontSize(9);
    } else {
        canvas.setFontName(draw.screenFontName);
        canvas.setFontSize(9);
        canvas.setFontHeight(CriticalLayout::kRowHeight);
    }
    canvas.setFontBold(false);

    canvas.setFontColour(base & kLabelMask);
    canvas.TextOut(CriticalLayout::kTextIndent * sx, 2 * sy, title());
    const QString sectionLabels[3] = {sectionLabel(0), sectionLabel(1), sectionLabel(2)};

    for (const CriticalCell& cell : layout.cells) {
        // A header cell carries section -1, so only the two grid kinds may index the section
        // arrays.
        switch (cell.kind) {
        case CriticalCellKind::TripleDate:
            canvas.setFontColour(base & kTripleMask);
            canvas.TextOut(cell.textX * sx, cell.textY * sy, criticalDateText(cell.date));
            break;
        case CriticalCellKind::SectionLabel:
            canvas.setFontColour(base & kLabelMask);
            canvas.TextOut(cell.textX * sx, cell.textY * sy, sectionLabels[cell.section]);
            break;
        case CriticalCellKind::SectionDate:
            canvas.setFontColour(base & kSectionMasks[cell.section]);
            canvas.TextOut(cell.textX * sx, cell.textY * sy, criticalDateText(cell.date));
            break;
        }
    }

    auto line = [&](int x1, int y1, int x2, int y2) {
        canvas.MoveTo(x1 * sx, y1 * sy);
        canvas.LineTo(x2 * sx, y2 * sy);
    };
    constexpr int kColumn = CriticalLayout::kColumnWidth;
    constexpr int kHeader = CriticalLayout::kRowHeight;
    // The layout counts one column more than the whole ones that fit, so the right edge lies
    // beyond the view: a width of 640 gives 10 columns and RX = 700.
    const int RX = layout.columns * kColumn;
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(1);
    canvas.setPenColour(base & kFrameMask);
    line(0, kHeader, RX, kHeader);
    line(0, 0, RX, 0);
    line(0, 0, 0, H);
    line(RX, H, RX, 0);
    line(RX, H, 0, H);

    canvas.setPenColour(base & kSeparatorMask);
    // The header's separators start after the title, at 2 * 70 = 140, five pixels left of the
    // first triple date. With W = 300 they stand at 140, 210 and 280, while the grid's below begin
    // at 70.
    int x = CriticalLayout::kTitleColumns * kColumn;
    do {
        line(x, 0, x, kHeader);
        x += kColumn;
    } while (x <= W);
    x = kColumn;
    do {
        line(x, kHeader, x, H);
        x += kColumn;
    } while (x <= W);
    canvas.flush();
}

// The right and bottom edges of a hit area are exclusive, hence the - 1: a cell from 0 to 70 gets
// its right line at 69, inside the cell. The pen style goes back to solid at the end, but the pen
// stays yellow.
void drawCriticalCursor(Canvas& canvas, const CriticalCell& cell)
{
    canvas.setPenColour(clYellow);
    canvas.setPenStyle(PenStyle::Dot);
    canvas.setPenWidth(1);
    const CellRect& r = cell.hit;
    canvas.MoveTo(r.left, r.top);
    canvas.LineTo(r.right - 1, r.top);
    canvas.LineTo(r.right - 1, r.bottom - 1);
    canvas.LineTo(r.left, r.bottom - 1);
    canvas.LineTo(r.left, r.top);
    canvas.setPenStyle(PenStyle::Solid);
}

QString criticalCellText(const CriticalCell& cell)
{
    //: A date of the critical-day table read out: its kind, then the date.
    const QString spoken = QCoreApplication::translate("CriticalDays", "%1 %2");
    switch (cell.kind) {
    case CriticalCellKind::TripleDate: return spoken.arg(title(), criticalDateText(cell.date));
    case CriticalCellKind::SectionDate: return spoken.arg(sectionLabel(cell.section), criticalDateText(cell.date));
    case CriticalCellKind::SectionLabel: break;
    }
    return sectionLabel(cell.section);
}

}  // namespace orvanta

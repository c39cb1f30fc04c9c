#include "mainwindow/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace orvanta {

namespace {

const QColor kGoldLight(255, 236, 139);
const QColor kGold(218, 165, 32);
const QColor kGoldDark(139, 101, 8);

QPixmap gradientPicture(QSize size, Qt::Orientation across)
{
    QPixmap picture(size);
    QLinearGradient g(0, 0, across == Qt::Horizontal ? size.width() : 0, across == Qt::Vertical ? size.height() : 0);
    g.setColorAt(0.0, kGoldDark);
    g.setColorAt(0.5, kGoldLight);
    g.setColorAt(1.0, kGold);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), g);
    return picture;
}

QIcon glyphFrom(const std::function<void(QPainter&)>& draw)
{
    QPixmap picture(18, 18);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(picture);
}

}  // namespace

QPixmap goldenStripPicture()
{
    return gradientPicture({10, 257}, Qt::Horizontal);
}

QPixmap goldenBarPicture()
{
    return gradientPicture({68, 16}, Qt::Horizontal);
}

QPixmap titleBandPicture()
{
    QPixmap picture(527, 61);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 61);
    sky.setColorAt(0, QColor(8, 16, 64));
    sky.setColorAt(1, QColor(0, 0, 0));
    painter.fillRect(picture.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    // The three cycles as faint waves across the band.
    const QColor colours[3] = {QColor(255, 64, 64), QColor(64, 200, 64), QColor(80, 120, 255)};
    const double periods[3] = {33, 28, 23};
    for (int c = 0; c < 3; ++c) {
        QPainterPath path;
        for (int x = 0; x <= 527; x += 3) {
            const double y = 30.5 - 22 * std::sin(x / (periods[c] * 2.2));
            x == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
        }
        painter.setPen(QPen(colours[c], 1.5));
        painter.drawPath(path);
    }
    painter.setPen(QColor(255, 220, 120));
    painter.setFont(QFont(QStringLiteral("Noto Serif CJK SC"), 20, QFont::Bold));
    painter.drawText(QRect(0, 0, 420, 61), Qt::AlignCenter, QStringLiteral("Orvanta 生物节律"));
    return picture;
}

QPixmap headerPicture(int index)
{
    QPixmap picture(100, 64);
    QPainter painter(&picture);
    QLinearGradient g(0, 0, 100, 64);
    const int hue = (index * 80) % 360;
    g.setColorAt(0, QColor::fromHsv(hue, 120, 230));
    g.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 200, 120));
    painter.fillRect(picture.rect(), g);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 180), 2));
    painter.drawEllipse(QPointF(50, 32), 14 + index * 3, 14 + index * 3);
    return picture;
}

QIcon commandGlyph(CommandGlyph glyph)
{
    return glyphFrom([glyph](QPainter& p) {
        p.setPen(QPen(Qt::black, 1.5));
        switch (glyph) {
        case CommandGlyph::Change:
            p.drawRect(3, 3, 12, 12);
            p.drawLine(3, 7, 15, 7);
            p.drawLine(7, 3, 7, 15);
            break;
        case CommandGlyph::People:
            p.drawEllipse(QPointF(9, 6), 3, 3);
            p.drawArc(3, 10, 12, 10, 0, 180 * 16);
            break;
        case CommandGlyph::Cycle:
            p.setPen(QPen(QColor(200, 0, 80), 2));
            p.drawEllipse(QPointF(9, 9), 6, 6);
            break;
        case CommandGlyph::Print:
            p.drawRect(3, 7, 12, 6);
            p.drawRect(5, 2, 8, 5);
            p.drawRect(5, 13, 8, 3);
            break;
        case CommandGlyph::Music:
            p.drawLine(7, 4, 7, 13);
            p.drawLine(7, 4, 14, 2);
            p.drawLine(14, 2, 14, 11);
            p.setBrush(Qt::black);
            p.drawEllipse(QPointF(5.5, 13.5), 2, 1.5);
            p.drawEllipse(QPointF(12.5, 11.5), 2, 1.5);
            break;
        case CommandGlyph::About:
            p.drawEllipse(QPointF(9, 9), 7, 7);
            p.drawText(QRectF(0, 0, 18, 18), Qt::AlignCenter, QStringLiteral("i"));
            break;
        case CommandGlyph::Help:
            p.drawEllipse(QPointF(9, 9), 7, 7);
            p.drawText(QRectF(0, 0, 18, 18), Qt::AlignCenter, QStringLiteral("?"));
            break;
        case CommandGlyph::Exit:
            p.setPen(QPen(QColor(160, 0, 0), 2));
            p.drawLine(4, 4, 14, 14);
            p.drawLine(14, 4, 4, 14);
            break;
        }
    });
}

QIcon todayGlyph()
{
    return glyphFrom([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 40, 40));
        p.drawEllipse(QPointF(9, 9), 5, 5);
    });
}

QIcon gridGlyph()
{
    return glyphFrom([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        for (int y : {4, 9, 14})
            p.drawLine(2, y, 16, y);
    });
}

QIcon combinedGlyph()
{
    return glyphFrom([](QPainter& p) {
        p.setPen(QPen(QColor(160, 120, 0), 1.5));
        p.drawArc(2, 3, 14, 12, 0, 180 * 16);
        p.drawArc(2, 3, 14, 12, 180 * 16, 180 * 16);
    });
}

QIcon compositeGlyph()
{
    return glyphFrom([](QPainter& p) {
        p.setPen(QPen(QColor(160, 120, 0), 1.5));
        QPainterPath path;
        for (int x = 2; x <= 16; ++x) {
            const double y = 9 - 5 * std::sin((x - 2) / 14.0 * 6.283);
            x == 2 ? path.moveTo(x, y) : path.lineTo(x, y);
        }
        p.drawPath(path);
    });
}

QIcon arrowGlyph(Qt::ArrowType direction)
{
    return glyphFrom([direction](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 128));
        const bool left = direction == Qt::LeftArrow;
        const QPointF tip(left ? 4 : 14, 9);
        const double back = left ? 13 : 5;
        const QPointF points[3] = {tip, QPointF(back, 3), QPointF(back, 15)};
        p.drawPolygon(points, 3);
    });
}

}  // namespace orvanta

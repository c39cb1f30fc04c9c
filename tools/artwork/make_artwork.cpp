// Draws Orvanta's pictures and writes them as PNG files, each at its size
// (name.png) and at twice its size for dense screens (name@2x.png), plus the
// program's icon at the sizes of the desktop's icon theme. The program loads
// the files from its resources; run this again after changing a picture:
//
//   make_artwork <resources/artwork folder> <icons folder>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using Draw = std::function<void(QPainter&)>;

constexpr double kPi = 3.14159265358979;

// The stops of the gold gradients, lightest first. The lettering, the note, the pointer strip and
// the cursor bar share them, so a change here shows in each.
const QColor kGoldLight(255, 236, 139);
const QColor kGold(218, 165, 32);
const QColor kGoldDark(139, 101, 8);

// Runs the drawing on an image of size * ratio device pixels. The pixel ratio, set before the
// painter is opened, scales the painter's coordinates, so one drawing serves both densities: for
// an 18 x 18 glyph at ratio 2 the image has 36 x 36 pixels and the glyph still draws from 0 to 18.
QImage render(QSize size, int ratio, const Draw& draw)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it must be cleared before anything translucent is
    // drawn on it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    draw(p);
    return image;
}

// Both densities are drawn and written even when the first fails, and either failure makes the
// result false. The folder must exist already, since QImage::save does not create it.
bool save(const QString& folder, const QString& name, QSize size, const Draw& draw)
{
    const bool one = render(size, 1, draw).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    const bool two = render(size, 2, draw).save(folder + QLatin1Char('/') + name + QStringLiteral("@2x.png"));
    if (!one || !two)
        std::fprintf(stderr, "could not write %s\n", qPrintable(name));
    return one && two;
}

// A sine as a line of points one unit apart, from 0 to the last whole x within width. Painter y
// grows downwards, so the sine is subtracted to make positive values rise: with middle 9,
// amplitude 5, period 14 and phase 0 it starts at y 9 and is near y 4 at x 3. The period must not
// be 0.
QPainterPath wave(double width, double middle, double amplitude, double period, double phase)
{
    QPainterPath path;
    for (double x = 0; x <= width; x += 1) {
        const double y = middle - amplitude * std::sin(2 * kPi * x / period + phase);
        x == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
    }
    return path;
}

// ---- the title band: a night sky with the three cycles, and its lettering

void titleBand(QPainter& p)
{
    const QRectF r(0, 0, 527, 61);
    QLinearGradient sky(0, 0, 0, r.height());
    sky.setColorAt(0, QColor(10, 22, 70));
    sky.setColorAt(1, QColor(2, 4, 18));
    p.fillRect(r, sky);
    // The fixed seed gives the same stars in both densities and on each run. Every number drawn
    // moves the sequence on, so an added draw changes the stars after it.
    QRandomGenerator stars(7);
    for (int i = 0; i < 90; ++i) {
        const QPointF at(stars.bounded(527.0), stars.bounded(61.0));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 60 + stars.bounded(150)));
        p.drawEllipse(at, 0.5, 0.5);
    }
    const QColor colours[3] = {QColor(255, 70, 70, 150), QColor(80, 220, 90, 150), QColor(90, 140, 255, 150)};
    // Wave lengths in canvas units: 214.5, 182 and 149.5, so the 527 wide band holds about 2.5,
    // 2.9 and 3.5 waves.
    const double periods[3] = {33 * 6.5, 28 * 6.5, 23 * 6.5};
    // The stars left a brush set. With it drawPath would fill the area under each wave instead of
    // only tracing it.
    p.setBrush(Qt::NoBrush);
    for (int c = 0; c < 3; ++c) {
        p.setPen(QPen(colours[c], 1.4));
        p.drawPath(wave(r.width(), 30.5, 21, periods[c], c * 0.7));
    }
}

// The program's name and "biorhythm", in Simplified characters or, for the
// Traditional interface, in Traditional ones with their glyph shapes.
void titleLettering(QPainter& p, const QString& face, const QString& biorhythm)
{
    QFont latin(QStringLiteral("Liberation Serif"));
    latin.setPixelSize(34);
    latin.setBold(true);
    latin.setItalic(true);
    QFont chinese(face);
    chinese.setPixelSize(22);
    chinese.setBold(true);

    QPainterPath text;
    text.addText(6, 43, latin, QStringLiteral("Orvanta"));
    text.addText(154, 42, chinese, biorhythm);
    // A soft dark halo keeps the letters clear of the waves behind them.
    p.setPen(QPen(QColor(0, 0, 20, 150), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text);
    QLinearGradient gold(0, 12, 0, 46);
    gold.setColorAt(0, kGoldLight);
    gold.setColorAt(0.55, kGold);
    gold.setColorAt(1, kGoldDark);
    p.setPen(QPen(QColor(90, 60, 0), 0.8));
    p.setBrush(gold);
    p.drawPath(text);
}

// ---- the four header pictures: sky, clouds, flight, night

void cloud(QPainter& p, QPointF at, double size, const QColor& colour)
{
    // Four overlapping ellipses, all in proportion to size: the cloud reaches 1.45 sizes to the
    // left of its point and 1.55 to the right. Each is painted by itself, so a translucent colour
    // grows denser where they overlap. The pen stays off for the caller.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(at, size, size * 0.6);
    p.drawEllipse(at + QPointF(size * 0.8, size * 0.15), size * 0.75, size * 0.5);
    p.drawEllipse(at + QPointF(-size * 0.8, size * 0.2), size * 0.65, size * 0.42);
    p.drawEllipse(at + QPointF(size * 0.2, -size * 0.35), size * 0.6, size * 0.5);
}

// Two curved wings meeting at the given point. The span is that of one wing: at (30, 22) with span
// 9 the tips lie at (21, 19.3) and (39, 19.3).
void bird(QPainter& p, QPointF at, double span)
{
    QPainterPath path;
    path.moveTo(at + QPointF(-span, -span * 0.3));
    path.quadTo(at + QPointF(-span * 0.4, -span * 0.6), at);
    path.quadTo(at + QPointF(span * 0.4, -span * 0.6), at + QPointF(span, -span * 0.3));
    p.setPen(QPen(QColor(30, 30, 50), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void skyPicture(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, QColor(40, 110, 220));
    sky.setColorAt(1, QColor(170, 215, 250));
    p.fillRect(QRectF(0, 0, 100, 64), sky);
    QRadialGradient sun(QPointF(76, 16), 16);
    sun.setColorAt(0, QColor(255, 250, 210));
    sun.setColorAt(0.45, QColor(255, 225, 120));
    // The last stop keeps the hue and drops only the alpha, so the sun fades into the sky without
    // a rim.
    sun.setColorAt(1, QColor(255, 225, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(76, 16), 16, 16);
    cloud(p, {28, 40}, 11, QColor(255, 255, 255, 235));
    cloud(p, {68, 52}, 8, QColor(255, 255, 255, 210));
    // No pen is set here because cloud() left it off; the hills would otherwise get an outline.
    p.setBrush(QColor(60, 140, 60));
    QPainterPath hills;
    hills.moveTo(0, 64);
    hills.cubicTo(20, 52, 40, 60, 58, 56);
    hills.cubicTo(75, 52, 90, 58, 100, 55);
    hills.lineTo(100, 64);
    p.drawPath(hills);
}

void cloudsPicture(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, QColor(90, 60, 150));
    sky.setColorAt(0.6, QColor(245, 140, 90));
    sky.setColorAt(1, QColor(255, 210, 130));
    p.fillRect(QRectF(0, 0, 100, 64), sky);
    cloud(p, {22, 20}, 10, QColor(255, 200, 180, 200));
    cloud(p, {70, 30}, 13, QColor(255, 225, 210, 220));
    cloud(p, {40, 50}, 9, QColor(255, 240, 230, 230));
}

void flightPicture(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, QColor(120, 190, 240));
    sky.setColorAt(0.7, QColor(220, 240, 255));
    sky.setColorAt(0.7, QColor(30, 110, 170));
    sky.setColorAt(1, QColor(10, 60, 110));
    p.fillRect(QRectF(0, 0, 100, 64), sky);
    p.setPen(QPen(QColor(255, 255, 255, 120), 0.8));
    // Four short strokes, 10 long and 22 apart, alternating between y 50 and 55; the last runs
    // from x 74 to 84.
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(8 + i * 22, 50 + (i % 2) * 5), QPointF(18 + i * 22, 50 + (i % 2) * 5));
    bird(p, {30, 22}, 9);
    bird(p, {52, 14}, 6);
    bird(p, {68, 28}, 7);
    bird(p, {82, 18}, 4.5);
}

void nightPicture(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, QColor(5, 10, 40));
    sky.setColorAt(1, QColor(30, 40, 100));
    p.fillRect(QRectF(0, 0, 100, 64), sky);
    // Seeded for the same reason as the title band's stars: both densities must show one sky.
    QRandomGenerator stars(11);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor(255, 255, 230, 120 + stars.bounded(130)));
        p.drawEllipse(QPointF(stars.bounded(100.0), stars.bounded(50.0)), 0.6, 0.6);
    }
    p.setBrush(QColor(255, 245, 200));
    // The crescent is cut out of the path rather than painted over, so the sky's gradient shows
    // through the bite.
    QPainterPath moon;
    moon.addEllipse(QPointF(72, 20), 11, 11);
    QPainterPath bite;
    bite.addEllipse(QPointF(77, 16), 10, 10);
    p.drawPath(moon.subtracted(bite));
    p.setBrush(QColor(10, 20, 30));
    QPainterPath hills;
    hills.moveTo(0, 64);
    hills.cubicTo(25, 50, 45, 58, 65, 54);
    hills.cubicTo(80, 51, 92, 56, 100, 53);
    hills.lineTo(100, 64);
    p.drawPath(hills);
}

// ---- the note, turning through eight frames

void noteFrame(QPainter& p, int frame)
{
    // One full swing over eight frames: 0 degrees at frame 0, 18 at frame 2, 0 at frame 4, -18 at
    // frame 6, and frame 7 leads back to frame 0. The 8 must agree with the number of frames
    // main() writes.
    const double turn = std::sin(frame * 2 * kPi / 8);
    // Moving the origin to the middle of the 50 x 50 picture comes first, so that the turn and the
    // scaling happen about the note's centre. Everything below is drawn around (0, 0).
    p.translate(25, 25);
    p.rotate(turn * 18);
    // The width breathes with the cosine, from 1.06 at frame 0 to 0.94 at frame 4.
    p.scale(1 + 0.06 * std::cos(frame * 2 * kPi / 8), 1);
    QRadialGradient glow(QPointF(0, 0), 24);
    glow.setColorAt(0, QColor(255, 230, 120, 90));
    glow.setColorAt(1, QColor(255, 230, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, 0), 24, 24);

    QLinearGradient gold(-10, -18, 10, 18);
    gold.setColorAt(0, kGoldLight);
    gold.setColorAt(0.5, kGold);
    gold.setColorAt(1, kGoldDark);
    QPainterPath note;
    note.addEllipse(QPointF(-7, 12), 7, 5);
    note.addRect(QRectF(-1.8, -17, 3, 29));
    QPainterPath flag;
    flag.moveTo(1, -17);
    flag.cubicTo(10, -12, 13, -4, 8, 4);
    flag.cubicTo(9, -3, 6, -8, 1, -10);
    flag.closeSubpath();
    // Uniting the flag with the stem removes the edge between them, which the pen would otherwise
    // trace.
    note = note.united(flag);
    p.setPen(QPen(QColor(80, 50, 0), 1));
    p.setBrush(gold);
    p.drawPath(note);
}

// ---- the golden pointer strip and the critical-day cursor bar

void goldAcross(QPainter& p, QSizeF size)
{
    // The colour changes only across the width. The shared golds are opaque, so they are rebuilt
    // here with an alpha of 200 to 220 to let what lies beneath show through.
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(kGoldDark.red(), kGoldDark.green(), kGoldDark.blue(), 200));
    g.setColorAt(0.5, QColor(kGoldLight.red(), kGoldLight.green(), kGoldLight.blue(), 220));
    g.setColorAt(1, QColor(kGold.red(), kGold.green(), kGold.blue(), 200));
    p.fillRect(QRectF(QPointF(0, 0), size), g);
}

void cursorBar(QPainter& p)
{
    QLinearGradient g(0, 0, 0, 16);
    g.setColorAt(0, kGoldLight);
    g.setColorAt(0.5, kGold);
    g.setColorAt(1, kGoldDark);
    p.setPen(QPen(kGoldDark, 1));
    p.setBrush(g);
    // Inset by half a unit so that the border, 1 wide and centred on the edge, fills whole pixels
    // and the bar takes exactly the 70 x 16 it is saved at.
    p.drawRoundedRect(QRectF(0.5, 0.5, 69, 15), 4, 4);
}

// ---- the button glyphs, 18 x 18

void pen(QPainter& p, const QColor& colour, double width)
{
    // Clears the brush as well as setting the pen, so a glyph that wants a fill must set its brush
    // after this call.
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

const QColor kInk(30, 40, 70);

void changeGlyph(QPainter& p)
{
    pen(p, kInk, 1.2);
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(2.5, 3.5, 13, 12), 1.5, 1.5);
    p.fillRect(QRectF(3, 4, 12, 3), QColor(200, 40, 40));
    // This second call also drops the white brush. The lines start below the red band and divide
    // the sheet into eight cells.
    pen(p, kInk, 0.8);
    for (double x : {6.5, 9.5, 12.5})
        p.drawLine(QPointF(x, 8), QPointF(x, 15));
    p.drawLine(QPointF(3, 11.5), QPointF(15, 11.5));
}

void peopleGlyph(QPainter& p)
{
    // The paler figure at the back is drawn first, so that the darker one covers part of it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 110, 170));
    p.drawEllipse(QPointF(12, 6), 2.6, 2.6);
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: 180 * 16 keeps
    // the upper half of the ellipse, with its flat edge at y 15.
    p.drawPie(QRectF(7, 9, 10, 12), 0, 180 * 16);
    p.setBrush(QColor(40, 70, 130));
    p.drawEllipse(QPointF(7, 6.5), 3, 3);
    p.drawPie(QRectF(1.5, 10, 11, 12), 0, 180 * 16);
}

void cycleGlyph(QPainter& p)
{
    pen(p, QColor(200, 30, 60), 2);
    // From 100 degrees through 300 to 400, which is 40: the gap of 60 degrees is at the top,
    // towards the right.
    p.drawArc(QRectF(3, 3, 12, 12), 100 * 16, 300 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 60));
    p.drawEllipse(QPointF(9, 9), 2, 2);
}

void printGlyph(QPainter& p)
{
    pen(p, kInk, 1);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(5.5, 2.5, 7, 5));
    p.setBrush(QColor(150, 160, 180));
    p.drawRoundedRect(QRectF(2.5, 7.5, 13, 6), 1.5, 1.5);
    // The lower sheet comes after the body because the two overlap from y 11.5 to 13.5.
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(5.5, 11.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 180, 60));
    p.drawEllipse(QPointF(13, 9.5), 0.9, 0.9);
}

void musicGlyph(QPainter& p)
{
    pen(p, kInk, 1.3);
    p.drawLine(QPointF(6.5, 13), QPointF(6.5, 4));
    p.drawLine(QPointF(14, 11), QPointF(14, 2.5));
    p.setBrush(kInk);
    QPainterPath beam;
    beam.moveTo(6.5, 4);
    beam.lineTo(14, 2.5);
    beam.lineTo(14, 4.5);
    beam.lineTo(6.5, 6);
    beam.closeSubpath();
    p.drawPath(beam);
    // The heads keep the ink brush but lose the outline; each reaches half a unit past its stem,
    // so they join.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(4.8, 13.5), 2.2, 1.7);
    p.drawEllipse(QPointF(12.3, 11.5), 2.2, 1.7);
}

// The gradient's centre lies above and to the left of the disc's, which makes it look like a lit
// ball. The sign is centred in the whole 18 x 18 square, and needs the pen set again after the
// disc was drawn without one.
void circledGlyph(QPainter& p, const QString& sign, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    QRadialGradient fill(QPointF(7, 6), 10);
    fill.setColorAt(0, colour.lighter(160));
    fill.setColorAt(1, colour);
    p.setBrush(fill);
    p.drawEllipse(QPointF(9, 9), 7.5, 7.5);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 18, 18), Qt::AlignCenter, sign);
}

void exitGlyph(QPainter& p)
{
    pen(p, QColor(190, 20, 20), 2.4);
    p.drawLine(QPointF(4.5, 4.5), QPointF(13.5, 13.5));
    p.drawLine(QPointF(13.5, 4.5), QPointF(4.5, 13.5));
}

void todayGlyph(QPainter& p)
{
    p.setPen(Qt::NoPen);
    QRadialGradient fill(QPointF(8, 8), 6);
    fill.setColorAt(0, QColor(255, 120, 120));
    fill.setColorAt(1, QColor(200, 20, 20));
    p.setBrush(fill);
    p.drawEllipse(QPointF(9, 9), 5, 5);
}

void gridGlyph(QPainter& p)
{
    // pen() makes solid lines, so the dotted one is set directly.
    p.setPen(QPen(kInk, 1, Qt::DotLine));
    for (double y : {4.5, 9.5, 14.5})
        p.drawLine(QPointF(2, y), QPointF(16, y));
}

void combinedGlyph(QPainter& p)
{
    pen(p, QColor(170, 120, 0), 1.4);
    // Width and period are both 14, so this is one whole wave, moved by 2 to leave equal margins
    // in the 18 wide glyph. The second wave starts half a turn later and mirrors it.
    p.drawPath(wave(14, 9, 5, 14, 0).translated(2, 0));
    pen(p, QColor(40, 90, 170), 1.4);
    p.drawPath(wave(14, 9, 5, 14, kPi).translated(2, 0));
}

void compositeGlyph(QPainter& p)
{
    pen(p, QColor(170, 120, 0), 1.6);
    p.drawPath(wave(14, 9, 5.5, 14, 0).translated(2, 0));
}

void arrowGlyph(QPainter& p, bool left)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    // The two directions mirror each other about x 9: tip 4 and back 13 become tip 14 and back 5.
    const QPointF tip(left ? 4 : 14, 9);
    const double back = left ? 13 : 5;
    const QPointF points[3] = {tip, QPointF(back, 3), QPointF(back, 15)};
    p.drawPolygon(points, 3);
}

// ---- the program's icon: the three cycles on a dark rounded square

void icon(QPainter& p, double size)
{
    // Everything is drawn on a square of 64 units and scaled, pens included: at size 16 a curve's
    // pen of 3 comes out 0.75 pixels wide.
    p.scale(size / 64.0, size / 64.0);
    QLinearGradient back(0, 0, 0, 64);
    back.setColorAt(0, QColor(20, 40, 100));
    back.setColorAt(1, QColor(4, 8, 30));
    p.setPen(QPen(QColor(218, 165, 32), 2));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    const QColor colours[3] = {QColor(255, 80, 80), QColor(90, 220, 100), QColor(100, 150, 255)};
    const double periods[3] = {46, 39, 32};
    for (int c = 0; c < 3; ++c) {
        pen(p, colours[c], 3);
        p.drawPath(wave(48, 32, 16, periods[c], 0).translated(8, 0));
    }
    pen(p, QColor(218, 165, 32), 1.5);
    p.drawLine(QPointF(8, 32), QPointF(56, 32));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <artwork folder> <icons folder>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString icons = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    bool ok = true;
    ok &= save(out, QStringLiteral("title_band"), {527, 61}, titleBand);
    ok &= save(out, QStringLiteral("title_lettering"), {260, 61},
               [](QPainter& p) { titleLettering(p, QStringLiteral("Noto Serif CJK SC"), QStringLiteral("生物节律")); });
    ok &= save(out, QStringLiteral("title_lettering_hant"), {260, 61},
               [](QPainter& p) { titleLettering(p, QStringLiteral("Noto Serif CJK TC"), QStringLiteral("生物節律")); });
    const Draw headers[4] = {skyPicture, cloudsPicture, flightPicture, nightPicture};
    for (int i = 0; i < 4; ++i)
        ok &= save(out, QStringLiteral("header_%1").arg(i), {100, 64}, headers[i]);
    for (int f = 0; f < 8; ++f)
        ok &= save(out, QStringLiteral("note_%1").arg(f), {50, 50}, [f](QPainter& p) { noteFrame(p, f); });
    ok &= save(out, QStringLiteral("pointer"), {14, 257}, [](QPainter& p) { goldAcross(p, {14, 257}); });
    ok &= save(out, QStringLiteral("cursor_bar"), {70, 16}, cursorBar);
    const std::pair<const char*, Draw> glyphs[] = {
        {"glyph_change", changeGlyph},
        {"glyph_people", peopleGlyph},
        {"glyph_cycle", cycleGlyph},
        {"glyph_print", printGlyph},
        {"glyph_music", musicGlyph},
        {"glyph_about", [](QPainter& p) { circledGlyph(p, QStringLiteral("i"), QColor(30, 90, 190)); }},
        {"glyph_help", [](QPainter& p) { circledGlyph(p, QStringLiteral("?"), QColor(30, 140, 90)); }},
        {"glyph_exit", exitGlyph},
        {"glyph_today", todayGlyph},
        {"glyph_grid", gridGlyph},
        {"glyph_combined", combinedGlyph},
        {"glyph_composite", compositeGlyph},
        {"glyph_left", [](QPainter& p) { arrowGlyph(p, true); }},
        {"glyph_right", [](QPainter& p) { arrowGlyph(p, false); }},
    };
    for (const auto& [name, draw] : glyphs)
        ok &= save(out, QString::fromLatin1(name), {18, 18}, draw);
    // The About window's pictures: the program's picture and a small one.
    ok &= save(out, QStringLiteral("about_picture"), {100, 64}, skyPicture);
    ok &= save(out, QStringLiteral("about_small"), {32, 32}, [](QPainter& p) { icon(p, 32); });

    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = icons + QStringLiteral("/%1x%1/apps").arg(size);
        QDir().mkpath(folder);
        ok &= render({size, size}, 1, [size](QPainter& p) {
                  icon(p, size);
              }).save(folder + QStringLiteral("/orvanta.png"));
    }
    return ok ? 0 : 1;
}

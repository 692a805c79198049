/*
 * Draws a fixed set of named line icons with QPainter. A table built once maps each name to a
 * lambda that draws in a 24-by-24 unit space, and paint and paintSlash map that space onto the
 * caller's rectangle by translating and scaling. A name ending in ".slash" reuses its base name's
 * drawing and adds a diagonal stroke; unknown names get a question-mark square. Filled icons use
 * the pen colour as their fill and cut their inner marks out with a clearing pen, which only shows
 * as holes on a transparent image.
 */
#include "IconPainter.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {
using Drawing = std::function<void(QPainter&)>;

// The coordinate space of every drawing: paint scales by rect.width() / 24, so on a 48-pixel
// rectangle one unit is two pixels.
constexpr qreal kGrid = 24.0;
// Line width in grid units, scaled with the drawing: at 48 pixels it is 4 pixels wide.
constexpr qreal kStroke = 2.0;

// Shapes cut out of a filled shape (the tick inside a filled circle) are drawn with this pen in
// CompositionMode_Clear on the icon's own transparent layer.
void clearStroke(QPainter& p, const QPainterPath& path, qreal width = 2.2)
{
    // save and restore keep the caller's pen, brush and composition mode, so drawing goes on in
    // the icon colour after the cut.
    p.save();
    // Clear makes every pixel under the stroke fully transparent whatever the pen colour, which is
    // why black is enough here.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void fillWithPenColour(QPainter& p, const QPainterPath& path)
{
    p.save();
    // The brush takes the pen's colour, so filled shapes follow the colour passed to paint without
    // a separate parameter.
    p.setBrush(p.pen().color());
    // No outline: a stroke centred on the path would widen the filled shape by half its width.
    p.setPen(Qt::NoPen);
    p.drawPath(path);
    p.restore();
}

// A check mark centred on (x, y) with offsets given as fractions of s. For example, tick(12, 12,
// 10) runs through (7.5, 12.2), (10.8, 15.5) and (16.8, 9).
QPainterPath tick(qreal x, qreal y, qreal s)
{
    QPainterPath path;
    path.moveTo(x - 0.45 * s, y + 0.02 * s);
    path.lineTo(x - 0.12 * s, y + 0.35 * s);
    path.lineTo(x + 0.48 * s, y - 0.3 * s);
    return path;
}

// A page outline with the top-right corner cut from (14.5, 3) to (19, 7.5); the polyline draws the
// inner edges of the fold.
void page(QPainter& p)
{
    QPainterPath path;
    path.moveTo(5, 3);
    path.lineTo(14.5, 3);
    path.lineTo(19, 7.5);
    path.lineTo(19, 21);
    path.lineTo(5, 21);
    path.closeSubpath();
    p.drawPath(path);
    p.drawPolyline(QPolygonF({{14.5, 3}, {14.5, 7.5}, {19, 7.5}}));
}

// A head circle at (cx, 8) and a shoulder curve ending at y 20. scale widens both, but the heights
// stay fixed.
void person(QPainter& p, qreal cx, qreal scale)
{
    p.drawEllipse(QPointF(cx, 8), 3.2 * scale, 3.2 * scale);
    QPainterPath body;
    body.moveTo(cx - 6 * scale, 20);
    body.cubicTo(cx - 6 * scale, 14.5, cx + 6 * scale, 14.5, cx + 6 * scale, 20);
    p.drawPath(body);
}

// The open box comes first. The second moveTo starts the rim as its own subpath, with a notch
// dipping to y 16 and no line joining it to the box.
void tray(QPainter& p)
{
    QPainterPath path;
    path.moveTo(3, 13);
    path.lineTo(3, 20);
    path.lineTo(21, 20);
    path.lineTo(21, 13);
    path.moveTo(3, 13);
    path.lineTo(8, 13);
    path.lineTo(9.5, 16);
    path.lineTo(14.5, 16);
    path.lineTo(16, 13);
    path.lineTo(21, 13);
    p.drawPath(path);
}

// A shaft from top to bottom with a chevron at the tip, its arms pointing away from the tip. For
// example, arrow(p, 12, 2.5, 11, true) puts the chevron at (8, 7), (12, 11), (16, 7).
void arrow(QPainter& p, qreal x, qreal top, qreal bottom, bool down)
{
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    const qreal tip = down ? bottom : top;
    const qreal back = down ? -4 : 4;
    p.drawPolyline(QPolygonF({{x - 4, tip + back}, {x, tip}, {x + 4, tip + back}}));
}

// A box with a gap in its top between x 8 and x 16, where the share arrows pass through.
void openBox(QPainter& p)
{
    p.drawPolyline(QPolygonF({{8, 10}, {5, 10}, {5, 21}, {19, 21}, {19, 10}, {16, 10}}));
}

const QHash<QString, Drawing>& drawings()
{
    // Built on the first call and shared afterwards; C++ initialises a function-local static once,
    // even when several threads call at the same time.
    static const QHash<QString, Drawing> table = {
        {QStringLiteral("chart.bar"),
         [](QPainter& p) {
             p.drawLine(QPointF(3, 21), QPointF(21, 21));
             p.drawRoundedRect(QRectF(5, 11, 3.5, 7), 0.8, 0.8);
             p.drawRoundedRect(QRectF(10.25, 4, 3.5, 14), 0.8, 0.8);
             p.drawRoundedRect(QRectF(15.5, 8, 3.5, 10), 0.8, 0.8);
         }},
        {QStringLiteral("chart.bar.doc.horizontal"),
         [](QPainter& p) {
             page(p);
             p.drawLine(QPointF(8, 11), QPointF(15, 11));
             p.drawLine(QPointF(8, 14.5), QPointF(12, 14.5));
             p.drawLine(QPointF(8, 18), QPointF(16, 18));
         }},
        {QStringLiteral("chart.pie"),
         [](QPainter& p) {
             p.drawEllipse(QPointF(12, 12), 9, 9);
             p.drawLine(QPointF(12, 12), QPointF(12, 3));
             p.drawLine(QPointF(12, 12), QPointF(19.8, 16.5));
         }},
        {QStringLiteral("person.2"),
         [](QPainter& p) {
             person(p, 9, 1.0);
             // Qt arc angles are in sixteenths of a degree, counted counter-clockwise from three
             // o'clock. Starting at 270 and sweeping 270 leaves the lower-left quarter of the rear
             // head open, toward the front figure.
             p.drawArc(QRectF(14.3, 3.8, 6, 6), 270 * 16, 270 * 16);
             QPainterPath back;
             back.moveTo(18, 13.5);
             back.cubicTo(20.5, 14, 22, 16, 22, 19);
             p.drawPath(back);
         }},
        {QStringLiteral("doc.text"),
         [](QPainter& p) {
             page(p);
             p.drawLine(QPointF(8, 11), QPointF(16, 11));
             p.drawLine(QPointF(8, 14.5), QPointF(16, 14.5));
             p.drawLine(QPointF(8, 18), QPointF(13, 18));
         }},
        {QStringLiteral("tray"), [](QPainter& p) { tray(p); }},
        {QStringLiteral("tray.and.arrow.down"),
         [](QPainter& p) {
             tray(p);
             arrow(p, 12, 2.5, 11, true);
         }},
        {QStringLiteral("bell"),
         [](QPainter& p) {
             QPainterPath path;
             path.moveTo(4, 17.5);
             path.lineTo(20, 17.5);
             path.cubicTo(18, 15.5, 18, 14, 18, 10.5);
             path.cubicTo(18, 6.5, 15.5, 4, 12, 4);
             path.cubicTo(8.5, 4, 6, 6.5, 6, 10.5);
             path.cubicTo(6, 14, 6, 15.5, 4, 17.5);
             p.drawPath(path);
             // A half-ellipse from nine through six to three o'clock, below the rim line at y
             // 17.5, forms the clapper.
             p.drawArc(QRectF(9.5, 17.5, 5, 4), 180 * 16, 180 * 16);
             p.drawLine(QPointF(12, 2.5), QPointF(12, 4));
         }},
        {QStringLiteral("building.2"),
         [](QPainter& p) {
             p.drawRect(QRectF(4, 4, 9, 17));
             p.drawPolyline(QPolygonF({{13, 9}, {20, 9}, {20, 21}}));
             p.drawLine(QPointF(2.5, 21), QPointF(21.5, 21));
             // Windows are drawn as points: three rows of two on the tall building and two on the
             // short one. The pen's round cap makes each point a dot.
             for (qreal y : {7.5, 11.5, 15.5}) {
                 p.drawPoint(QPointF(7, y));
                 p.drawPoint(QPointF(10, y));
             }
             p.drawPoint(QPointF(16.5, 13));
             p.drawPoint(QPointF(16.5, 17));
         }},
        {QStringLiteral("icloud"),
         [](QPainter& p) {
             QPainterPath path;
             path.moveTo(7, 19);
             path.cubicTo(3.5, 19, 2, 16.5, 2, 14.5);
             path.cubicTo(2, 12, 4, 10, 6.5, 10.2);
             path.cubicTo(7.5, 6.5, 10.5, 5, 13, 5);
             path.cubicTo(16.5, 5, 19, 7.8, 19, 11);
             path.cubicTo(21, 11.5, 22, 13.3, 22, 15);
             path.cubicTo(22, 17.3, 20.3, 19, 18, 19);
             path.closeSubpath();
             p.drawPath(path);
         }},
        {QStringLiteral("gearshape"),
         [](QPainter& p) {
             p.drawEllipse(QPointF(12, 12), 3, 3);
             QPainterPath gear;
             constexpr int kTeeth = 8;
             // Sixteen steps of 22.5 degrees alternate between the tooth radius 9.5 and the gap
             // radius 7.2. Each step adds two points at ±0.28 of a step (±6.3 degrees), giving
             // flat tops and bottoms, and the lines between steps form the tooth flanks.
             for (int i = 0; i < kTeeth * 2; ++i) {
                 const qreal radius = (i % 2 == 0) ? 9.5 : 7.2;
                 for (qreal part : {-0.28, 0.28}) {
                     const qreal angle = (i + part) * M_PI / kTeeth;
                     const QPointF point(12 + radius * std::cos(angle), 12 + radius * std::sin(angle));
                     // The first point opens the path and every later one continues it;
                     // closeSubpath then joins the last point back to the first.
                     if (gear.elementCount() == 0)
                         gear.moveTo(point);
                     else
                         gear.lineTo(point);
                 }
             }
             gear.closeSubpath();
             p.drawPath(gear);
         }},
        {QStringLiteral("checkmark.circle"),
         [](QPainter& p) {
             p.drawEllipse(QPointF(12, 12), 9, 9);
             p.drawPath(tick(12, 12, 10));
         }},
        {QStringLiteral("checkmark.circle.fill"),
         [](QPainter& p) {
             QPainterPath circle;
             circle.addEllipse(QPointF(12, 12), 10, 10);
             // A filled circle in the icon colour, then the tick cut out of it so that whatever
             // lies behind the icon shows through.
             fillWithPenColour(p, circle);
             clearStroke(p, tick(12, 12, 10));
         }},
        {QStringLiteral("checkmark.square.fill"),
         [](QPainter& p) {
             QPainterPath square;
             square.addRoundedRect(QRectF(3, 3, 18, 18), 4, 4);
             fillWithPenColour(p, square);
             clearStroke(p, tick(12, 12, 10));
         }},
        {QStringLiteral("square"), [](QPainter& p) { p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 4, 4); }},
        {QStringLiteral("info.circle.fill"),
         [](QPainter& p) {
             QPainterPath circle;
             circle.addEllipse(QPointF(12, 12), 10, 10);
             fillWithPenColour(p, circle);
             QPainterPath mark;
             // A stem and a very short segment above it; the round cap of the 2.4-unit clearing
             // pen turns the short segment into the dot of the i.
             mark.moveTo(12, 11);
             mark.lineTo(12, 17);
             mark.moveTo(12, 7.2);
             mark.lineTo(12, 7.4);
             clearStroke(p, mark, 2.4);
         }},
        {QStringLiteral("magnifyingglass"),
         [](QPainter& p) {
             p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
             p.drawLine(QPointF(14.8, 14.8), QPointF(20.5, 20.5));
         }},
        {QStringLiteral("minus.circle"),
         [](QPainter& p) {
             p.drawEllipse(QPointF(12, 12), 9, 9);
             p.drawLine(QPointF(8, 12), QPointF(16, 12));
         }},
        {QStringLiteral("plus"),
         [](QPainter& p) {
             p.drawLine(QPointF(12, 4), QPointF(12, 20));
             p.drawLine(QPointF(4, 12), QPointF(20, 12));
         }},
        {QStringLiteral("pencil"),
         [](QPainter& p) {
             QPainterPath path;
             path.moveTo(4, 20);
             path.lineTo(5, 15.5);
             path.lineTo(16, 4.5);
             path.lineTo(19.5, 8);
             path.lineTo(8.5, 19);
             path.closeSubpath();
             p.drawPath(path);
             p.drawLine(QPointF(13.5, 7), QPointF(17, 10.5));
         }},
        {QStringLiteral("trash"),
         [](QPainter& p) {
             p.drawLine(QPointF(3.5, 6), QPointF(20.5, 6));
             p.drawPolyline(QPolygonF({{9, 6}, {9, 3.5}, {15, 3.5}, {15, 6}}));
             p.drawPolyline(QPolygonF({{5.5, 6}, {6.5, 21}, {17.5, 21}, {18.5, 6}}));
             p.drawLine(QPointF(10, 10), QPointF(10, 17));
             p.drawLine(QPointF(14, 10), QPointF(14, 17));
         }},
        {QStringLiteral("envelope"),
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
             p.drawPolyline(QPolygonF({{3.5, 6.5}, {12, 13}, {20.5, 6.5}}));
         }},
        {QStringLiteral("square.and.arrow.up"),
         [](QPainter& p) {
             openBox(p);
             arrow(p, 12, 2.5, 15, false);
         }},
        {QStringLiteral("square.and.arrow.down"),
         [](QPainter& p) {
             openBox(p);
             arrow(p, 12, 2.5, 15, true);
         }},
        {QStringLiteral("arrow.clockwise"),
         [](QPainter& p) {
             // Sweeping 300 degrees from 60 ends the arc at three o'clock. The polyline is the
             // arrowhead at the arc's 60-degree end, near (16, 5).
             p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 300 * 16);
             p.drawPolyline(QPolygonF({{16, 2.5}, {16.2, 6.3}, {12.5, 6.8}}));
         }},
    };
    return table;
}

// "bell.slash" is "bell" with a stroke across; the stroke is cut free of the drawing beneath it.
QString slashBase(const QString& name)
{
    // Strips the suffix or returns empty. For example, "bell.slash" gives "bell" and "bell" gives
    // an empty text. ".slash" on its own also gives empty, so callers look it up whole as an
    // ordinary name.
    const QString suffix = QStringLiteral(".slash");
    return name.endsWith(suffix) ? name.left(name.size() - suffix.size()) : QString();
}

void drawSlash(QPainter& p)
{
    QPainterPath slash;
    slash.moveTo(3, 3);
    slash.lineTo(21, 21);
    // Clears a band 5.2 units wide, then the 2-unit stroke goes down its middle. This leaves a
    // transparent gap of 1.6 units on each side, between the slash and the icon beneath.
    clearStroke(p, slash, kStroke * 2.6);
    // Uses the pen the caller set, so the slash has the icon's colour and width.
    p.drawPath(slash);
}

void drawUnknown(QPainter& p)
{
    // The same rounded square as "square", with a question mark made of a two-curve hook and a
    // point below it.
    p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 4, 4);
    QPainterPath mark;
    mark.moveTo(9.5, 9.5);
    mark.cubicTo(9.5, 6.5, 14.5, 6.5, 14.5, 9.5);
    mark.cubicTo(14.5, 11.5, 12, 11.5, 12, 14);
    p.drawPath(mark);
    p.drawPoint(QPointF(12, 17));
}
} // namespace

namespace platform {
bool IconPainter::knows(const QString& symbolName)
{
    const QString base = slashBase(symbolName);
    // The same lookup as paint, without drawing. A slashed name counts as known when its base is
    // in the table, so "trash.slash" is known although no entry names it.
    return drawings().contains(base.isEmpty() ? symbolName : base);
}

void IconPainter::paintSlash(QPainter& painter, const QRectF& rect, const QColor& color)
{
    // The same transform and pen as paint, so the slash lines up with an icon painted into the
    // same rect.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / kGrid, rect.height() / kGrid);
    painter.setPen(QPen(color, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawSlash(painter);
    painter.restore();
}

bool IconPainter::paint(QPainter& painter, const QString& symbolName, const QRectF& rect, const QColor& color)
{
    // Everything set from here on is undone by restore, so the caller gets its painter back
    // unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / kGrid, rect.height() / kGrid);
    painter.setPen(QPen(color, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Outline drawings need no brush; the filled ones set their own through fillWithPenColour.
    painter.setBrush(Qt::NoBrush);

    const QString base = slashBase(symbolName);
    // A slashed name looks up its base; any other name is looked up as given.
    const auto found = drawings().constFind(base.isEmpty() ? symbolName : base);
    const bool known = found != drawings().constEnd();
    if (known) {
        (*found)(painter);
        // The slash comes after the icon, so its clearing band cuts through what was just drawn.
        if (!base.isEmpty())
            drawSlash(painter);
    } else {
        // Unknown names, slashed or not, get the question mark without a slash, and paint returns
        // false.
        drawUnknown(painter);
    }
    painter.restore();
    return known;
}
} // namespace platform

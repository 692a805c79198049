/*
 * Paints a soft shadow for a target widget onto an ancestor that has room for it. The constructor
 * and setShadow pick that ancestor (the canvas) with chooseCanvas. An event filter on the target
 * repaints the old and new shadow areas whenever the target moves, resizes, shows or hides. An
 * event filter on the canvas draws the shadow when the canvas's Paint event arrives, which is
 * before the canvas's own paintEvent. A canvas that sets kPaintsShadowsItself instead calls
 * paintShadowsWithin at the end of its own paint. Every draw stretches a cached, blurred
 * nine-slice template that depends only on the corner radius, the blur radius and the colour's
 * RGB.
 */
#include "DropShadow.h"

#include <QCache>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cmath>
#include <vector>

namespace {
// The blur is a Gaussian of sigma = radius / 2, drawn out to three sigmas.
qreal spreadOf(qreal radius)
{
    // Three sigmas of sigma = radius / 2 is 1.5 × radius; radius 8 gives a spread of 12 points.
    return std::ceil(radius * 1.5);
}

// Three box blurs of the alpha channel approximate the Gaussian.
void boxBlurAlpha(QImage& image, int boxRadius)
{
    if (boxRadius <= 0)
        return;
    const int w = image.width();
    const int h = image.height();
    std::vector<int> alpha(size_t(w * h));
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y * w + x)] = qAlpha(line[x]);
    }
    std::vector<int> scratch(alpha.size());
    const int window = 2 * boxRadius + 1;
    // A sliding-window sum along each row (horizontal) or column: pixels beyond the edge count as
    // zero, and each step adds the pixel entering the window and drops the one leaving it, so one
    // pass costs O(length) whatever boxRadius is.
    auto pass = [&](std::vector<int>& from, std::vector<int>& to, bool horizontal) {
        const int lines = horizontal ? h : w;
        const int length = horizontal ? w : h;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> int& {
                return horizontal ? from[size_t(l * w + i)] : from[size_t(i * w + l)];
            };
            int sum = 0;
            for (int i = -boxRadius; i <= boxRadius; ++i)
                sum += (i >= 0 && i < length) ? at(i) : 0;
            for (int i = 0; i < length; ++i) {
                (horizontal ? to[size_t(l * w + i)] : to[size_t(i * w + l)]) = sum / window;
                const int out = i - boxRadius;
                const int in = i + boxRadius + 1;
                sum += (in < length ? at(in) : 0) - (out >= 0 ? at(out) : 0);
            }
        }
    };
    // Each round is a horizontal pass into scratch and a vertical pass back, so the result ends in
    // alpha.
    for (int round = 0; round < 3; ++round) {
        pass(alpha, scratch, true);
        pass(scratch, alpha, false);
    }
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(0, 0, 0, alpha[size_t(y * w + x)]);
    }
}

// A blurred rounded square whose middle row and column stretch: the nine slices of every shadow of
// the same corner radius and blur.
QImage shadowTemplate(qreal cornerRadius, qreal radius, const QColor& color)
{
    // Keyed without the colour's alpha, so shadows that differ only in opacity share one image;
    // the cache owns the copies it is given and keeps up to 64 of them.
    static QCache<QString, QImage> cache(64);
    const QString key = QString::number(cornerRadius) + QLatin1Char('/') + QString::number(radius) +
                        QLatin1Char('/') + QString::number(color.rgb(), 16);
    if (QImage* cached = cache.object(key))
        return *cached;
    const int spread = int(spreadOf(radius));
    const int corner = int(std::ceil(cornerRadius));
    // A square of 2·corner+1 set 2·spread in from every side. Corner 8 and spread 12 give side 65,
    // a square from 24 to 41, and a middle row and column one pixel wide.
    const int side = 2 * (corner + 2 * spread) + 1;
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(2 * spread, 2 * spread, 2 * corner + 1, 2 * corner + 1), cornerRadius,
                             cornerRadius);
        painter.fillPath(shape, Qt::black);
    }
    // Three boxes of radius b give a Gaussian of sigma² = b(b+1); sigma is radius / 2.
    const qreal sigma = radius / 2.0;
    // Solves b(b+1) = sigma² for b. Radius 8 gives sigma 4, (√65 − 1) / 2 ≈ 3.53, and so box 4.
    const int box = int(std::lround((std::sqrt(1.0 + 4.0 * sigma * sigma) - 1.0) / 2.0));
    boxBlurAlpha(image, box);
    {
        // The blurred alpha in the shadow's colour; its opacity is applied when it is drawn.
        QPainter tint(&image);
        // SourceIn keeps the blurred alpha and replaces only the colour.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), QColor(color.rgb()));
    }
    cache.insert(key, new QImage(image));
    return image;
}
} // namespace

namespace ui {
DropShadow::DropShadow(QWidget* target, const QColor& color, qreal radius, qreal offsetY, qreal cornerRadius)
    : QObject(target), m_target(target), m_color(color), m_radius(radius), m_offsetY(offsetY),
      m_cornerRadius(cornerRadius)
{
    // of() and paintShadowsWithin find shadows by this name; as a child of target the shadow is
    // deleted with it.
    setObjectName(QStringLiteral("dropShadow"));
    target->installEventFilter(this);
    chooseCanvas();
}

DropShadow* DropShadow::of(const QWidget* widget)
{
    return widget ? widget->findChild<DropShadow*>(QStringLiteral("dropShadow"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void DropShadow::setShadow(const QColor& color, qreal radius, qreal offsetY)
{
    // Adding 1 avoids qFuzzyCompare failing for values near zero; an unchanged shadow causes no
    // repaint.
    if (color == m_color && qFuzzyCompare(radius + 1, m_radius + 1) &&
        qFuzzyCompare(offsetY + 1, m_offsetY + 1))
        return;
    m_color = color;
    m_radius = radius;
    m_offsetY = offsetY;
    chooseCanvas();
    repaintCanvas();
}

QRect DropShadow::shadowRect() const
{
    const int spread = int(spreadOf(m_radius));
    return m_target->geometry().adjusted(-spread, -spread, spread, spread).translated(0, qRound(m_offsetY));
}

void DropShadow::chooseCanvas()
{
    // The nearest ancestor whose area holds the whole shadow; the parent when none does.
    QWidget* parent = m_target->parentWidget();
    QWidget* canvas = parent;
    if (parent) {
        QRect area = shadowRect();
        // area starts in the parent's coordinates and is moved into each next ancestor's
        // coordinates by that widget's pos(); the walk stops at a window or the top widget.
        for (QWidget* w = parent; w; w = w->parentWidget()) {
            if (w->rect().contains(area)) {
                canvas = w;
                break;
            }
            if (w->isWindow() || !w->parentWidget())
                break;
            area.translate(w->pos());
        }
    }
    if (canvas == m_canvas)
        return;
    // The old canvas loses the filter and is updated, so the shadow it last showed is erased.
    if (m_canvas) {
        m_canvas->removeEventFilter(this);
        m_canvas->update();
    }
    m_canvas = canvas;
    if (m_canvas)
        m_canvas->installEventFilter(this);
}

void DropShadow::repaintCanvas()
{
    if (!m_canvas)
        return;
    const QRect old = m_paintedRect;
    const QPoint origin = m_target->parentWidget()->mapTo(m_canvas, QPoint(0, 0));
    m_paintedRect = shadowRect().translated(origin);
    // Updating the union clears the shadow's previous place as well as drawing the new one.
    m_canvas->update(old.united(m_paintedRect));
}

bool DropShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            chooseCanvas();
            repaintCanvas();
            break;
        // A new parent only changes where the shadow is drawn; nothing is painted here.
        case QEvent::ParentChange: chooseCanvas(); break;
        default: break;
        }
    } else if (watched == m_canvas && event->type() == QEvent::Paint &&
               !m_canvas->property(kPaintsShadowsItself).toBool()) {
        // Drawn after the canvas's background and before its own drawing and its children.
        paintOn(m_canvas);
    }
    // Never consumes the event, so the canvas still paints itself over the shadow.
    return QObject::eventFilter(watched, event);
}

void DropShadow::paintShadowsWithin(QWidget* canvas)
{
    // findChildren searches all descendants; only shadows whose canvas is this one are drawn, so
    // none is drawn twice.
    const QList<DropShadow*> shadows = canvas->findChildren<DropShadow*>(QStringLiteral("dropShadow"));
    for (DropShadow* shadow : shadows) {
        if (shadow->m_canvas == canvas)
            shadow->paintOn(canvas);
    }
}

void DropShadow::paintOn(QWidget* canvas)
{
    // A fully transparent colour draws nothing, since its alpha becomes the painter's opacity.
    if (!m_target->isVisible() || m_color.alpha() == 0 || !m_target->parentWidget())
        return;
    const QImage tinted = shadowTemplate(m_cornerRadius, m_radius, m_color);
    const int spread = int(spreadOf(m_radius));
    const int corner = int(std::ceil(m_cornerRadius)) + 2 * spread;
    const QPoint origin = m_target->parentWidget()->mapTo(canvas, QPoint(0, 0));
    const QRect face = m_target->geometry().translated(origin).translated(0, qRound(m_offsetY));
    const QRect area = face.adjusted(-2 * spread, -2 * spread, 2 * spread, 2 * spread);
    // Face 100×40 with spread 12 and corner radius 8 gives an area of 148×88 and corners of 32;
    // anything narrower than two corners is skipped.
    if (area.width() < 2 * corner || area.height() < 2 * corner)
        return;

    QPainter painter(canvas);
    painter.setOpacity(m_color.alphaF());
    const int s = tinted.width();
    const int middle = s - 2 * corner;
    const int l = area.left();
    const int t = area.top();
    const int r = area.right() + 1;
    const int b = area.bottom() + 1;
    const int innerW = area.width() - 2 * corner;
    const int innerH = area.height() - 2 * corner;
    auto draw = [&](int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
        if (w > 0 && h > 0)
            painter.drawImage(QRect(x, y, w, h), tinted, QRect(sx, sy, sw, sh));
    };
    // The four corners are copied unscaled; the edges stretch the template's middle strip along
    // one axis, and the centre stretches it along both.
    draw(l, t, corner, corner, 0, 0, corner, corner);
    draw(r - corner, t, corner, corner, s - corner, 0, corner, corner);
    draw(l, b - corner, corner, corner, 0, s - corner, corner, corner);
    draw(r - corner, b - corner, corner, corner, s - corner, s - corner, corner, corner);
    draw(l + corner, t, innerW, corner, corner, 0, middle, corner);
    draw(l + corner, b - corner, innerW, corner, corner, s - corner, middle, corner);
    draw(l, t + corner, corner, innerH, 0, corner, corner, middle);
    draw(r - corner, t + corner, corner, innerH, s - corner, corner, corner, middle);
    draw(l + corner, t + corner, innerW, innerH, corner, corner, middle, middle);
}
} // namespace ui

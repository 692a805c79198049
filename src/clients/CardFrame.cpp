/*
 * Paints a rounded card over a blurred drop shadow. The constructor reserves room for the shadow
 * on every side as contents margins. The shadow is drawn as an alpha mask, blurred by repeated box
 * blurs, and cached until the widget's size changes. paintEvent draws the cached shadow first,
 * then the filled card over it.
 */
#include "CardFrame.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace {
// Three box blurs approximate a Gaussian; a blur radius r spreads the shadow about r pixels.
constexpr int kBlurPasses = 3;

// Blurs the alpha bytes in place with a running sum over a window of 2r+1 pixels, rows first and
// then columns, three times. Pixels past the edges count as zero, so the shadow fades out toward
// the image border. With r = 6 the window is 13 pixels.
void boxBlurAlpha(QImage& image, int radius)
{
    if (radius < 1)
        return;
    const int width = image.width();
    const int height = image.height();
    // The buffer is sized for the longer side so one buffer serves both rows and columns. Each
    // line is copied into it first, because the sum must read original values that the loop is
    // overwriting.
    std::vector<int> line(std::max(width, height));
    const int window = 2 * radius + 1;
    const auto blurLine = [&](uchar* data, int length, int stride) {
        for (int i = 0; i < length; ++i)
            line[i] = data[i * stride];
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0;
        for (int i = 0; i < length; ++i) {
            data[i * stride] = uchar(sum / window);
            const int out = i - radius;
            const int in = i + radius + 1;
            sum += (in < length ? line[in] : 0) - (out >= 0 ? line[out] : 0);
        }
    };
    for (int pass = 0; pass < kBlurPasses; ++pass) {
        for (int y = 0; y < height; ++y)
            blurLine(image.scanLine(y), width, 1);
        for (int x = 0; x < width; ++x)
            blurLine(image.bits() + x, height, int(image.bytesPerLine()));
    }
}
} // namespace

CardFrame::CardFrame(const Look& look, QWidget* parent) : QWidget(parent), m_look(look)
{
    // The margin covers the blur reach plus the larger offset component: radius 12 and offset (0,
    // 4) give 16 on every side.
    m_shadowMargin = int(std::ceil(
        look.shadowRadius + std::max(std::abs(look.shadowOffset.x()), std::abs(look.shadowOffset.y()))));
    setContentsMargins(m_shadowMargin, m_shadowMargin, m_shadowMargin, m_shadowMargin);
}

QRect CardFrame::cardRect() const
{
    return rect().adjusted(m_shadowMargin, m_shadowMargin, -m_shadowMargin, -m_shadowMargin);
}

const QImage& CardFrame::shadowImage()
{
    // The cache is keyed on size alone; m_look is set only in the constructor.
    if (m_shadow.size() == size())
        return m_shadow;
    QImage alpha(size(), QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The default opacity of 0.06 gives an alpha of 15.
        painter.setBrush(QColor(0, 0, 0, int(std::lround(255 * m_look.shadowOpacity))));
        painter.drawRoundedRect(QRectF(cardRect()).translated(m_look.shadowOffset), m_look.cornerRadius,
                                m_look.cornerRadius);
    }
    // Half the shadow radius is used per box pass: 12 gives r = 6, blurred three times.
    boxBlurAlpha(alpha, int(std::lround(m_look.shadowRadius / 2)));
    m_shadow = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    // Black colour with the blurred mask as its alpha, so the shadow only darkens what lies under
    // it.
    m_shadow.fill(Qt::black);
    m_shadow.setAlphaChannel(alpha);
    return m_shadow;
}

void CardFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, shadowImage());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_look.fill);
    painter.drawRoundedRect(QRectF(cardRect()), m_look.cornerRadius, m_look.cornerRadius);
}

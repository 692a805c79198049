/*
 * Shows a confirmation banner whose coming and going is an animation of a FadeScaleEffect's
 * progress property. The constructor builds the tinted face with its symbol, title and optional
 * detail, and starts the banner hidden at progress 0. setShown() animates from the current
 * progress to 1 or 0, showing the widget before a fade-in and hiding it from the finished handler
 * after a fade-out. floatOver() moves the banner into a scroll area's viewport and watches that
 * viewport's resizes, so placeOverArea() keeps it across the top of the visible part.
 */
#include "FadeScaleBanner.h"

#include "Accessibility.h"
#include "Colors.h"
#include "FadeScaleEffect.h"
#include "Icons.h"
#include "TextLabel.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSymbolSize = 48;
constexpr int kTitleSize = 18;
constexpr int kDetailSize = 14;
constexpr int kSpacing = 12;
constexpr QMargins kPadding{20, 24, 20, 24};
constexpr double kFillOpacity = 0.1;
constexpr double kBorderOpacity = 0.3;

QString faceStyleSheet(const QColor& fill, const QColor& border)
{
    return QStringLiteral("QFrame#bannerFace { background: %1; border: 2px solid %2; border-radius: 16px; }")
        .arg(ui::cssColor(fill), ui::cssColor(border));
}

// The colour of color at opacity laid over background, as one opaque colour.
QColor over(const QColor& color, double opacity, const QColor& background)
{
    const auto mix = [opacity](int top, int bottom) {
        // With an opacity of 0.1, a top of 200 over a bottom of 250 gives 20 + 225 = 245.
        return int(std::lround(top * opacity + bottom * (1 - opacity)));
    };
    return QColor(mix(color.red(), background.red()), mix(color.green(), background.green()),
                  mix(color.blue(), background.blue()));
}
} // namespace

namespace ui {
FadeScaleBanner::FadeScaleBanner(const QString& symbolName, const QString& title, const QString& detail,
                                 const QColor& accent, QWidget* parent)
    : QWidget(parent), m_accent(accent)
{
    setAccessibleName(title);
    // A confirmation is heard when it comes in, not only seen.
    setAccessibleStatus(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* face = new QFrame(this);
    m_face = face;
    face->setObjectName(QStringLiteral("bannerFace"));
    // Inside a layout the face uses translucent accent tints; floatOver() replaces them with
    // opaque mixes.
    face->setStyleSheet(faceStyleSheet(withAlpha(accent, kFillOpacity), withAlpha(accent, kBorderOpacity)));
    outer->addWidget(face);
    auto* layout = new QVBoxLayout(face);
    layout->setContentsMargins(kPadding);
    layout->setSpacing(kSpacing);
    auto* symbol = new QLabel(face);
    symbol->setPixmap(platform::Icons::pixmap(symbolName, kSymbolSize, accent, devicePixelRatioF()));
    symbol->setAccessibleName(title);
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    m_title = textLabel(title, kTitleSize, QFont::DemiBold, accent, face);
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    if (!detail.isEmpty())
        layout->addWidget(textLabel(detail, kDetailSize, QFont::Normal, colors::secondaryText(), face), 0,
                          Qt::AlignHCenter);

    m_effect = new FadeScaleEffect(this);
    // The effect itself starts at 1; setting 0 makes the first setShown(true) grow from nothing.
    m_effect->setProgress(0.0);
    setGraphicsEffect(m_effect);
    m_animation = new QPropertyAnimation(m_effect, "progress", this);
    m_animation->setDuration(int(kTransitionDuration.count()));
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QPropertyAnimation::finished, this, [this] {
        // finished also fires after a fade-in; m_shown lets only a finished fade-out hide the
        // banner.
        if (!m_shown)
            hide();
    });
    hide();
}

void FadeScaleBanner::setShown(bool shown)
{
    // A repeated request returns early and leaves a running animation alone.
    if (m_shown == shown)
        return;
    m_shown = shown;
    m_animation->stop();
    // Starting from the current progress makes a reversal smooth: a fade-out at 0.4 grows back
    // from 0.4 instead of jumping.
    m_animation->setStartValue(m_effect->progress());
    m_animation->setEndValue(shown ? 1.0 : 0.0);
    if (shown) {
        // The banner is placed and shown before the animation starts, so its first frame is drawn
        // in place. A fade-out leaves it visible until finished.
        placeOverArea();
        show();
    }
    m_animation->start();
}

void FadeScaleBanner::floatOver(QScrollArea* area, int inset, const QColor& background)
{
    m_area = area;
    m_inset = inset;
    m_face->setStyleSheet(
        faceStyleSheet(over(m_accent, kFillOpacity, background), over(m_accent, kBorderOpacity, background)));
    // A child of the viewport beside the form: the area scrolls the form, not the banner.
    setParent(area->viewport());
    // Watching the viewport lets every resize of the area re-place the banner.
    area->viewport()->installEventFilter(this);
    placeOverArea();
    // Reparenting leaves the banner hidden until setShown(true) brings it in.
    hide();
}

void FadeScaleBanner::placeOverArea()
{
    if (!m_area)
        return;
    // A viewport of 600 with an inset of 16 gives a width of 568; a viewport narrower than twice
    // the inset gives 0.
    const int width = std::max(0, m_area->viewport()->width() - 2 * m_inset);
    // A banner whose layout depends on its width takes the height for that width; otherwise it
    // takes its size hint.
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    setGeometry(m_inset, m_inset, width, height);
    // The banner shares the viewport with the form, so it is raised above it.
    raise();
}

bool FadeScaleBanner::eventFilter(QObject* watched, QEvent* event)
{
    if (m_area && watched == m_area->viewport() && event->type() == QEvent::Resize)
        placeOverArea();
    // The event is never consumed, so the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}
} // namespace ui

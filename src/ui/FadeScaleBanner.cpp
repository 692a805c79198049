#include "FadeScaleBanner.h"

#include "Colors.h"
#include "FadeScaleEffect.h"
#include "Icons.h"
#include "TextLabel.h"

#include <QFrame>
#include <QLabel>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {
constexpr int kSymbolSize = 48;
constexpr int kTitleSize = 18;
constexpr int kDetailSize = 14;
constexpr int kSpacing = 12;
constexpr QMargins kPadding{20, 24, 20, 24};
constexpr double kFillOpacity = 0.1;
constexpr double kBorderOpacity = 0.3;
} // namespace

namespace ui {
FadeScaleBanner::FadeScaleBanner(const QString& symbolName, const QString& title, const QString& detail,
                                 const QColor& accent, QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(title);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* face = new QFrame(this);
    face->setObjectName(QStringLiteral("bannerFace"));
    face->setStyleSheet(
        QStringLiteral("QFrame#bannerFace { background: %1; border: 2px solid %2;"
                       " border-radius: 16px; }")
            .arg(cssColor(withAlpha(accent, kFillOpacity)), cssColor(withAlpha(accent, kBorderOpacity))));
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
    m_effect->setProgress(0.0);
    setGraphicsEffect(m_effect);
    m_animation = new QPropertyAnimation(m_effect, "progress", this);
    m_animation->setDuration(int(kTransitionDuration.count()));
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QPropertyAnimation::finished, this, [this] {
        if (!m_shown)
            hide();
    });
    hide();
}

void FadeScaleBanner::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    m_animation->stop();
    m_animation->setStartValue(m_effect->progress());
    m_animation->setEndValue(shown ? 1.0 : 0.0);
    if (shown)
        show();
    m_animation->start();
}
} // namespace ui

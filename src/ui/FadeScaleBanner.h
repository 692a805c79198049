#pragma once
// Kit: the banner that confirms a step in an editor ("Nastavení úspěšně uloženo!"): a symbol, a title
// in the accent colour and a grey detail line, centred on a rounded face tinted with the accent and
// edged with it. setShown() brings it in and out by fading and scaling about its centre together
// (FadeScaleEffect, 0.25 s); it is hidden once faded out.

#include <QColor>
#include <QWidget>

#include <chrono>

class FadeScaleEffect;
class QLabel;
class QPropertyAnimation;

namespace ui {
class FadeScaleBanner : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTransitionDuration{250};

    FadeScaleBanner(const QString& symbolName, const QString& title, const QString& detail,
                    const QColor& accent, QWidget* parent = nullptr);

    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    FadeScaleEffect* effect() const { return m_effect; }
    QLabel* titleLabel() const { return m_title; }

private:
    bool m_shown = false;
    QLabel* m_title = nullptr;
    FadeScaleEffect* m_effect = nullptr;
    QPropertyAnimation* m_animation = nullptr;
};
} // namespace ui

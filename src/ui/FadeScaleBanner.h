#pragma once
// Kit: the banner that confirms a step in an editor ("Nastavení úspěšně uloženo!"): a symbol, a title
// in the accent colour and a grey detail line, centred on a rounded face tinted with the accent and
// edged with it. setShown() brings it in and out by fading and scaling about its centre together
// (FadeScaleEffect, 0.25 s); it is hidden once faded out. A screen reader is told of it when it comes
// in. Over a long scrolling form it floats at the top of the visible part (floatOver()), so a save
// pressed with the form scrolled down is confirmed where the user looks.

#include <QColor>
#include <QWidget>

#include <chrono>

class FadeScaleEffect;
class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QFrame;

namespace ui {
class FadeScaleBanner : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTransitionDuration{250};

    FadeScaleBanner(const QString& symbolName, const QString& title, const QString& detail,
                    const QColor& accent, QWidget* parent = nullptr);

    void setShown(bool shown);
    // Takes the banner out of any layout and floats it over the top of area's visible part, inset by
    // inset on the top and the sides, whatever the area is scrolled to; its face is made opaque in the
    // colour it has over background, so the form under it does not show through.
    void floatOver(QScrollArea* area, int inset, const QColor& background);
    bool isShown() const { return m_shown; }
    FadeScaleEffect* effect() const { return m_effect; }
    QLabel* titleLabel() const { return m_title; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeOverArea();

    bool m_shown = false;
    QColor m_accent;
    QFrame* m_face = nullptr;
    QScrollArea* m_area = nullptr;
    int m_inset = 0;
    QLabel* m_title = nullptr;
    FadeScaleEffect* m_effect = nullptr;
    QPropertyAnimation* m_animation = nullptr;
};
} // namespace ui

#pragma once
// Kit: a check box drawn as a switch: its text on the left and a sliding knob at the right edge, green
// track when on. Used for the yes/no settings of the forms.

#include <QCheckBox>

class QVariantAnimation;

class SwitchToggle : public QCheckBox
{
    Q_OBJECT

public:
    static constexpr int kTrackWidth = 38;
    static constexpr int kTrackHeight = 22;

    explicit SwitchToggle(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // 0 off, 1 on; animated between them so the knob slides.
    qreal m_position = 0.0;
    QVariantAnimation* m_slide = nullptr;
};

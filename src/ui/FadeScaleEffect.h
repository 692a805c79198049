#pragma once
// Kit: a graphics effect that lets a widget come and go by fading and scaling about its centre at once:
// at progress 0 it is invisible and shrunk to a point, at 1 it is drawn as it is.

#include <QGraphicsEffect>

class FadeScaleEffect : public QGraphicsEffect
{
    Q_OBJECT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress)

public:
    explicit FadeScaleEffect(QObject* parent = nullptr);

    qreal progress() const { return m_progress; }
    // Clamped to 0..1.
    void setProgress(qreal progress);

protected:
    void draw(QPainter* painter) override;

private:
    qreal m_progress = 1.0;
};

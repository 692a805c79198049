#pragma once
// A white card with rounded corners and a soft drop shadow, the container of the list and of the
// search field. The shadow needs room: the card's edge lies shadowMargin() inside the widget, and the
// widget's contents margins are set so that children sit on the card.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

class CardFrame : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        qreal cornerRadius = 20;
        qreal shadowOpacity = 0.06;
        qreal shadowRadius = 12;
        QPointF shadowOffset{0, 4};
        QColor fill = Qt::white;
    };

    explicit CardFrame(const Look& look, QWidget* parent = nullptr);

    int shadowMargin() const { return m_shadowMargin; }
    // The card itself, inside the room kept for the shadow.
    QRect cardRect() const;
    const Look& look() const { return m_look; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& shadowImage();

    Look m_look;
    int m_shadowMargin = 0;
    QImage m_shadow;
};

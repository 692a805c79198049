#pragma once
// Kit: one figure of the statistics grid: its caption above the formatted value in the figure's colour,
// on a white card.

#include "Card.h"

class QLabel;

class StatCard : public ui::Card
{
    Q_OBJECT

public:
    StatCard(const QString& label, const QString& value, const QColor& color, QWidget* parent = nullptr);

    QString label() const;
    QString value() const;
    QColor color() const { return m_color; }
    void setValue(const QString& value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A narrow column shrinks the figure's text until it fits instead of cutting it off.
    void fitValue();

    QLabel* m_label = nullptr;
    QLabel* m_value = nullptr;
    QColor m_color;
};

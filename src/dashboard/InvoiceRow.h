#pragma once
// One invoice of the recent-invoices list, for reading only: its number and "Faktura" on the left,
// the total with VAT and the state in its colour on the right. The row greys while the pointer is
// over it.

#include "Faktura.h"

#include <QWidget>

namespace ui {
class AnimatedLevel;
}

class InvoiceRow : public QWidget
{
    Q_OBJECT

public:
    explicit InvoiceRow(const Faktura& faktura, QWidget* parent = nullptr);

    const Faktura& faktura() const { return m_faktura; }
    bool isHovered() const { return m_hovered; }
    // Rounds the hover background at the card's top or bottom corners.
    void setRoundedEdges(bool top, bool bottom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);

    Faktura m_faktura;
    bool m_hovered = false;
    ui::AnimatedLevel* m_hoverLevel = nullptr;
    bool m_roundTop = false;
    bool m_roundBottom = false;
};

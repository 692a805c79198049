#pragma once
// Kit: a push button drawn in ZevoraButtonStyle: the label (an optional symbol and the text) inset on a
// rounded face with a shadow; pressing shrinks it to 0.96 and tightens the shadow, releasing springs
// it back. A disabled button looks the same as an enabled one. Keyboard focus shows as a ring inside
// the face; Enter, Space and the accessibility action "Press" click it.

#include "ZevoraButtonStyle.h"

#include <QPushButton>

class QVariantAnimation;

class ZevoraButton : public QPushButton
{
    Q_OBJECT

public:
    ZevoraButton(const QString& text, ZevoraButtonStyle::Style style, QWidget* parent = nullptr);

    ZevoraButtonStyle::Style buttonStyle() const { return m_style.style(); }
    // A symbol name ("plus", "trash") drawn before the text in the label colour, at iconSize.
    void setSymbol(const QString& symbolName, int iconSize = 16);
    QString symbol() const { return m_symbol; }
    // A label colour of the button's own instead of the style's.
    void setLabelColor(const QColor& color);
    // While busy, a spinning progress indicator stands before the text in place of the symbol (for work
    // that the button started and that is still running).
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // 0 released, 1 fully pressed; the press animation moves it.
    qreal pressProgress() const { return m_pressProgress; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void animatePress(bool pressed);
    void applyPressProgress(qreal progress);

    ZevoraButtonStyle m_style;
    QString m_symbol;
    QColor m_labelColor;
    qreal m_pressProgress = 0.0;
    // The focus ring shows only for focus reached with the keyboard.
    bool m_keyboardFocus = false;
    QVariantAnimation* m_pressAnimation = nullptr;
    bool m_busy = false;
    qreal m_spinAngle = 0.0;
    QVariantAnimation* m_spinAnimation = nullptr;
};

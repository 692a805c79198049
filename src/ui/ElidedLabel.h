#pragma once
// Kit: labels for texts of any length typed by the user (names, e-mails, cities). ElidedLabel keeps
// one line and cuts what does not fit with "…" (at the end, or in the middle for an e-mail), so a long
// name never widens its row; WrappingLabel breaks its text over as many lines as the width needs, even
// inside a long word. Both ask for little width of their own and keep the whole text as their
// accessible name.

#include <QLabel>

namespace ui {
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text, Qt::TextElideMode mode = Qt::ElideRight, QWidget* parent = nullptr);

    // Whether the last paint had to cut the text.
    bool isElided() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode m_mode;
};

class WrappingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrappingLabel(const QString& text = QString(), QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The kit's labels in ui::font(size, weight) and colour, as textLabel() makes them.
ElidedLabel* elidedLabel(const QString& text, qreal size, QFont::Weight weight, const QColor& color,
                         Qt::TextElideMode mode = Qt::ElideRight, QWidget* parent = nullptr);
WrappingLabel* wrappingLabel(const QString& text, qreal size, QFont::Weight weight, const QColor& color,
                             QWidget* parent = nullptr);
} // namespace ui

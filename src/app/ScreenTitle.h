#pragma once
// The large title at the top of a screen ("Dashboard", "Klienti"): size 42, bold, dark grey, padded
// by 48 left and right, 52 above and 40 below.

#include <QWidget>

class QLabel;

namespace ui {
class ScreenTitle : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSideInset = 48;
    static constexpr int kTopInset = 52;
    static constexpr int kBottomInset = 40;

    explicit ScreenTitle(const QString& text, QWidget* parent = nullptr);

    QString text() const;
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label = nullptr;
};
} // namespace ui

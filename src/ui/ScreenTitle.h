#pragma once
// Kit: the large title at the top of a screen ("Dashboard", "Klienti"): size 42, bold, dark grey.
// ScreenTitle pads it by 48 left and right, 52 above and 40 below for a screen without header
// buttons; screenTitleLabel() is the bare label, which ListScreenFrame puts beside its buttons.

#include <QWidget>

class QLabel;

namespace ui {
// The title label alone, named "title" for tests and by its text for screen readers.
QLabel* screenTitleLabel(const QString& text, QWidget* parent = nullptr);
// The heading of a section of a screen under its title ("Poslední faktury", "Exporty"): size 28, bold,
// dark grey, named by its text.
QLabel* sectionHeading(const QString& text, QWidget* parent = nullptr);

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

/*
 * Shows a screen heading as a bold 42-point label in the dark text colour, inset by the class's
 * side, top and bottom margins; text() reads the label back.
 */
#include "ScreenTitle.h"

#include "Colors.h"
#include "Fonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr qreal kTitleSize = 42;
}

namespace ui {
ScreenTitle::ScreenTitle(const QString& text, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(text, this))
{
    m_label->setFont(ui::font(kTitleSize, QFont::Bold));
    QPalette titlePalette = m_label->palette();
    titlePalette.setColor(QPalette::WindowText, colors::darkText());
    m_label->setPalette(titlePalette);
    // The same text names both the label and the title widget for accessibility.
    m_label->setAccessibleName(text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kSideInset, kTopInset, kSideInset, kBottomInset);
    layout->setSpacing(0);
    layout->addWidget(m_label);
    setAccessibleName(text);
}

QString ScreenTitle::text() const
{
    return m_label->text();
}
} // namespace ui

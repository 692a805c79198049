/*
 * Builds the kit's headings with textLabel() in bold dark text, at size 42 for a title and 28 for
 * a section; ScreenTitle pads the title label by its insets in a one-item layout.
 */
#include "ScreenTitle.h"

#include "Colors.h"
#include "Fonts.h"
#include "TextLabel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr qreal kTitleSize = 42;
constexpr qreal kSectionHeadingSize = 28;
} // namespace

namespace ui {
QLabel* screenTitleLabel(const QString& text, QWidget* parent)
{
    QLabel* label = textLabel(text, font(kTitleSize, QFont::Bold), colors::darkText(), parent);
    label->setObjectName(QStringLiteral("title"));
    return label;
}

QLabel* sectionHeading(const QString& text, QWidget* parent)
{
    return textLabel(text, font(kSectionHeadingSize, QFont::Bold), colors::darkText(), parent);
}

ScreenTitle::ScreenTitle(const QString& text, QWidget* parent)
    : QWidget(parent), m_label(screenTitleLabel(text, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kSideInset, kTopInset, kSideInset, kBottomInset);
    layout->setSpacing(0);
    layout->addWidget(m_label);
    // The container carries the title for screen readers, named by the constructor text.
    setAccessibleName(text);
}

QString ScreenTitle::text() const
{
    return m_label->text();
}
} // namespace ui

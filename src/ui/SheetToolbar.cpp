/*
 * Builds the sheet toolbar as a column of two parts with no margins or spacing. The first is a
 * white bar holding the close button, a stretching centred title and the save button; the second
 * is a 1 px divider under it. setSaveEnabled ties the save button's enabled state to its blue
 * shadow. setSaveVisible hides that button but keeps its room in the row. The sheet wires the
 * buttons' clicks through the accessors.
 */
#include "SheetToolbar.h"

#include "Card.h"
#include "Colors.h"
#include "Fonts.h"
#include "TextLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {
namespace {
constexpr int kButtonTextSize = 16;
constexpr int kTitleSize = 17;
constexpr int kInset = 16;
constexpr qreal kSaveShadowRadius = 8;
constexpr qreal kSaveShadowOffsetY = 4;
constexpr double kSaveShadowOpacity = 0.25;
} // namespace

SheetToolbar::SheetToolbar(const QString& title, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sheetToolbar"));
    m_close = new QPushButton(QStringLiteral("Zavřít"));
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setAccessibleName(QStringLiteral("Zavřít"));
    // With autoDefault off, "Zavřít" does not take the default role when it gets focus, so Return
    // stays with "Uložit".
    m_close->setAutoDefault(false);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setFont(ui::font(kButtonTextSize, QFont::Medium));
    m_close->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; padding: 10px 20px;"
                       " color: %1; }")
            .arg(cssColor(colors::darkText())));

    m_save = new QPushButton(QStringLiteral("Uložit"));
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setAccessibleName(QStringLiteral("Uložit"));
    // As the default button of a dialog, "Uložit" is what Return presses.
    m_save->setDefault(true);
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setFont(ui::font(kButtonTextSize, QFont::DemiBold));
    m_save->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-radius: 12px; padding: 14px 28px; color: white;"
                       " background: %1; }"
                       "QPushButton:disabled { background: %2; }")
            .arg(cssColor(colors::blue()), cssColor(colors::disabledFill())));

    m_title = textLabel(title, kTitleSize, QFont::DemiBold, colors::darkText());
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);

    // The bar is a widget of its own with a white auto-filled palette, so the white stops above
    // the divider, which has its own colour.
    auto* bar = new QWidget;
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Qt::white);
    bar->setPalette(palette);
    auto* row = new QHBoxLayout(bar);
    // Vertical margins are half the horizontal ones: 16 px at the sides, 8 px above and below.
    row->setContentsMargins(kInset, kInset / 2, kInset, kInset / 2);
    row->addWidget(m_close);
    // Stretch 1 gives the title all the width the buttons leave, and its centred alignment puts
    // the text in the middle of that space.
    row->addWidget(m_title, 1);
    row->addWidget(m_save);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(
        QStringLiteral("QFrame { border: none; background: %1; }").arg(cssColor(colors::toolbarDivider())));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(divider);
    // Starting enabled also puts the blue shadow on from the first show.
    setSaveEnabled(true);
}

void SheetToolbar::setSaveEnabled(bool enabled)
{
    m_save->setEnabled(enabled);
    // A disabled button keeps the same shadow radius and offset, but in a transparent colour, so
    // no glow shows.
    applyShadow(m_save, enabled ? withAlpha(colors::blue(), kSaveShadowOpacity) : QColor(Qt::transparent),
                kSaveShadowRadius, kSaveShadowOffsetY);
}
} // namespace ui

namespace ui {
void SheetToolbar::setSaveVisible(bool visible)
{
    QSizePolicy policy = m_save->sizePolicy();
    // Retaining the size while hidden keeps the button's slot in the row, so the title does not
    // shift when "Uložit" is hidden.
    policy.setRetainSizeWhenHidden(true);
    m_save->setSizePolicy(policy);
    m_save->setVisible(visible);
    // The button gives up the default role while hidden and takes it back when shown again.
    m_save->setDefault(visible);
}
} // namespace ui

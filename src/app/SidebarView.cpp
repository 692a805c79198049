/*
 * Builds the sidebar column and keeps its buttons' selection in step with AppState. The
 * constructor creates one SidebarButton for each entry of a static section table, in table order,
 * and starts with the dashboard selected. connectState runs at construction and again on every
 * show, switching to whichever AppState platform::findAppState returns at that moment. A click
 * asks that state to select the section, and the state's selectedViewChanged signal returns
 * through showSelection. Without a state, the click calls showSelection directly.
 */
#include "SidebarView.h"

#include "AppInfo.h"
#include "AppStateLookup.h"
#include "Colors.h"
#include "Fonts.h"
#include "Padded.h"
#include "SidebarButton.h"
#include "TextLabel.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
struct Section
{
    const char* icon;
    QString title;
    AppState::AppView view;
};

// Table order is the order of the buttons from top to bottom, and so also the order the arrow keys
// follow.
const QList<Section>& sections()
{
    static const QList<Section> all = {
        {"chart.bar", QStringLiteral("Dashboard"), AppState::AppView::dashboard},
        {"person.2", QStringLiteral("Klienti"), AppState::AppView::klienti},
        {"doc.text", QStringLiteral("Faktury vydané"), AppState::AppView::faktury},
        {"tray.and.arrow.down", QStringLiteral("Faktury přijaté"), AppState::AppView::prijateFaktury},
        {"chart.pie", QStringLiteral("Reporty"), AppState::AppView::reporty},
        {"bell", QStringLiteral("Připomínky"), AppState::AppView::pripominky},
        {"building.2", QStringLiteral("Firmy"), AppState::AppView::firmy},
        {"icloud", QStringLiteral("Synchronizace"), AppState::AppView::sync},
        {"gearshape", QStringLiteral("Nastavení"), AppState::AppView::nastaveni},
    };
    return all;
}

constexpr qreal kTitleSize = 22;
constexpr qreal kVersionSize = 11;
constexpr int kHeaderSideInset = 28;
constexpr int kHeaderTopInset = 44;
constexpr int kHeaderBottomInset = 36;
constexpr int kButtonsSideInset = 16;
constexpr int kButtonSpacing = 3;
constexpr int kFooterSideInset = 18;
constexpr int kFooterBottomInset = 14;
constexpr double kVersionOpacity = 0.6;

QLabel* whiteLabel(const QString& text, const QFont& font, double opacity, QWidget* parent)
{
    return ui::textLabel(text, font, ui::grey(1.0, opacity), parent);
}
} // namespace

SidebarView::SidebarView(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(kWidth);
    setAccessibleName(QStringLiteral("Postranní panel"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* title = whiteLabel(QStringLiteral("Redadoro"), ui::font(kTitleSize, QFont::Bold), 1.0, this);
    column->addWidget(ui::padded(
        title, QMargins(kHeaderSideInset, kHeaderTopInset, kHeaderSideInset, kHeaderBottomInset), this));

    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(kButtonsSideInset, 0, kButtonsSideInset, 0);
    buttons->setSpacing(kButtonSpacing);
    for (const Section& section : sections()) {
        auto* button =
            new SidebarButton(QString::fromLatin1(section.icon), section.title, section.view, this);
        // The view is captured by value, so each button's lambda keeps its own section.
        connect(button, &QAbstractButton::clicked, this, [this, view = section.view] {
            if (m_state)
                m_state->setSelectedView(view);
            else
                showSelection(view);
        });
        buttons->addWidget(button);
        m_buttons.append(button);
    }
    column->addLayout(buttons);
    column->addStretch(1);

    m_version = whiteLabel(AppInfo::fullVersionString(), ui::font(kVersionSize), kVersionOpacity, this);
    column->addWidget(
        ui::padded(m_version, QMargins(kFooterSideInset, 0, kFooterSideInset, kFooterBottomInset), this));

    // The dashboard is shown selected until a state is found; connectState then replaces it with
    // the state's own selection.
    showSelection(AppState::AppView::dashboard);
    connectState();
}

void SidebarView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    connectState();
}

void SidebarView::connectState()
{
    AppState* state = platform::findAppState(this);
    // Finding the same state again does nothing, so repeated shows never add duplicate
    // connections.
    if (state == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (!m_state)
        return;
    connect(m_state, &AppState::selectedViewChanged, this, &SidebarView::showSelection);
    showSelection(m_state->selectedView());
}

void SidebarView::showSelection(AppState::AppView view)
{
    // Exactly one button is selected when the view is in the table; a view missing from it leaves
    // none selected.
    for (SidebarButton* button : std::as_const(m_buttons))
        button->setSelected(button->view() == view);
}

void SidebarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::colors::sidebarBackground());
}

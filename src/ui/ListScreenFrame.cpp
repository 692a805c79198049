/*
 * Builds a column with a header of title, gap and button row, then an optional search card, then a
 * stacked widget. The stack holds the empty-state page and at most one list page. setList wraps an
 * item view in a card and hands that page to setContent, which replaces any earlier list page.
 * setShowsEmptyState chooses the page on show, updateListHeight caps the card at its rows' height,
 * and every resize lets fitHeader switch the header between one line and a stacked layout.
 */
#include "ListScreenFrame.h"

#include "Card.h"
#include "Colors.h"
#include "Fonts.h"
#include "Icons.h"
#include "ScreenTitle.h"
#include "TextLabel.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int kSearchIconSize = 15;
constexpr int kSearchTextSize = 16;
constexpr int kEmptyIconSize = 48;
constexpr int kEmptyTextSize = 20;
constexpr int kEmptyHintSize = 15;
} // namespace

ListScreenFrame::ListScreenFrame(const QString& title, Search search, QWidget* parent) : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    // The header is a QBoxLayout rather than a QHBoxLayout so that fitHeader can change its
    // direction.
    auto* header = new QBoxLayout(QBoxLayout::LeftToRight);
    m_header = header;
    header->setContentsMargins(kSideMargin, kHeaderTop, kSideMargin, kHeaderBottom);
    m_title = ui::screenTitleLabel(title, this);
    header->addWidget(m_title);
    // The spacer is kept so fitHeader can resize it. On one line it expands and pushes the buttons
    // right; when stacked it becomes a fixed gap between the title and the buttons.
    m_headerGap = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    header->addSpacerItem(m_headerGap);
    m_actions = new QHBoxLayout;
    m_actions->setSpacing(kActionSpacing);
    header->addLayout(m_actions);
    m_column->addLayout(header);

    if (search == Search::shown) {
        auto* searchCard = new ui::Card(this, kSearchCornerRadius, ui::Card::lightShadow());
        auto* searchRow = new QHBoxLayout(searchCard);
        searchRow->setContentsMargins(kSearchPadding, kSearchPadding, kSearchPadding, kSearchPadding);
        auto* searchIcon = new QLabel(searchCard);
        searchIcon->setPixmap(platform::Icons::pixmap(QStringLiteral("magnifyingglass"), kSearchIconSize,
                                                      ui::colors::secondaryText(), devicePixelRatioF()));
        searchIcon->setAccessibleName(QStringLiteral("Hledat"));
        searchRow->addWidget(searchIcon);
        m_search = new QLineEdit(searchCard);
        m_search->setObjectName(QStringLiteral("searchField"));
        m_search->setPlaceholderText(QStringLiteral("Vyhledávání..."));
        m_search->setAccessibleName(QStringLiteral("Vyhledávání"));
        m_search->setFont(ui::font(kSearchTextSize));
        m_search->setFrame(false);
        m_search->setStyleSheet(
            QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                .arg(ui::cssColor(ui::colors::darkText())));
        searchRow->addWidget(m_search, 1);
        auto* searchBlock = new QHBoxLayout;
        searchBlock->setContentsMargins(kSideMargin, kSearchTop, kSideMargin, kSearchBottom);
        searchBlock->addWidget(searchCard);
        m_column->addLayout(searchBlock);
    }

    // The empty state is the stack's first page, so it is on show until setShowsEmptyState chooses
    // another.
    m_content = new QStackedWidget(this);
    m_column->addWidget(m_content, 1);
    m_emptyState = new QWidget(m_content);
    m_emptyState->setObjectName(QStringLiteral("emptyState"));
    m_content->addWidget(m_emptyState);
}

void ListScreenFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Every resize checks again whether the title and the buttons fit on one line.
    fitHeader();
}

void ListScreenFrame::fitHeader()
{
    // Side by side only while the buttons keep their full size and their distance from the title.
    const int needed =
        2 * kSideMargin + m_title->minimumSizeHint().width() + kTitleGap + m_actions->sizeHint().width();
    const bool stacked = width() < needed;
    // Returning when the direction already matches keeps the layout from being invalidated on
    // every resize.
    if (stacked == (m_header->direction() == QBoxLayout::TopToBottom))
        return;
    m_header->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (stacked)
        m_headerGap->changeSize(0, kActionSpacing, QSizePolicy::Minimum, QSizePolicy::Fixed);
    else
        m_headerGap->changeSize(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    // When stacked, the buttons sit at the left under the title. On one line the default alignment
    // lets the expanding gap place them.
    m_header->setAlignment(m_actions, stacked ? Qt::AlignLeft : Qt::Alignment());
    m_header->invalidate();
}

QWidget* ListScreenFrame::actionRow(const QList<QWidget*>& widgets)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kActionSpacing);
    for (QWidget* widget : widgets) {
        widget->setParent(row);
        layout->addWidget(widget);
    }
    return row;
}

void ListScreenFrame::addAboveContent(QWidget* widget)
{
    widget->setParent(this);
    // Inserting at the stack's index puts the widget directly above the content, after any widgets
    // added earlier.
    m_column->insertWidget(m_column->indexOf(m_content), widget);
}

void ListScreenFrame::setEmptyState(const QString& symbolName, const QString& text, QWidget* button,
                                    const QString& hint)
{
    auto* column = new QVBoxLayout(m_emptyState);
    column->setContentsMargins(kEmptyStateInset, kEmptyStateInset, kEmptyStateInset, kEmptyStateInset);
    column->setSpacing(kEmptyStateSpacing);
    column->addStretch(1);
    auto* icon = new QLabel(m_emptyState);
    icon->setPixmap(platform::Icons::pixmap(symbolName, kEmptyIconSize, ui::colors::placeholderSymbol(),
                                            devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    // The icon carries the same accessible name as the text, so a screen reader gives it the same
    // words.
    icon->setAccessibleName(text);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* label =
        ui::textLabel(text, kEmptyTextSize, QFont::Medium, ui::colors::secondaryText(), m_emptyState);
    label->setObjectName(QStringLiteral("emptyStateText"));
    column->addWidget(label, 0, Qt::AlignHCenter);
    if (!hint.isEmpty()) {
        QLabel* hintLabel =
            ui::textLabel(hint, kEmptyHintSize, QFont::Normal, ui::colors::secondaryText(), m_emptyState);
        hintLabel->setObjectName(QStringLiteral("emptyStateHint"));
        hintLabel->setWordWrap(true);
        hintLabel->setAlignment(Qt::AlignCenter);
        column->addWidget(hintLabel);
    }
    button->setParent(m_emptyState);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void ListScreenFrame::setList(QAbstractItemView* list)
{
    m_list = list;
    auto* page = new QWidget(m_content);
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(kSideMargin, 0, kSideMargin, kListBottom);
    pageColumn->setSpacing(0);
    m_card = new ui::Card(page);
    // The card takes the height of its rows, up to all there is; the stretch below takes the rest.
    pageColumn->addWidget(m_card, 1);
    pageColumn->addStretch(0);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(0, 0, 0, 0);

    list->setParent(m_card);
    list->setFrameShape(QFrame::NoFrame);
    // A transparent view and viewport let the white card show through behind the rows.
    list->setStyleSheet(QStringLiteral("QAbstractItemView { background: transparent; }"));
    list->viewport()->setAutoFillBackground(false);
    // A zero minimum height lets the list shrink with the card and scroll its rows when the window
    // is short.
    list->setMinimumHeight(0);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    cardLayout->addWidget(list);
    setContent(page);
}

void ListScreenFrame::setContent(QWidget* content)
{
    if (m_listPage) {
        // The old page leaves the stack and is deleted later, so it is not destroyed while one of
        // its own events or signals is still being handled.
        m_content->removeWidget(m_listPage);
        m_listPage->deleteLater();
    }
    m_listPage = content;
    m_content->addWidget(content);
}

void ListScreenFrame::setShowsEmptyState(bool empty)
{
    QWidget* shown = empty || !m_listPage ? m_emptyState : m_listPage;
    m_content->setCurrentWidget(shown);
    // Only the page on show counts for the frame's smallest height: a list never needs the room of
    // the empty state it replaced.
    for (QWidget* page : {m_emptyState, m_listPage}) {
        if (page)
            page->setSizePolicy(QSizePolicy::Preferred,
                                page == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    // This makes the enclosing layouts ask the stack for its size again.
    m_content->updateGeometry();
}

bool ListScreenFrame::showsEmptyState() const
{
    return m_content->currentWidget() == m_emptyState;
}

void ListScreenFrame::updateListHeight()
{
    // Only setList creates a card, so with a page from setContent this does nothing.
    if (!m_list || !m_card)
        return;
    // With no model or no rows, nothing is added and the card is capped at height 0.
    const int count = m_list->model() ? m_list->model()->rowCount() : 0;
    // Rows of one height (a long list) are counted, not measured one by one; either way the sum stops
    // once it passes the most the card can be.
    auto* listView = qobject_cast<QListView*>(m_list);
    if (listView && listView->uniformItemSizes() && count > 0) {
        // For example, 2000 rows of 56 px give 112000. The product is taken in 64 bits and clamped
        // to QWIDGETSIZE_MAX, so it cannot wrap.
        m_card->setMaximumHeight(
            int(std::min<qint64>(qint64(count) * m_list->sizeHintForRow(0), QWIDGETSIZE_MAX)));
        return;
    }
    int rows = 0;
    for (int row = 0; row < count && rows < QWIDGETSIZE_MAX; ++row)
        rows += m_list->sizeHintForRow(row);
    // The last row added can push the sum past the limit, so it is clamped again.
    m_card->setMaximumHeight(std::min(rows, QWIDGETSIZE_MAX));
}

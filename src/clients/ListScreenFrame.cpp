/*
 * Lays out a list screen: a header row with the title and an action slot, a search card, and a
 * stacked area whose page 0 is the empty state and page 1 holds the list inside a card. Card
 * margins subtract each card's shadow margin so visible edges line up at kSideMargin. Owners call
 * setEmptyState once to fill page 0, setList to place their view, setShowsEmptyState to switch
 * pages, and updateListHeight after the rows change.
 */
#include "ListScreenFrame.h"

#include "CardFrame.h"

#include "Colors.h"
#include "Fonts.h"
#include "Icons.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int kTitleSize = 42;
constexpr int kSearchIconSize = 15;
constexpr int kSearchTextSize = 16;
constexpr int kEmptyIconSize = 48;
constexpr int kEmptyTextSize = 20;

// HexRgb gives "#rrggbb" with no alpha, as the style sheets expect.
QString colorName(const QColor& color)
{
    return color.name(QColor::HexRgb);
}
} // namespace

ListScreenFrame::ListScreenFrame(const QString& title, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(kSideMargin, kHeaderTop, kSideMargin, kHeaderBottom);
    m_title = new QLabel(title, this);
    m_title->setFont(ui::font(kTitleSize, QFont::Bold));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(colorName(ui::colors::darkText())));
    m_title->setAccessibleName(title);
    header->addWidget(m_title);
    header->addStretch(1);
    m_actions = new QHBoxLayout;
    m_actions->setSpacing(kActionSpacing);
    header->addLayout(m_actions);
    column->addLayout(header);

    // A lighter card than the list card's default look, so the search field sits flatter.
    const CardFrame::Look searchLook{
        .cornerRadius = 14, .shadowOpacity = 0.04, .shadowRadius = 6, .shadowOffset = {0, 2}};
    auto* searchCard = new CardFrame(searchLook, this);
    auto* searchRow = new QHBoxLayout(searchCard);
    const int searchMargin = searchCard->shadowMargin();
    // The card's own contents margins keep the room for its shadow; the layout adds the padding.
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
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                                .arg(colorName(ui::colors::darkText())));
    searchRow->addWidget(m_search, 1);

    m_content = new QStackedWidget(this);
    column->addWidget(m_content, 1);

    m_emptyState = new QWidget(m_content);
    m_content->addWidget(m_emptyState);

    auto* listPage = new QWidget(m_content);
    auto* listColumn = new QVBoxLayout(listPage);
    m_card = new CardFrame(CardFrame::Look{}, listPage);
    const int cardMargin = m_card->shadowMargin();
    // The shadow margin is subtracted so the card's visible edge, not its shadow room, sits at
    // kSideMargin: with a side margin of 40 and a shadow margin of 8 the layout margin is 32.
    listColumn->setContentsMargins(kSideMargin - cardMargin, 0, kSideMargin - cardMargin, 0);
    listColumn->setSpacing(0);
    // The card takes the height of its rows, up to all there is; the stretch below takes the rest.
    listColumn->addWidget(m_card, 1);
    listColumn->addStretch(0);
    // Parented to the card, the new layout installs itself there; setList later reaches it through
    // m_card->layout().
    new QVBoxLayout(m_card);
    m_card->layout()->setContentsMargins(0, 0, 0, 0);
    m_content->addWidget(listPage);

    // The gap below the search field is measured between the two cards, not their shadows' room.
    auto* searchBlock = new QHBoxLayout;
    // std::max keeps the bottom margin from going negative: with kSearchBottom 20 and shadow
    // margins 6 and 10 it is 4, and with 6 and 16 it is 0.
    searchBlock->setContentsMargins(kSideMargin - searchMargin, 0, kSideMargin - searchMargin,
                                    std::max(0, kSearchBottom - searchMargin - cardMargin));
    searchBlock->addWidget(searchCard);
    // Built last because it needs the list card's shadow margin; index 1 places it between the
    // header and the stacked content, which moves down to index 2.
    column->insertLayout(1, searchBlock);
}

void ListScreenFrame::setEmptyState(const QString& symbolName, const QString& text, QWidget* button)
{
    // Creates page 0's layout, so this is meant to be called once per frame.
    auto* column = new QVBoxLayout(m_emptyState);
    // The gap below the search field leaves out the list card's shadow room; the empty state adds it back.
    column->setContentsMargins(kEmptyStateInset, kEmptyStateInset + m_card->shadowMargin(), kEmptyStateInset,
                               kEmptyStateInset);
    column->setSpacing(kEmptyStateSpacing);
    column->addStretch(1);
    auto* icon = new QLabel(m_emptyState);
    icon->setPixmap(platform::Icons::pixmap(symbolName, kEmptyIconSize, ui::colors::placeholderSymbol(),
                                            devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    icon->setAccessibleName(text);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* label = new QLabel(text, m_emptyState);
    label->setObjectName(QStringLiteral("emptyStateText"));
    label->setFont(ui::font(kEmptyTextSize, QFont::Medium));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colorName(ui::colors::secondaryText())));
    label->setAccessibleName(text);
    column->addWidget(label, 0, Qt::AlignHCenter);
    // The caller's button is moved into the empty page, which from then on owns it.
    button->setParent(m_emptyState);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void ListScreenFrame::setList(QAbstractItemView* list)
{
    m_list = list;
    // The list moves into the card and is drawn transparent, so the card's own fill and rounded
    // corners show through.
    list->setParent(m_card);
    list->setFrameShape(QFrame::NoFrame);
    list->setStyleSheet(QStringLiteral("QAbstractItemView { background: transparent; }"));
    list->viewport()->setAutoFillBackground(false);
    list->setMinimumHeight(0);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_card->layout()->addWidget(list);
}

void ListScreenFrame::setShowsEmptyState(bool empty)
{
    // Page 0 is the empty state and page 1 the list, by the order they were added in the
    // constructor.
    m_content->setCurrentIndex(empty ? 0 : 1);
}

bool ListScreenFrame::showsEmptyState() const
{
    return m_content->currentIndex() == 0;
}

void ListScreenFrame::updateListHeight()
{
    // Nothing to size before setList has been called.
    if (!m_list)
        return;
    int rows = 0;
    const int count = m_list->model() ? m_list->model()->rowCount() : 0;
    for (int row = 0; row < count; ++row)
        rows += m_list->sizeHintForRow(row);
    // The card is capped at the rows' total height plus its shadow room top and bottom: three rows
    // of 50 with a shadow margin of 8 give 166, and no rows give only the 16 of shadow room.
    m_card->setMaximumHeight(rows + 2 * m_card->shadowMargin());
}

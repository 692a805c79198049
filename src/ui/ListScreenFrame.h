#pragma once
// Kit: the frame of a list screen (clients, companies, invoices, received invoices, reminders). From
// the top: the header with the 42 point title and the screen's buttons on the right (under the title
// when the frame is too narrow for both on one line); optionally the
// search field on a small card; optionally a banner the screen adds (aboveContent); and below them
// either the empty state (symbol, text, optional hint, button) or the list. The list is either an item
// view shown in a white card that is as tall as its rows and scrolls them when they need more room
// (setList), or a page the screen builds itself (setContent).

#include <QWidget>

class QAbstractItemView;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QStackedWidget;
class QVBoxLayout;

namespace ui {
class Card;
}

class ListScreenFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSideMargin = 48;
    static constexpr int kHeaderTop = 52;
    static constexpr int kHeaderBottom = 32;
    static constexpr int kActionSpacing = 10;
    // The least room between the title and the buttons beside it; less puts the buttons under it.
    static constexpr int kTitleGap = 24;
    static constexpr int kSearchTop = 8;
    static constexpr int kSearchPadding = 16;
    static constexpr int kSearchBottom = 28;
    static constexpr int kSearchCornerRadius = 14;
    static constexpr int kListBottom = 16;
    static constexpr int kEmptyStateSpacing = 20;
    static constexpr int kEmptyStateInset = 60;

    enum class Search
    {
        shown,
        none,
    };

    explicit ListScreenFrame(const QString& title, Search search = Search::shown, QWidget* parent = nullptr);

    // The header's trailing row of buttons; the screen fills it.
    QHBoxLayout* actionsLayout() const { return m_actions; }
    // A row of widgets for the header (one set of buttons per mode of the screen), kActionSpacing apart.
    static QWidget* actionRow(const QList<QWidget*>& widgets);
    // Absent without a search field.
    QLineEdit* searchField() const { return m_search; }
    QLabel* titleLabel() const { return m_title; }
    // Adds a widget between the header (or the search field) and the list, such as a banner.
    void addAboveContent(QWidget* widget);

    // The empty state: the symbol, the text, an optional hint line under it and the button.
    void setEmptyState(const QString& symbolName, const QString& text, QWidget* button,
                       const QString& hint = QString());
    QWidget* emptyState() const { return m_emptyState; }
    // The list shown in the card; the frame takes ownership.
    void setList(QAbstractItemView* list);
    // A list page of the screen's own instead of setList; the frame takes ownership.
    void setContent(QWidget* content);
    void setShowsEmptyState(bool empty);
    bool showsEmptyState() const;
    // Fits the card to the height of the list's rows; call after the rows change.
    void updateListHeight();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Puts the buttons under the title when the two do not fit side by side, and back.
    void fitHeader();

    QVBoxLayout* m_column = nullptr;
    QBoxLayout* m_header = nullptr;
    QSpacerItem* m_headerGap = nullptr;
    QLabel* m_title = nullptr;
    QHBoxLayout* m_actions = nullptr;
    QLineEdit* m_search = nullptr;
    QStackedWidget* m_content = nullptr;
    QWidget* m_emptyState = nullptr;
    QWidget* m_listPage = nullptr;
    ui::Card* m_card = nullptr;
    QAbstractItemView* m_list = nullptr;
};

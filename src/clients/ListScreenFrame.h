#pragma once
// The frame of a list screen: the header with the title and the screen's buttons, the search field,
// and below them either the empty state or the white card holding the list. The card is as tall as
// its rows and scrolls them when they need more room than the screen has.

#include <QWidget>

class CardFrame;
class QAbstractItemView;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;

class ListScreenFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSideMargin = 48;
    static constexpr int kHeaderTop = 52;
    static constexpr int kHeaderBottom = 32;
    static constexpr int kActionSpacing = 10;
    static constexpr int kSearchPadding = 16;
    static constexpr int kSearchBottom = 28;
    static constexpr int kEmptyStateSpacing = 20;
    static constexpr int kEmptyStateInset = 60;

    explicit ListScreenFrame(const QString& title, QWidget* parent = nullptr);

    // The header's trailing row of buttons; the screen fills it.
    QHBoxLayout* actionsLayout() const { return m_actions; }
    QLineEdit* searchField() const { return m_search; }
    QLabel* titleLabel() const { return m_title; }

    void setEmptyState(const QString& symbolName, const QString& text, QWidget* button);
    // The list shown in the card; the frame takes ownership.
    void setList(QAbstractItemView* list);
    void setShowsEmptyState(bool empty);
    bool showsEmptyState() const;
    // Fits the card to the height of the list's rows; call after the rows change.
    void updateListHeight();

private:
    QLabel* m_title = nullptr;
    QHBoxLayout* m_actions = nullptr;
    QLineEdit* m_search = nullptr;
    QStackedWidget* m_content = nullptr;
    QWidget* m_emptyState = nullptr;
    CardFrame* m_card = nullptr;
    QAbstractItemView* m_list = nullptr;
};

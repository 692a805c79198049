/*
 * Checks RowListView over a three-row model drawn by a delegate of 40-pixel rows. A click, Return,
 * Enter, Space or the row's accessibility action each emit rowActivated with that row, arrow keys
 * only move, and no path leaves a selection. It also checks that the RowHover fill rises to 1
 * under the mouse and falls back to 0 on Leave, that setPreferredRows is capped at the rows there
 * are, and that a ListScreenFrame header moves its buttons under the title when narrow and back
 * beside it when wide.
 */
#include "TestMain.h"

#include "ListScreenFrame.h"
#include "RowHover.h"
#include "RowListView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>
#include <QStyledItemDelegate>

namespace {
// Each row's height; the preferred-height test multiplies it by the number of rows.
constexpr int kRowHeight = 40;

// Rows of a fixed height, painted with the hover fill, as the screens' row painters do.
class FixedRows : public QStyledItemDelegate
{
public:
    // Keeps the RowHover made for the view so the hover test can read its fill levels.
    explicit FixedRows(QAbstractItemView* view) : QStyledItemDelegate(view), hover(new ui::RowHover(view, 20))
    {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {200, kRowHeight};
    }
    ui::RowHover* hover;
};

// Fixture that builds a shown three-row list with the delegate and a rowActivated spy before any
// test acts, so every activation is recorded.
struct ShownList
{
    QStringListModel model{QStringList{"Alfa", "Beta", "Gama"}};
    ui::RowListView list;
    FixedRows* rows = nullptr;
    // Declared after `list` because members are initialised in declaration order, so the spy is
    // built only once the list exists.
    QSignalSpy activated{&list, &ui::RowListView::rowActivated};

    ShownList()
    {
        list.setModel(&model);
        // The delegate is parented to the list, which then owns it; the fixture keeps only a
        // pointer.
        rows = new FixedRows(&list);
        list.setItemDelegate(rows);
        list.resize(300, 200);
        list.show();
    }

    // Row of the i-th recorded activation, taken from the signal's first argument, a QModelIndex.
    int activatedRow(int i = 0) const { return activated.at(i).at(0).value<QModelIndex>().row(); }
};
} // namespace

// The kit's row list: a row opens by click, keyboard and the accessibility bus, is never shown
// selected, fades its hover fill in and out, and asks for the height of its first rows.
class TestRowListView : public QObject
{
    Q_OBJECT

private slots:
    void clickOpensTheRow()
    {
        ShownList shown;
        QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, {},
                          shown.list.visualRect(shown.model.index(1, 0)).center());
        QCOMPARE(shown.activated.size(), 1);
        QCOMPARE(shown.activatedRow(), 1);
    }

    void keysOpenTheCurrentRowAndArrowsOnlyMove_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keysOpenTheCurrentRowAndArrowsOnlyMove()
    {
        QFETCH(int, key);
        ShownList shown;
        shown.list.setFocus();
        // Starting from row 0, the two Down presses move the current row to 2 without activating
        // or selecting anything.
        shown.list.setCurrentIndex(shown.model.index(0, 0));
        QTest::keyClick(&shown.list, Qt::Key_Down);
        QTest::keyClick(&shown.list, Qt::Key_Down);
        QCOMPARE(shown.activated.size(), 0);
        QVERIFY(shown.list.selectionModel()->selectedIndexes().isEmpty());
        // The key must open the current row, which is row 2 after the two moves.
        QTest::keyClick(&shown.list, Qt::Key(key));
        QCOMPARE(shown.activated.size(), 1);
        QCOMPARE(shown.activatedRow(), 2);
    }

    void accessibilityActionOpensTheRow()
    {
        ShownList shown;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&shown.list);
        QVERIFY(list);
        // child(1) is taken as the second row, which the name check confirms is Beta.
        QAccessibleInterface* row = list->child(1);
        QVERIFY(row);
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Beta"));
        QAccessibleActionInterface* actions = row->actionInterface();
        QVERIFY(actions);
        QVERIFY(!actions->actionNames().isEmpty());
        // Runs the first action the row offers, whatever its name.
        actions->doAction(actions->actionNames().first());
        QCOMPARE(shown.activated.size(), 1);
        QCOMPARE(shown.activatedRow(), 1);
        // The request leaves no selection behind.
        QVERIFY(shown.list.selectionModel()->selectedIndexes().isEmpty());
    }

    void hoverFillFadesInAndOut()
    {
        ShownList shown;
        const QModelIndex beta = shown.model.index(1, 0);
        QCOMPARE(shown.rows->hover->level(beta), 0.0);
        QTest::mouseMove(shown.list.viewport(), shown.list.visualRect(beta).center());
        // The fill animates, so QTRY polls for up to 1000 ms until the level reaches 1.
        QTRY_COMPARE_WITH_TIMEOUT(shown.rows->hover->level(beta), 1.0, 1000);
        QCOMPARE(shown.rows->hover->hoveredRow(), 1);
        // A synthetic Leave on the viewport ends the hover without moving the mouse away.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(shown.list.viewport(), &leave);
        QTRY_COMPARE_WITH_TIMEOUT(shown.rows->hover->level(beta), 0.0, 1000);
    }

    void preferredRowsSetTheHeightAsked()
    {
        ShownList shown;
        shown.list.setPreferredRows(2);
        // Two preferred rows give 2 × 40 plus the frame width at the top and at the bottom.
        QCOMPARE(shown.list.sizeHint().height(), 2 * kRowHeight + 2 * shown.list.frameWidth());
        shown.list.setPreferredRows(5);
        // Five rows are asked for but only three exist, so the hint stops at 3 × 40 plus the
        // frame.
        QCOMPARE(shown.list.sizeHint().height(), 3 * kRowHeight + 2 * shown.list.frameWidth());
    }

    // A frame too narrow for the title and the buttons side by side puts the buttons under the title.
    void headerButtonsGoUnderTheTitleWhenNarrow()
    {
        ListScreenFrame frame(QStringLiteral("Faktury přijaté"));
        auto* button = new QPushButton(QStringLiteral("Přidat odpočet DPH (bez faktury)"));
        // A 400-pixel button leaves too little room beside the title at 600 pixels wide, while
        // 1200 fits both side by side.
        button->setMinimumWidth(400);
        frame.actionsLayout()->addWidget(button);
        frame.resize(1200, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // QTRY waits for the relayout after show; at 1200 the button's top lies above the title's
        // bottom, so the two share a line.
        QTRY_VERIFY(button->geometry().top() < frame.titleLabel()->geometry().bottom());
        QVERIFY(button->geometry().left() > frame.titleLabel()->geometry().right());
        frame.resize(600, 600);
        QTRY_VERIFY(button->geometry().top() > frame.titleLabel()->geometry().bottom());
        // Under the title, the button lines up with the title's left edge.
        QCOMPARE(button->geometry().left(), frame.titleLabel()->geometry().left());
        frame.resize(1200, 600);
        // Widening again must bring the buttons back beside the title.
        QTRY_VERIFY(button->geometry().left() > frame.titleLabel()->geometry().right());
    }
};

REDADORO_TEST_MAIN(TestRowListView)
#include "TestRowListView.moc"

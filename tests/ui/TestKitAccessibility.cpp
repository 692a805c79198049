/*
 * Each slot builds fresh widgets through picker(), form() or shownArea(), and its stack objects or
 * unique_ptr members destroy them when it returns, so no state passes between slots. Picker tests
 * reach the items through QAccessibleInterface and drive them with press actions or table row
 * selection, then compare the combo's index and signals. Focus tests scroll the form to one end,
 * move the focus by key, by code or by accessibility action, and check the result with shownIn,
 * which puts a widget in viewport coordinates: a rectangle inside viewport()->rect() is wholly
 * visible.
 */
#include "TestMain.h"

#include "Accessibility.h"
#include "FadeScaleBanner.h"
#include "FocusInSight.h"
#include "LabelledFormField.h"
#include "NumberField.h"
#include "TextLabel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <limits>
#include <memory>

// What the kit gives a screen reader, voice control and the keyboard beyond Qt: pickers whose items are
// chosen by their action, status messages that announce themselves, named scroll stops, and the focused
// widget of a scrolling form kept in sight.

namespace {
// The four ways a test puts the focus on its target field; a data row picks one.
enum class FocusMove
{
    tab,
    backtab,
    code,
    accessibilityAction,
};
} // namespace
// Registers the enum with the meta-type system, so QTest::addColumn<FocusMove> and QFETCH can
// carry it in the QVariant-based test data.
Q_DECLARE_METATYPE(FocusMove)

class TestKitAccessibility : public QObject
{
    Q_OBJECT

    // A sheet's shape: "Zavřít" above a form of captioned fields in a scroll area far lower than the
    // form, the last field a number.
    struct Form
    {
        // Owns the whole tree: every raw pointer below is a child of this window through the
        // layouts and is deleted with it. The unique_ptr makes Form move-only, so form() hands it
        // back by moving.
        std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
        QPushButton* close = nullptr;
        QScrollArea* area = nullptr;
        QList<LabelledFormField*> fields;
        ui::NumberField* number = nullptr;
    };

    // Captioned text fields placed before the number field; data rows index them from 0 to
    // kFieldCount - 1, and -1 stands for the number field.
    static constexpr int kFieldCount = 8;

    // Builds and shows the sheet but does not wait for it; every caller waits for activation
    // before it scrolls, focuses or measures.
    static Form form()
    {
        Form form;
        auto* column = new QVBoxLayout(form.window.get());
        form.close = new QPushButton(QStringLiteral("Zavřít"));
        column->addWidget(form.close);
        form.area = new QScrollArea;
        form.area->setWidgetResizable(true);
        // Keeps the scroll area out of the tab chain, so Tab from the button lands on the first
        // field and Shift+Tab from it wraps round to the number field;
        // theAreaTakingTheFocusStaysWhereItIs turns the policy back on.
        form.area->setFocusPolicy(Qt::NoFocus);
        auto* page = new QWidget;
        auto* fields = new QVBoxLayout(page);
        // The 32 margins and 24 spacing add to the page's height, so together with the fields the
        // page overflows the area; the focus test checks that the bar has range.
        fields->setContentsMargins(32, 32, 32, 32);
        fields->setSpacing(24);
        for (int i = 1; i <= kFieldCount; ++i) {
            auto* field =
                new LabelledFormField(QStringLiteral("Pole %1").arg(i), QStringLiteral("pole%1").arg(i));
            form.fields.append(field);
            fields->addWidget(field);
        }
        // Added last, the number field is the last focusable widget, which is what makes the
        // Shift+Tab row end on it.
        form.number = new ui::NumberField(ui::NumberField::Kind::amount);
        fields->addWidget(
            new LabelledFormField(QStringLiteral("Částka"), form.number, LabelledFormField::Size::regular));
        form.area->setWidget(page);
        column->addWidget(form.area);
        // 300 high for button and area together, far less than the page, so the area must scroll.
        form.window->resize(500, 300);
        form.window->show();
        return form;
    }

    // A scroll area shown in a window of 300 × 300, over a page pageHeight high.
    struct ShownArea
    {
        // Owns the tree as in Form; area points into it.
        std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
        QScrollArea* area = nullptr;
    };

    // Installs the kit's accessibility factory before any interface for the area is queried. The
    // page is 200 wide and pageHeight high: 100 fits in the window with no vertical bar, while
    // 2000 needs one.
    static ShownArea shownArea(int pageHeight)
    {
        ui::installAccessibilityFactory();
        ShownArea shown;
        auto* column = new QVBoxLayout(shown.window.get());
        shown.area = new QScrollArea;
        auto* page = new QWidget;
        page->setFixedSize(200, pageHeight);
        shown.area->setWidget(page);
        column->addWidget(shown.area);
        shown.window->resize(300, 300);
        shown.window->show();
        return shown;
    }

    static QRect shownIn(const QScrollArea* area, const QWidget* widget)
    {
        // mapTo requires the viewport to be an ancestor of widget, which holds for anything inside
        // the area's page. Example: a widget at page y 700 with the bar at 500 gives a top of 200;
        // a negative top means it is scrolled up out of view.
        return QRect(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
    }

    // Three items with the placeholder at index 0, which a fresh combo selects; only the combo
    // gets an accessible name, and the tests check that its list carries it.
    static std::unique_ptr<QComboBox> picker()
    {
        auto combo = std::make_unique<QComboBox>();
        combo->setAccessibleName(QStringLiteral("Klient *"));
        combo->addItems(
            {QStringLiteral("Vyberte klienta"), QStringLiteral("Alfa s.r.o."), QStringLiteral("Beta a.s.")});
        return combo;
    }

private slots:
    void pickerItemsAreChosenByTheirPressAction()
    {
        auto combo = picker();
        combo->show();
        QSignalSpy activated(combo.get(), &QComboBox::activated);
        QSignalSpy texts(combo.get(), &QComboBox::textActivated);
        // The combo's first accessible child is its list of items; the popup need not be open.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo.get())->child(0);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Klient *"));
        QCOMPARE(list->childCount(), 3);
        QAccessibleInterface* beta = list->child(2);
        QCOMPARE(beta->role(), QAccessible::ListItem);
        QCOMPARE(beta->text(QAccessible::Name), QStringLiteral("Beta a.s."));
        QCOMPARE(list->indexOfChild(beta), 2);
        QCOMPARE(beta->parent(), list);
        QCOMPARE(beta->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        // The selected state follows the current index, still 0 here.
        QVERIFY(!beta->state().selected);
        QVERIFY(list->child(0)->state().selected);

        // Pressing chooses as a user would: the index moves to 2 and activated and textActivated
        // fire once each.
        beta->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().toInt(), 2);
        QCOMPARE(texts.first().first().toString(), QStringLiteral("Beta a.s."));
        QVERIFY(beta->state().selected);
        QVERIFY(!list->child(0)->state().selected);
    }

    void anOpenPickerClosesWhenAnItemIsChosen()
    {
        auto combo = picker();
        combo->show();
        QVERIFY(QTest::qWaitForWindowExposed(combo.get()));
        // The popup appears asynchronously, hence the QTRY wait on the view.
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo->view());
        // While the popup is open, its items are visible and have real geometry; after the choice
        // closes it, the same item reports invisible.
        QVERIFY(!list->child(1)->state().invisible);
        QVERIFY(list->child(1)->rect().isValid());
        list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!combo->view()->isVisible());
        QCOMPARE(combo->currentText(), QStringLiteral("Alfa s.r.o."));
        QVERIFY(list->child(1)->state().invisible);
    }

    // The list's row selection is the picker's choice, so a selection request chooses too.
    void selectingARowOfTheListChoosesIt()
    {
        // Not shown: row selection works on a hidden combo as well.
        auto combo = picker();
        QSignalSpy activated(combo.get(), &QComboBox::activated);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo->view());
        QAccessibleTableInterface* table = list->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->selectedRows(), QList<int>{0});
        // selectRow succeeds and chooses the row, emitting activated like a user's choice.
        QVERIFY(table->selectRow(1));
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(table->selectedRows(), QList<int>{1});
        QVERIFY(table->cellAt(1, 0)->tableCellInterface()->isSelected());
        // Unselecting the chosen row is refused and the choice stays, so the picker keeps exactly
        // one selected row.
        QVERIFY(!table->unselectRow(1));
        QCOMPARE(combo->currentIndex(), 1);
    }

    void aDisabledItemIsNotChosen()
    {
        auto combo = picker();
        // A QComboBox filled with addItems uses a QStandardItemModel by default, which makes this
        // cast valid.
        auto* model = qobject_cast<QStandardItemModel*>(combo->model());
        model->item(2)->setEnabled(false);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo->view());
        QVERIFY(list->child(2)->state().disabled);
        // The press on a disabled item is ignored: the index stays on the placeholder.
        list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(combo->currentIndex(), 0);
    }

    void itemsFollowTheRowsOfTheModel()
    {
        auto combo = picker();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo->view());
        QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("Alfa s.r.o."));
        // Items are not cached: after the removal, index 1 is the former third item and index 2 is
        // no child.
        combo->removeItem(1);
        QCOMPARE(list->childCount(), 2);
        QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("Beta a.s."));
        QVERIFY(!list->child(2));
        // After clear the list has no children at all.
        combo->clear();
        QCOMPARE(list->childCount(), 0);
    }

    void statusLinesAndBannersAreNotificationsNamedByTheirText()
    {
        // textLabel returns a raw pointer; the unique_ptr takes ownership here.
        std::unique_ptr<QLabel> line(
            ui::textLabel(QStringLiteral("Faktura nebyla uložena."), 14, QFont::Normal, Qt::red));
        // Made before it is marked: the mark still gives it its role.
        QCOMPARE(QAccessible::queryAccessibleInterface(line.get())->role(), QAccessible::StaticText);
        // Marking after the interface was first queried must still switch the role to
        // Notification.
        ui::setAccessibleStatus(line.get());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(line.get());
        QCOMPARE(accessible->role(), QAccessible::Notification);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Faktura nebyla uložena."));
        // A status line announces itself but takes no focus.
        QVERIFY(!accessible->state().focusable);

        // A banner is a notification without being marked, named by its title.
        ui::FadeScaleBanner banner(QStringLiteral("checkmark.circle.fill"),
                                   QStringLiteral("Nastavení úspěšně uloženo!"), QString(), Qt::green);
        accessible = QAccessible::queryAccessibleInterface(&banner);
        QCOMPARE(accessible->role(), QAccessible::Notification);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Nastavení úspěšně uloženo!"));
    }

    // Floating over a scrolled form, the banner is in the top of the visible part, not above it.
    void aFloatingBannerStaysInTheVisiblePart()
    {
        QWidget sheet;
        auto* layout = new QVBoxLayout(&sheet);
        auto* area = new QScrollArea;
        area->setWidgetResizable(true);
        auto* form = new QWidget;
        form->setMinimumHeight(3000);
        area->setWidget(form);
        layout->addWidget(area);
        // The banner is a child of the scrolling page, yet floatOver places it by the area's
        // viewport with a 32 margin on each side.
        auto* banner = new ui::FadeScaleBanner(
            QStringLiteral("checkmark.circle.fill"), QStringLiteral("Nastavení úspěšně uloženo!"),
            QStringLiteral("Všechna data byla uložena do databáze"), Qt::green, form);
        banner->floatOver(area, 32, Qt::white);
        sheet.resize(700, 500);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        // Scrolled to the end before showing, so a banner laid out by page position would sit far
        // above the visible part.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        banner->setShown(true);
        QTRY_VERIFY(banner->isVisible());
        const QRect shown(banner->mapTo(area->viewport(), QPoint(0, 0)), banner->size());
        // At (32, 32) in viewport coordinates however far the page is scrolled, and 2 × 32
        // narrower than the viewport.
        QCOMPARE(shown.topLeft(), QPoint(32, 32));
        QCOMPARE(shown.width(), area->viewport()->width() - 64);
        QVERIFY(area->viewport()->rect().contains(shown));
        // After the window widens, the width follows once layout runs, hence QTRY.
        sheet.resize(800, 500);
        QTRY_COMPARE(banner->width(), area->viewport()->width() - 64);
    }

    void scrollStopsSayWhatTheyShowAndWhatTheyAreFor()
    {
        QScrollArea area;
        ui::nameScrollStop(&area, QStringLiteral("Dashboard"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&area);
        // The kit appends a fixed suffix to the given name and adds a description of the keys that
        // scroll.
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Dashboard – posouvání obsahu"));
        QCOMPARE(accessible->text(QAccessible::Description),
                 QStringLiteral("Šipky, Page Up a Page Down posouvají obsah."));
    }

    // A screen reader counts an area's children and then asks for them one by one; what it asks for
    // past the last (its count, beyond it, the largest index the bus can carry) is no child.
    void aScrollAreaHasItsPartsAndNoChildPastTheLast_data()
    {
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<bool>("barShows");
        // A 100-high page fits in the 300-high window, so only the viewport is a child; a
        // 2000-high page adds the vertical scroll bar.
        QTest::newRow("a page that fits: the viewport") << 100 << false;
        QTest::newRow("a taller page: the viewport and the scroll bar") << 2000 << true;
    }

    void aScrollAreaHasItsPartsAndNoChildPastTheLast()
    {
        QFETCH(int, pageHeight);
        QFETCH(bool, barShows);
        const ShownArea shown = shownArea(pageHeight);
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        QScrollArea* area = shown.area;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(area);
        QCOMPARE(accessible->role(), QAccessible::Client);
        QList<QObject*> parts{area->viewport()};
        // The second child is the scroll bar's parent widget, not the QScrollBar itself.
        if (barShows)
            parts << area->verticalScrollBar()->parentWidget();
        QCOMPARE(accessible->childCount(), parts.size());
        for (int i = 0; i < parts.size(); ++i) {
            QAccessibleInterface* part = accessible->child(i);
            QVERIFY(part);
            QCOMPARE(part->object(), parts.at(i));
            QCOMPARE(accessible->indexOfChild(part), i);
        }
        // Indexes at and past the count, up to INT_MAX, all return nullptr; adding one to INT_MAX
        // is never computed.
        for (const int past :
             {int(parts.size()), int(parts.size()) + 1, 1000, std::numeric_limits<int>::max()})
            QCOMPARE(accessible->child(past), nullptr);
        // childAt takes global coordinates, so the viewport's centre is mapped to the screen
        // first.
        const QPoint middle = area->viewport()->mapToGlobal(area->viewport()->rect().center());
        QAccessibleInterface* atMiddle = accessible->childAt(middle.x(), middle.y());
        QVERIFY(atMiddle);
        QCOMPARE(atMiddle->object(), area->viewport());
    }

    // The scroll bar hides after the screen reader counted it: asked for it then, the area has none.
    void aScrollBarThatHidAfterTheCountIsNoChild()
    {
        const ShownArea shown = shownArea(2000);
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown.area);
        QCOMPARE(accessible->childCount(), 2);

        // Shrinking the page to 100 makes the bar hide; QTRY waits for that before the stale index
        // is asked for.
        shown.area->widget()->setFixedSize(200, 100);
        QTRY_VERIFY(!shown.area->verticalScrollBar()->isVisible());
        // Index 1 was valid at the count of 2, but with the bar hidden it is no child, and the
        // count drops to 1.
        QCOMPARE(accessible->child(1), nullptr);
        QCOMPARE(accessible->childCount(), 1);
    }

    void theFocusedFieldComesIntoSightWithItsCaption_data()
    {
        QTest::addColumn<FocusMove>("move");
        QTest::addColumn<bool>("fromTheEnd");
        QTest::addColumn<int>("field");
        // Each row starts scrolled to the far end from its target: Tab with the form at its end
        // reaches field 0 at the top, Shift+Tab from the top wraps to the number field at the
        // bottom, code focuses the last text field from the top, and the accessibility action
        // focuses field 1 from the end.
        QTest::newRow("Tab from the button above") << FocusMove::tab << true << 0;
        QTest::newRow("Shift+Tab round from the button above") << FocusMove::backtab << false << -1;
        QTest::newRow("focused by the program") << FocusMove::code << false << kFieldCount - 1;
        QTest::newRow("focused by a screen reader") << FocusMove::accessibilityAction << true << 1;
    }

    void theFocusedFieldComesIntoSightWithItsCaption()
    {
        QFETCH(FocusMove, move);
        QFETCH(bool, fromTheEnd);
        QFETCH(int, field);
        Form sheet = form();
        QVERIFY(QTest::qWaitForWindowActive(sheet.window.get()));
        QScrollBar* bar = sheet.area->verticalScrollBar();
        // Without scroll range the target could not start out of sight and the test would prove
        // nothing.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(fromTheEnd ? bar->maximum() : 0);
        // The button holds the focus first, so Tab and Shift+Tab start from above the form.
        sheet.close->setFocus(Qt::OtherFocusReason);

        QWidget* target = field >= 0 ? sheet.fields.at(field)->input() : static_cast<QWidget*>(sheet.number);
        // Precondition: the target is wholly outside the visible part before it is focused.
        QVERIFY(!sheet.area->viewport()->rect().intersects(shownIn(sheet.area, target)));
        switch (move) {
        case FocusMove::tab: QTest::keyClick(sheet.close, Qt::Key_Tab); break;
        case FocusMove::backtab: QTest::keyClick(sheet.close, Qt::Key_Backtab, Qt::ShiftModifier); break;
        case FocusMove::code: target->setFocus(Qt::OtherFocusReason); break;
        case FocusMove::accessibilityAction:
            // The screen reader's way: the setFocus action of the target's interface.
            QAccessible::queryAccessibleInterface(target)->actionInterface()->doAction(
                QAccessibleActionInterface::setFocusAction());
            break;
        }
        QCOMPARE(QApplication::focusWidget(), target);
        const QRect viewport = sheet.area->viewport()->rect();
        QVERIFY(viewport.contains(shownIn(sheet.area, target)));
        // The number field's caption is not kept in Form, so for it only the field itself is
        // checked.
        QLabel* caption = field >= 0 ? sheet.fields.at(field)->caption() : nullptr;
        if (caption)
            QVERIFY(viewport.contains(shownIn(sheet.area, caption)));
    }

    // The number field's warning line under it is in sight with the field the save sent the user to.
    void aRefusedNumberIsShownWithItsWarning()
    {
        Form sheet = form();
        QVERIFY(QTest::qWaitForWindowActive(sheet.window.get()));
        sheet.number->setFocus(Qt::OtherFocusReason);
        // Text that is not an amount; moving the focus to the button leaves the field before
        // commit.
        sheet.number->setText(QStringLiteral("12abc"));
        sheet.close->setFocus(Qt::OtherFocusReason);
        // commit refuses the text, and the warning label appears asynchronously.
        QVERIFY(!sheet.number->commit());
        QTRY_VERIFY(sheet.number->messageLabel()->isVisible());
        // Scroll to the top so that the field and its warning start out of sight; focusing the
        // field must bring the label below it into view too.
        sheet.area->verticalScrollBar()->setValue(0);
        sheet.number->setFocus(Qt::OtherFocusReason);
        QVERIFY(sheet.area->viewport()->rect().contains(shownIn(sheet.area, sheet.number->messageLabel())));
    }

    void aClickScrollsNothing()
    {
        Form sheet = form();
        QVERIFY(QTest::qWaitForWindowActive(sheet.window.get()));
        QLineEdit* input = sheet.fields.at(2)->input();
        // The field's lower half at the top of the visible part.
        QScrollBar* bar = sheet.area->verticalScrollBar();
        // Puts the field's midpoint at the top of the viewport, hiding its upper half. Example: a
        // field 30 high at page y 400 gives a bar value of 415.
        bar->setValue(input->mapTo(sheet.area->widget(), QPoint(0, input->height() / 2)).y());
        const int before = bar->value();
        // The click lands 5 pixels above the field's bottom, in its visible half; focus given by
        // the click leaves the bar unchanged although the field is partly hidden.
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(10, input->height() - 5));
        QCOMPARE(QApplication::focusWidget(), input);
        QCOMPARE(bar->value(), before);
    }

    void aWidgetTallerThanTheAreaShowsItsTopUnlessItFillsTheArea()
    {
        Form sheet = form();
        // 1000 high, taller than the whole area, so it can never be shown entirely.
        auto* note = new QPlainTextEdit;
        note->setMinimumHeight(1000);
        sheet.area->widget()->layout()->addWidget(note);
        QVERIFY(QTest::qWaitForWindowActive(sheet.window.get()));
        QScrollBar* bar = sheet.area->verticalScrollBar();
        bar->setValue(0);
        note->setFocus(Qt::OtherFocusReason);
        const QRect shown = shownIn(sheet.area, note);
        // Focused from the top, the tall widget is scrolled so that its top shows in the upper
        // half of the viewport.
        QVERIFY(shown.top() >= 0);
        QVERIFY(shown.top() < sheet.area->viewport()->height() / 2);

        sheet.close->setFocus(Qt::OtherFocusReason);
        // Scrolling 300 further leaves the widget covering the viewport at both edges; focusing it
        // then must not move the bar.
        bar->setValue(bar->value() + 300);
        const int value = bar->value();
        const QRect filling = shownIn(sheet.area, note);
        QVERIFY(filling.top() < 0 && filling.bottom() > sheet.area->viewport()->height());
        note->setFocus(Qt::OtherFocusReason);
        QCOMPARE(bar->value(), value);
    }

    void theAreaTakingTheFocusStaysWhereItIs()
    {
        Form sheet = form();
        // The area itself becomes focusable here; form() turns that off.
        sheet.area->setFocusPolicy(Qt::StrongFocus);
        QVERIFY(QTest::qWaitForWindowActive(sheet.window.get()));
        QScrollBar* bar = sheet.area->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        sheet.area->setFocus(Qt::TabFocusReason);
        // The area receiving focus is not scrolled to show itself: the bar keeps its halfway
        // value.
        QCOMPARE(bar->value(), bar->maximum() / 2);
    }

    void nestedAreasScrollBothTheInnerFirst()
    {
        Form sheet = form();
        auto* inner = new QScrollArea;
        inner->setWidgetResizable(true);
        // 150 high with 600 of spacing above the field, so the field starts below the inner
        // viewport as well as below the outer one.
        inner->setFixedHeight(150);
        auto* innerPage = new QWidget;
        auto* innerColumn = new QVBoxLayout(innerPage);
        auto* deep = new LabelledFormField(QStringLiteral("Vnořené pole"), QStringLiteral("vnorene"));
        innerColumn->addSpacing(600);
        innerColumn->addWidget(deep);
        inner->setWidget(innerPage);
        sheet.area->widget()->layout()->addWidget(inner);
        QVERIFY(QTest::qWaitForWindowActive(sheet.window.get()));
        sheet.area->verticalScrollBar()->setValue(0);

        // One focus change must scroll the inner area to the field and then the outer area to the
        // inner one, so the field is visible in both.
        deep->input()->setFocus(Qt::OtherFocusReason);
        QVERIFY(inner->viewport()->rect().contains(shownIn(inner, deep->input())));
        QVERIFY(sheet.area->viewport()->rect().contains(shownIn(sheet.area, deep->input())));
    }

    // A field added at the end of the form takes the focus before the form has grown on its own.
    void aFieldJustAddedAtTheEndIsInSight()
    {
        Form sheet = form();
        QVERIFY(QTest::qWaitForWindowActive(sheet.window.get()));
        sheet.area->verticalScrollBar()->setValue(0);
        auto* added = new LabelledFormField(QStringLiteral("Nové pole"), QStringLiteral("nove"));
        sheet.area->widget()->layout()->addWidget(added);
        // The new field is shown and focused before the layout has run.
        added->show();
        added->input()->setFocus(Qt::OtherFocusReason);
        // Lets the pending layout run; the page's height then matches its size hint, so the check
        // below measures the grown page.
        QCoreApplication::processEvents();
        QCOMPARE(sheet.area->widget()->height(), sheet.area->widget()->sizeHint().height());
        QVERIFY(sheet.area->viewport()->rect().contains(shownIn(sheet.area, added->input())));
    }

    // A refusal that sends the user to the field they are in moves no focus; asked, the kit still shows it.
    void aFieldThatHasTheFocusIsBroughtIntoSightOnRequest()
    {
        Form sheet = form();
        QVERIFY(QTest::qWaitForWindowActive(sheet.window.get()));
        QLineEdit* input = sheet.fields.first()->input();
        input->setFocus(Qt::OtherFocusReason);
        QScrollBar* bar = sheet.area->verticalScrollBar();
        // Scrolled to the end after the field already has the focus, so no focus change will bring
        // it back.
        bar->setValue(bar->maximum());
        // Called directly, it scrolls the field and its caption into view with no focus move.
        ui::bringIntoSight(input);
        QVERIFY(sheet.area->viewport()->rect().contains(shownIn(sheet.area, input)));
        QVERIFY(
            sheet.area->viewport()->rect().contains(shownIn(sheet.area, sheet.fields.first()->caption())));
    }

    // Back to a window, the focus is where the user left it, and the form stays where the user scrolled
    // it; a field the program focused while the window was away comes into sight.
    void aWindowComingBackScrollsOnlyToAFieldFocusedMeanwhile()
    {
        Form sheet = form();
        QVERIFY(QTest::qWaitForWindowActive(sheet.window.get()));
        QScrollBar* bar = sheet.area->verticalScrollBar();
        // The first field has the focus when the alert window takes over.
        sheet.fields.first()->input()->setFocus(Qt::OtherFocusReason);
        QWidget alert;
        alert.resize(200, 100);
        alert.show();
        alert.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&alert));
        // Scrolled away while the sheet is inactive; on return the focus is restored but the bar
        // must stay at its maximum.
        bar->setValue(bar->maximum());
        sheet.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet.window.get()));
        QCOMPARE(QApplication::focusWidget(), sheet.fields.first()->input());
        QCOMPARE(bar->value(), bar->maximum());

        alert.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&alert));
        QLineEdit* refused = sheet.fields.at(1)->input();
        // Focused by code while the sheet is inactive; the check below shows that nothing has
        // scrolled yet.
        refused->setFocus(Qt::OtherFocusReason);
        QVERIFY(!sheet.area->viewport()->rect().intersects(shownIn(sheet.area, refused)));
        alert.close();
        sheet.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet.window.get()));
        QCOMPARE(QApplication::focusWidget(), refused);
        // Once the sheet is active again, the field focused meanwhile is brought into view.
        QVERIFY(sheet.area->viewport()->rect().contains(shownIn(sheet.area, refused)));
    }
};

REDADORO_TEST_MAIN(TestKitAccessibility)
#include "TestKitAccessibility.moc"

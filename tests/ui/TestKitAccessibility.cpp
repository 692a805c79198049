#include "TestMain.h"

#include "Accessibility.h"
#include "FadeScaleBanner.h"
#include "TextLabel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <memory>

// What the kit gives a screen reader and voice control beyond Qt: pickers whose items are chosen by
// their action, status messages that announce themselves, and named scroll stops.
class TestKitAccessibility : public QObject
{
    Q_OBJECT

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
        QVERIFY(!beta->state().selected);
        QVERIFY(list->child(0)->state().selected);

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
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo->view());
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
        auto combo = picker();
        QSignalSpy activated(combo.get(), &QComboBox::activated);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo->view());
        QAccessibleTableInterface* table = list->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->selectedRows(), QList<int>{0});
        QVERIFY(table->selectRow(1));
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(table->selectedRows(), QList<int>{1});
        QVERIFY(table->cellAt(1, 0)->tableCellInterface()->isSelected());
        QVERIFY(!table->unselectRow(1));
        QCOMPARE(combo->currentIndex(), 1);
    }

    void aDisabledItemIsNotChosen()
    {
        auto combo = picker();
        auto* model = qobject_cast<QStandardItemModel*>(combo->model());
        model->item(2)->setEnabled(false);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo->view());
        QVERIFY(list->child(2)->state().disabled);
        list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(combo->currentIndex(), 0);
    }

    void itemsFollowTheRowsOfTheModel()
    {
        auto combo = picker();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo->view());
        QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("Alfa s.r.o."));
        combo->removeItem(1);
        QCOMPARE(list->childCount(), 2);
        QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("Beta a.s."));
        QVERIFY(!list->child(2));
        combo->clear();
        QCOMPARE(list->childCount(), 0);
    }

    void statusLinesAndBannersAreNotificationsNamedByTheirText()
    {
        std::unique_ptr<QLabel> line(
            ui::textLabel(QStringLiteral("Faktura nebyla uložena."), 14, QFont::Normal, Qt::red));
        // Made before it is marked: the mark still gives it its role.
        QCOMPARE(QAccessible::queryAccessibleInterface(line.get())->role(), QAccessible::StaticText);
        ui::setAccessibleStatus(line.get());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(line.get());
        QCOMPARE(accessible->role(), QAccessible::Notification);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Faktura nebyla uložena."));
        QVERIFY(!accessible->state().focusable);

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
        auto* banner = new ui::FadeScaleBanner(
            QStringLiteral("checkmark.circle.fill"), QStringLiteral("Nastavení úspěšně uloženo!"),
            QStringLiteral("Všechna data byla uložena do databáze"), Qt::green, form);
        banner->floatOver(area, 32, Qt::white);
        sheet.resize(700, 500);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        banner->setShown(true);
        QTRY_VERIFY(banner->isVisible());
        const QRect shown(banner->mapTo(area->viewport(), QPoint(0, 0)), banner->size());
        QCOMPARE(shown.topLeft(), QPoint(32, 32));
        QCOMPARE(shown.width(), area->viewport()->width() - 64);
        QVERIFY(area->viewport()->rect().contains(shown));
        sheet.resize(800, 500);
        QTRY_COMPARE(banner->width(), area->viewport()->width() - 64);
    }

    void scrollStopsSayWhatTheyShowAndWhatTheyAreFor()
    {
        QScrollArea area;
        ui::nameScrollStop(&area, QStringLiteral("Dashboard"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&area);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Dashboard – posouvání obsahu"));
        QCOMPARE(accessible->text(QAccessible::Description),
                 QStringLiteral("Šipky, Page Up a Page Down posouvají obsah."));
    }
};

REDADORO_TEST_MAIN(TestKitAccessibility)
#include "TestKitAccessibility.moc"

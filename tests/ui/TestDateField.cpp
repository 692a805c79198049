#include "TestMain.h"

#include "DateField.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QLocale>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>

#include <algorithm>

// The editors' date field: the years it takes, its Czech calendar, the pick of the shown date, the keys
// that open the calendar and what a screen reader is told while the field is typed in.
class TestDateField : public QObject
{
    Q_OBJECT

    // What reached the accessibility bus: the event and what it was about.
    struct Told
    {
        QAccessible::Event type;
        QObject* object;
        QAccessible::Role role;
        QString name;
    };
    static inline QList<Told> told;

    static void record(QAccessibleEvent* event)
    {
        QAccessibleInterface* about = event->accessibleInterface();
        told.append({event->type(), event->object(), about ? about->role() : QAccessible::NoRole,
                     about ? about->text(QAccessible::Name) : QString()});
    }

    static QTableView* calendarCells(ui::DateField& field)
    {
        return field.calendarWidget()->findChild<QTableView*>();
    }

    // With a screen reader listening, Qt hands each event to the installed filter, which passes on to the
    // bus what it lets through. The offscreen platform has no screen reader, so Qt makes no events, and
    // the test makes them as Qt does and hands them over itself.
    static void tellTheBus(QAccessibleEvent* event)
    {
        const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(installed);
        installed(event);
    }

    // What Qt tells when a screen reader listens: the calendar's table, that its new current cell took
    // the focus (the calendar follows the field also while it is closed), and the field its new text.
    static void tellAsQtDoes(ui::DateField& field, int* cellFocusesTold)
    {
        QTableView* cells = calendarCells(field);
        connect(cells->selectionModel(), &QItemSelectionModel::currentChanged, cells,
                [cells, cellFocusesTold](const QModelIndex& current) {
                    if (!current.isValid())
                        return;
                    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(cells);
                    QAccessibleInterface* cell =
                        table->tableInterface()->cellAt(current.row(), current.column());
                    QAccessibleEvent event(cells, QAccessible::Focus);
                    event.setChild(table->indexOfChild(cell));
                    tellTheBus(&event);
                    ++*cellFocusesTold;
                });
        connect(&field, &QDateEdit::dateChanged, &field, [&field] {
            QAccessibleTextUpdateEvent event(&field, 0, QString(), field.text());
            tellTheBus(&event);
        });
    }

    static void pressArrow(ui::DateField& field)
    {
        QStyleOptionComboBox option;
        option.initFrom(&field);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QRect arrow =
            field.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &field);
        QTest::mousePress(&field, Qt::LeftButton, {}, arrow.center());
    }

    static bool hasCalendarCell(QAccessibleInterface* node, int depth = 0)
    {
        if (!node || depth > 8)
            return false;
        if (node->role() == QAccessible::Cell || node->role() == QAccessible::Table)
            return true;
        for (int i = 0; i < node->childCount(); ++i) {
            if (hasCalendarCell(node->child(i), depth + 1))
                return true;
        }
        return false;
    }

private slots:
    // Before the first field, so that the kit's filter hands on to this record what reaches the bus.
    void initTestCase() { QAccessible::installUpdateHandler(record); }

    void init() { told.clear(); }

    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Typing over the year takes only 1990-2100; a year outside them leaves the date as it was.
    void typedYearIsTakenOnlyFrom1990To2100_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QDate>("date");
        QTest::newRow("2030") << "2030" << QDate(2030, 12, 14);
        QTest::newRow("1990") << "1990" << QDate(1990, 12, 14);
        QTest::newRow("2100") << "2100" << QDate(2100, 12, 14);
        QTest::newRow("3102") << "3102" << QDate(2026, 12, 14);
        QTest::newRow("1989") << "1989" << QDate(2026, 12, 14);
        QTest::newRow("2101") << "2101" << QDate(2026, 12, 14);
    }
    void typedYearIsTakenOnlyFrom1990To2100()
    {
        QFETCH(QString, year);
        QFETCH(QDate, date);
        ui::DateField field(QDate(2026, 12, 14), QStringLiteral("Datum"));
        field.show();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        field.setCurrentSection(QDateTimeEdit::YearSection);
        field.setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(&field, year);
        QTest::keyClick(&field, Qt::Key_Tab);
        field.clearFocus();
        QCOMPARE(field.date(), date);
        QCOMPARE(field.minimumDate(), QDate(1990, 1, 1));
        QCOMPARE(field.maximumDate(), QDate(2100, 12, 31));
    }

    // A record's date outside 1990-2100 shows as it is stored, and a step of the day starts from it.
    void storedDateOutsideTheYearsIsShownAsStored_data()
    {
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("stepped");
        // The range ends at the stored date: a step goes back towards 1990-2100, never beyond it.
        QTest::newRow("1985") << QDate(1985, 1, 1) << "01.01.1985" << 1 << "02.01.1985";
        QTest::newRow("2205") << QDate(2205, 6, 15) << "15.06.2205" << -1 << "14.06.2205";
    }
    void storedDateOutsideTheYearsIsShownAsStored()
    {
        QFETCH(QDate, stored);
        QFETCH(QString, shown);
        QFETCH(int, step);
        QFETCH(QString, stepped);
        ui::DateField field(stored, QStringLiteral("Datum"));
        QCOMPARE(field.text(), shown);
        QCOMPARE(field.date(), stored);

        // Shown later in a field made with another date, as an editor refreshes it.
        ui::DateField refreshed(QDate(2026, 12, 14), QStringLiteral("Datum"));
        refreshed.showDate(stored);
        QCOMPARE(refreshed.text(), shown);
        QCOMPARE(refreshed.date(), stored);

        field.setCurrentSection(QDateTimeEdit::DaySection);
        field.stepBy(-step);
        QCOMPARE(field.date(), stored);
        field.stepBy(step);
        QCOMPARE(field.text(), stepped);
        field.stepBy(-step);
        QCOMPARE(field.date(), stored);

        // A date within the years narrows the range again.
        refreshed.showDate(QDate(2026, 12, 14));
        QCOMPARE(refreshed.minimumDate(), QDate(1990, 1, 1));
        QCOMPARE(refreshed.maximumDate(), QDate(2100, 12, 31));
    }

    // Typing over a stored date outside the years still takes only 1990-2100.
    void typingOverAStoredDateKeepsToTheYears_data()
    {
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1985, typed 2024") << QDate(1985, 1, 1) << "2024"
                                          << "01.01.2024";
        QTest::newRow("1985, typed 1987") << QDate(1985, 1, 1) << "1987"
                                          << "01.01.1985";
        QTest::newRow("2205, typed 2150") << QDate(2205, 6, 1) << "2150"
                                          << "01.06.2205";
        QTest::newRow("2205, typed 2099") << QDate(2205, 6, 1) << "2099"
                                          << "01.06.2099";
    }
    void typingOverAStoredDateKeepsToTheYears()
    {
        QFETCH(QDate, stored);
        QFETCH(QString, year);
        QFETCH(QString, shown);
        ui::DateField field(stored, QStringLiteral("Datum"));
        field.show();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        field.setCurrentSection(QDateTimeEdit::YearSection);
        field.setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(&field, year);
        QTest::keyClick(&field, Qt::Key_Tab);
        field.clearFocus();
        QCOMPARE(field.text(), shown);
    }

    void calendarIsCzechUnderAnyLocale()
    {
        QLocale::setDefault(QLocale(QLocale::English));
        ui::DateField field(QDate(2026, 12, 14), QStringLiteral("Datum"));
        QCOMPARE(field.locale().language(), QLocale::Czech);
        QCOMPARE(field.calendarWidget()->locale().language(), QLocale::Czech);
        QCOMPARE(field.calendarWidget()->firstDayOfWeek(), Qt::Monday);
        QCOMPARE(field.calendarWidget()->locale().standaloneMonthName(12), QStringLiteral("prosinec"));
    }

    // A pick in the calendar is told even when it is the date already shown (no dateChanged then).
    void pickOfTheShownDateIsTold()
    {
        ui::DateField field(QDate(2026, 12, 14), QStringLiteral("Datum"));
        QSignalSpy picks(&field, &ui::DateField::datePicked);
        QSignalSpy changes(&field, &QDateEdit::dateChanged);
        emit field.calendarWidget()->clicked(QDate(2026, 12, 14));
        QCOMPARE(picks.count(), 1);
        QCOMPARE(picks.first().first().toDate(), QDate(2026, 12, 14));
        QCOMPARE(changes.count(), 0);
        emit field.calendarWidget()->activated(QDate(2026, 12, 14));
        QCOMPARE(picks.count(), 2);
    }

    // The closed calendar follows the typed date; the screen reader's focus stays on the field, which
    // tells its new date.
    void typingOrSteppingKeepsTheFocusOnTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("10 typed over the day") << "10" << 0 << "10.03.2026";
        QTest::newRow("Up on the day") << "" << int(Qt::Key_Up) << "15.03.2026";
        QTest::newRow("Down on the day") << "" << int(Qt::Key_Down) << "13.03.2026";
    }
    void typingOrSteppingKeepsTheFocusOnTheField()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, shown);
        ui::DateField field(QDate(2026, 3, 14), QStringLiteral("Datum vystavení"));
        int cellFocusesTold = 0;
        tellAsQtDoes(field, &cellFocusesTold);
        field.show();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        field.setFocus();
        field.setCurrentSection(QDateTimeEdit::DaySection);
        field.setSelectedSection(QDateTimeEdit::DaySection);
        told.clear();

        QTest::keyClicks(&field, typed);
        if (key)
            QTest::keyClick(&field, Qt::Key(key));
        QCOMPARE(field.text(), shown);
        QVERIFY(!field.calendarWidget()->isVisible());
        QVERIFY(cellFocusesTold > 0);

        for (const Told& event : std::as_const(told)) {
            QVERIFY2(event.role != QAccessible::Cell, qPrintable(QStringLiteral("cell ") + event.name));
            QVERIFY(event.type != QAccessible::Focus || event.object == &field);
        }
        QVERIFY(QAccessible::queryAccessibleInterface(&field)->state().focused);
        const auto toldOnTheField = std::find_if(told.cbegin(), told.cend(), [&field](const Told& event) {
            return event.type == QAccessible::TextUpdated && event.object == &field;
        });
        QVERIFY(toldOnTheField != told.cend());
        QCOMPARE(toldOnTheField->name, QStringLiteral("Datum vystavení"));
    }

    // F4 and Alt+Down open the calendar where a click on the arrow does, on the field's date; Escape
    // closes it, and Enter picks the date under the cursor; either way the focus is back on the field.
    void keysOpenTheCalendar_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }
    void keysOpenTheCalendar()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget window;
        auto* field = new ui::DateField(QDate(2026, 3, 14), QStringLiteral("Datum vystavení"), &window);
        field->setGeometry(20, 20, 220, 60);
        window.resize(400, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QWidget* popup = field->calendarWidget()->window();
        QSignalSpy picks(field, &ui::DateField::datePicked);

        pressArrow(*field);
        QTRY_VERIFY(popup->isVisible());
        const QRect clicked = popup->geometry();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->isVisible());

        const auto press = [&] { QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers)); };
        press();
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->geometry(), clicked);
        QCOMPARE(field->calendarWidget()->selectedDate(), QDate(2026, 3, 14));
        QCOMPARE(field->calendarWidget()->monthShown(), 3);
        QVERIFY(popup->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(QApplication::focusWidget(), field);
        QVERIFY(QAccessible::queryAccessibleInterface(field)->state().focused);
        QCOMPARE(field->text(), QStringLiteral("14.03.2026"));
        QCOMPARE(picks.count(), 0);

        press();
        QTRY_VERIFY(popup->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(field->text(), QStringLiteral("15.03.2026"));
        QCOMPARE(picks.count(), 1);
        QCOMPARE(picks.first().first().toDate(), QDate(2026, 3, 15));
        QCOMPARE(QApplication::focusWidget(), field);
    }

    // The closed calendar is nowhere under the field, and a cell a screen reader met while it was open is
    // gone once it closes; open, the calendar's focus is told as Qt tells it.
    void closedCalendarIsNotOnTheBus()
    {
        ui::DateField field(QDate(2026, 3, 14), QStringLiteral("Datum vystavení"));
        int cellFocusesTold = 0;
        tellAsQtDoes(field, &cellFocusesTold);
        field.show();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        field.setFocus();
        QVERIFY(!hasCalendarCell(QAccessible::queryAccessibleInterface(&field)));
        QVERIFY(!hasCalendarCell(QAccessible::queryAccessibleInterface(qApp)));

        QTest::keyClick(&field, Qt::Key_F4);
        QWidget* popup = field.calendarWidget()->window();
        QTRY_VERIFY(popup->isVisible());
        told.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(cellFocusesTold, 1);
        const auto focus = std::find_if(told.cbegin(), told.cend(),
                                        [](const Told& event) { return event.type == QAccessible::Focus; });
        QVERIFY(focus != told.cend());
        QCOMPARE(focus->role, QAccessible::Cell);
        QCOMPARE(focus->name, QStringLiteral("15"));
        QTableView* cells = calendarCells(field);
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(cells)->tableInterface()->cellAt(
            cells->currentIndex().row(), cells->currentIndex().column());
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("15"));
        const QAccessible::Id met = QAccessible::uniqueId(cell);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->isVisible());
        // Qt tells that the calendar hid, last after its parts: that reaches the bus, and then the cell
        // met while it was open is gone.
        told.clear();
        QAccessibleEvent hidden(popup, QAccessible::ObjectHide);
        tellTheBus(&hidden);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().object, popup);
        QVERIFY(!QAccessible::accessibleInterface(met));
        QVERIFY(!hasCalendarCell(QAccessible::queryAccessibleInterface(&field)));
    }
};

REDADORO_TEST_MAIN(TestDateField)
#include "TestDateField.moc"

#include "TestMain.h"

#include "DateField.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QSignalSpy>

// The editors' date field: the years it takes, its Czech calendar and the pick of the shown date.
class TestDateField : public QObject
{
    Q_OBJECT

private slots:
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
};

REDADORO_TEST_MAIN(TestDateField)
#include "TestDateField.moc"

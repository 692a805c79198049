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

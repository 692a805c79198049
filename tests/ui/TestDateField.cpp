#include "TestMain.h"

#include "DateField.h"
#include "LabelledFormField.h"
#include "WheelOnScreen.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// The editors' date field: a typed date read as a whole, the years it takes, its Czech calendar, the pick
// of the shown date, the keys that open the calendar and what a screen reader is told while the field is
// typed in.
class TestDateField : public QObject
{
    Q_OBJECT

    // How the user comes to type over the field's date.
    enum class Way
    {
        tab,
        ctrlA,
        click,
    };

    // A form of a text field, the date field under its caption and another text field.
    struct Form
    {
        QWidget window;
        QLineEdit* before = nullptr;
        ui::DateField* field = nullptr;
        QLineEdit* after = nullptr;

        explicit Form(const QDate& date)
        {
            auto* column = new QVBoxLayout(&window);
            before = new QLineEdit;
            field = new ui::DateField(date, QStringLiteral("Datum vystavení"));
            after = new QLineEdit;
            column->addWidget(before);
            column->addWidget(new LabelledFormField(QStringLiteral("Datum vystavení *"), field,
                                                    LabelledFormField::Size::regular));
            column->addWidget(after);
            window.resize(400, 300);
        }

        QLineEdit* edit() const { return field->findChild<QLineEdit*>(); }
    };

    // Shows the form and brings the focus into the field as the user does, ready to type over its whole
    // text.
    static void comeIn(Form& form, Way way)
    {
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        switch (way) {
        case Way::tab:
            form.before->setFocus();
            QTest::keyClick(form.before, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), form.field);
            break;
        case Way::ctrlA:
            form.after->setFocus();
            QTest::keyClick(form.after, Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), form.field);
            QTest::keyClick(form.field, Qt::Key_End);
            QTest::keyClick(form.field, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(form.edit()->selectedText(), form.field->text());
            break;
        case Way::click: {
            QLineEdit* edit = form.edit();
            // Between the day and the month's digits, where the text itself lies.
            const QFontMetrics metrics = edit->fontMetrics();
            const int textStart = edit->contentsRect().left() + edit->textMargins().left() + 2;
            const QPoint middle(textStart + (metrics.horizontalAdvance(edit->text().left(4)) +
                                             metrics.horizontalAdvance(edit->text().left(5))) /
                                                2,
                                edit->height() / 2);
            QTest::mouseClick(edit, Qt::LeftButton, {}, middle);
            QCOMPARE(QApplication::focusWidget(), form.field);
            // The cursor stands where the click put it, as in any text field.
            QVERIFY(!edit->hasSelectedText());
            const int at = edit->cursorPosition();
            QVERIFY2(at > 0 && at < edit->text().size(), qPrintable(QString::number(at)));
            // Cleared as a text field is: Delete to the end, Backspace to the start.
            for (qsizetype end = edit->text().size(); end > at; --end)
                QTest::keyClick(form.field, Qt::Key_Delete);
            QCOMPARE(edit->cursorPosition(), at);
            for (int i = 0; i < at; ++i)
                QTest::keyClick(form.field, Qt::Key_Backspace);
            QCOMPARE(edit->text(), QString());
            break;
        }
        }
    }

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

    // A date typed the way Czech people write it is taken as typed once the field is left; a text that
    // is no date keeps the date the field had and says why under the field.
    void typedDateIsReadAsAWhole_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        const QString unreadable = QStringLiteral("Neplatné datum – zadejte den.měsíc.rok, např. 5.10.2026");
        const QString noSuchDay = QStringLiteral("Neplatné datum – takový den v kalendáři není");
        const QString yearOutside = QStringLiteral("Neplatné datum – rok musí být od 1990 do 2100");
        const QDate before(2026, 12, 15);
        const struct
        {
            const char* typed;
            QDate date;
            const char* shown;
            QString message;
        } rows[] = {
            {"05.10.2026", QDate(2026, 10, 5), "05.10.2026", {}},
            {"5.10.2026", QDate(2026, 10, 5), "05.10.2026", {}},
            {"20.10.2026", QDate(2026, 10, 20), "20.10.2026", {}},
            {"31.1.2026", QDate(2026, 1, 31), "31.01.2026", {}},
            {"5. 10. 2026", QDate(2026, 10, 5), "05.10.2026", {}},
            {"05102026", QDate(2026, 10, 5), "05.10.2026", {}},
            {"1.2.2025", QDate(2025, 2, 1), "01.02.2025", {}},
            {"29.2.2024", QDate(2024, 2, 29), "29.02.2024", {}},
            {"29.2.2025", before, "15.12.2026", noSuchDay},
            {"31.4.2026", before, "15.12.2026", noSuchDay},
            {"31.2.2026", before, "15.12.2026", noSuchDay},
            {"5.10.", before, "15.12.2026", unreadable},
            {"abc", before, "15.12.2026", unreadable},
            {"", before, "15.12.2026", unreadable},
            {"5.10.3026", before, "15.12.2026", yearOutside},
            {"5.10.1989", before, "15.12.2026", yearOutside},
        };
        const struct
        {
            Way way;
            const char* name;
        } ways[] = {{Way::tab, "after Tab"}, {Way::ctrlA, "after Ctrl+A"}, {Way::click, "after a click"}};
        for (const auto& way : ways) {
            for (const auto& row : rows) {
                QTest::addRow("%s, \"%s\"", way.name, row.typed)
                    << int(way.way) << QString::fromUtf8(row.typed) << row.date
                    << QString::fromUtf8(row.shown) << row.message;
            }
        }
    }
    void typedDateIsReadAsAWhole()
    {
        QFETCH(int, way);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        Form form(QDate(2026, 12, 15));
        QSignalSpy changes(form.field, &QDateEdit::dateChanged);
        comeIn(form, Way(way));
        if (QTest::currentTestFailed())
            return;
        if (typed.isEmpty())
            QTest::keyClick(form.field, Qt::Key_Backspace);
        QTest::keyClicks(form.field, typed);
        // Read only when the edit ends: nothing of a half-typed date is taken meanwhile.
        QCOMPARE(form.field->text(), typed);
        QCOMPARE(form.field->date(), QDate(2026, 12, 15));
        QCOMPARE(changes.count(), 0);

        QTest::keyClick(form.field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.after);
        QCOMPARE(form.field->date(), date);
        QCOMPARE(form.field->text(), shown);
        QCOMPARE(changes.count(), date == QDate(2026, 12, 15) ? 0 : 1);
        QCOMPARE(form.field->message(), message);
        QCOMPARE(form.field->messageLabel()->isVisible(), !message.isEmpty());
        QCOMPARE(form.field->accessibleDescription(), message);
    }

    // Enter takes the typed date too; the line under the field goes as soon as a good date is typed.
    void warningGoesOnceAGoodDateIsTyped()
    {
        Form form(QDate(2026, 12, 15));
        comeIn(form, Way::tab);
        QTest::keyClicks(form.field, QStringLiteral("31.2.2026"));
        QTest::keyClick(form.field, Qt::Key_Return);
        QCOMPARE(form.field->text(), QStringLiteral("15.12.2026"));
        QCOMPARE(form.field->message(), QStringLiteral("Neplatné datum – takový den v kalendáři není"));
        QVERIFY(form.field->messageLabel()->isVisible());

        QTest::keyClick(form.field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.field, QStringLiteral("5.10.202"));
        QVERIFY(form.field->messageLabel()->isVisible());
        QTest::keyClicks(form.field, QStringLiteral("6"));
        QCOMPARE(form.field->message(), QString());
        QVERIFY(!form.field->messageLabel()->isVisible());
        QCOMPARE(form.field->accessibleDescription(), QString());
        QTest::keyClick(form.field, Qt::Key_Return);
        QCOMPARE(form.field->date(), QDate(2026, 10, 5));
        QCOMPARE(form.field->text(), QStringLiteral("05.10.2026"));
    }

    // A save takes the text still being typed; a refused one stops it once, with the line saying why.
    void saveTakesTheTypedDateOrStopsOnce()
    {
        Form form(QDate(2026, 12, 15));
        comeIn(form, Way::tab);
        QTest::keyClicks(form.field, QStringLiteral("29.2.2025"));
        QCOMPARE(ui::DateField::commitAll(&form.window), form.field);
        QCOMPARE(form.field->date(), QDate(2026, 12, 15));
        QCOMPARE(form.field->text(), QStringLiteral("15.12.2026"));
        QCOMPARE(form.field->message(), QStringLiteral("Neplatné datum – takový den v kalendáři není"));
        QCOMPARE(ui::DateField::commitAll(&form.window), nullptr);

        QTest::keyClick(form.field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.field, QStringLiteral("5. 11. 2026"));
        QCOMPARE(ui::DateField::commitAll(&form.window), nullptr);
        QCOMPARE(form.field->date(), QDate(2026, 11, 5));
        QCOMPARE(form.field->text(), QStringLiteral("05.11.2026"));
    }

    // A refused date corrected in any way the field offers: the red line and the description go with
    // the good date, and the first save takes it.
    void correctedDateIsSavedAtOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed") << QStringLiteral("typed") << QStringLiteral("08.10.2026");
        QTest::newRow("picked in the calendar") << QStringLiteral("calendar") << QStringLiteral("16.12.2026");
        QTest::newRow("the shown date picked in the calendar")
            << QStringLiteral("calendar, shown") << QStringLiteral("15.12.2026");
        QTest::newRow("stepped by Up") << QStringLiteral("Up") << QStringLiteral("16.12.2026");
        QTest::newRow("stepped by the wheel") << QStringLiteral("wheel") << QStringLiteral("16.12.2026");
    }
    void correctedDateIsSavedAtOnce()
    {
        QFETCH(QString, way);
        QFETCH(QString, shown);
        Form form(QDate(2026, 12, 15));
        comeIn(form, Way::tab);
        QTest::keyClicks(form.field, QStringLiteral("31.2.2026"));
        QTest::keyClick(form.field, Qt::Key_Tab);
        QCOMPARE(form.field->message(), QStringLiteral("Neplatné datum – takový den v kalendáři není"));
        QTest::keyClick(form.after, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form.field);

        if (way == QLatin1String("typed")) {
            QTest::keyClicks(form.field, QStringLiteral("8.10.2026"));
            QTest::keyClick(form.field, Qt::Key_Tab);
        } else if (way.startsWith(QLatin1String("calendar"))) {
            QTest::keyClick(form.field, Qt::Key_F4);
            QWidget* popup = form.field->calendarWidget()->window();
            QTRY_VERIFY(popup->isVisible());
            if (way == QLatin1String("calendar"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(!popup->isVisible());
        } else if (way == QLatin1String("Up")) {
            QTest::keyClick(form.field, Qt::Key_Up);
        } else {
            redadoro::test::turnWheel(form.edit(), -1);
        }
        QCOMPARE(form.field->text(), shown);
        QCOMPARE(form.field->message(), QString());
        QVERIFY(!form.field->messageLabel()->isVisible());
        QCOMPARE(form.field->accessibleDescription(), QString());

        QCOMPARE(ui::DateField::commitAll(&form.window), nullptr);
        QCOMPARE(form.field->text(), shown);
    }

    // A text refused by the very key that steps the date keeps its line, and stops the save once: the
    // step began from the date shown, not from the one typed.
    void stepOverARefusedTextKeepsItsLine()
    {
        Form form(QDate(2026, 12, 15));
        comeIn(form, Way::tab);
        QTest::keyClicks(form.field, QStringLiteral("31.2.2026"));
        QTest::keyClick(form.field, Qt::Key_Up);
        QCOMPARE(form.field->text(), QStringLiteral("15.12.2027"));
        QCOMPARE(form.field->message(), QStringLiteral("Neplatné datum – takový den v kalendáři není"));
        QCOMPARE(ui::DateField::commitAll(&form.window), form.field);
        QCOMPARE(ui::DateField::commitAll(&form.window), nullptr);
        QCOMPARE(form.field->date(), QDate(2027, 12, 15));
    }

    // Up and Down step the typed date, in the part the cursor is in.
    void steppingStartsFromTheTypedDate_data()
    {
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Home, Up") << int(Qt::Key_Home) << int(Qt::Key_Up) << "06.10.2026";
        QTest::newRow("End, Down") << int(Qt::Key_End) << int(Qt::Key_Down) << "05.10.2025";
        QTest::newRow("Left, Up") << int(Qt::Key_Left) << int(Qt::Key_Up) << "05.10.2027";
    }
    void steppingStartsFromTheTypedDate()
    {
        QFETCH(int, move);
        QFETCH(int, key);
        QFETCH(QString, shown);
        Form form(QDate(2026, 12, 15));
        comeIn(form, Way::tab);
        QTest::keyClicks(form.field, QStringLiteral("5.10.2026"));
        QTest::keyClick(form.field, Qt::Key(move));
        QTest::keyClick(form.field, Qt::Key(key));
        QCOMPARE(form.field->text(), shown);
    }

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
        QTest::newRow("10 typed over the day, Enter") << "10" << int(Qt::Key_Return) << "10.03.2026";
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

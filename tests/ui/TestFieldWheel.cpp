#include "TestMain.h"

#include "DateField.h"
#include "LabelledFormField.h"
#include "Picker.h"
#include "WheelOnScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// The wheel over a pop-up picker or a date field: over one the user is not in, it scrolls the form
// around it, as over a label, and changes nothing; in the one the user is in, it steps its value.
class TestFieldWheel : public QObject
{
    Q_OBJECT

    // A scrolling form much taller than its window: a text field at the top, then a note, two pickers
    // (the kit's and a plain one, as a screen might add) and a date field.
    struct Form
    {
        QScrollArea area;
        QLineEdit* name = nullptr;
        QLabel* note = nullptr;
        ui::Picker* typ = nullptr;
        QComboBox* month = nullptr;
        ui::DateField* date = nullptr;

        Form()
        {
            auto* content = new QWidget;
            auto* column = new QVBoxLayout(content);
            name = new QLineEdit;
            name->setAccessibleName(QStringLiteral("Název"));
            note = new QLabel(QStringLiteral("Údaje faktury"));
            typ = new ui::Picker;
            typ->addItems(
                {QStringLiteral("Faktura"), QStringLiteral("Dobropis"), QStringLiteral("Zálohová faktura")});
            month = new QComboBox;
            month->addItems({QStringLiteral("Leden"), QStringLiteral("Únor"), QStringLiteral("Březen")});
            date = new ui::DateField(QDate(2026, 12, 15), QStringLiteral("Datum vystavení"));
            column->addWidget(name);
            column->addWidget(note);
            column->addWidget(new LabelledFormField(QStringLiteral("Typ faktury *"), typ,
                                                    LabelledFormField::Size::regular));
            column->addWidget(
                new LabelledFormField(QStringLiteral("Měsíc"), month, LabelledFormField::Size::regular));
            column->addWidget(new LabelledFormField(QStringLiteral("Datum vystavení *"), date,
                                                    LabelledFormField::Size::regular));
            column->addStretch();
            content->setMinimumHeight(2000);
            area.setWidget(content);
            area.setWidgetResizable(true);
            area.resize(420, 440);
        }

        QWidget* control(const QString& which) const
        {
            if (which == QLatin1String("picker"))
                return typ;
            if (which == QLatin1String("plain picker"))
                return month;
            if (which == QLatin1String("date field"))
                return date;
            return note;
        }

        int scrolled() const { return area.verticalScrollBar()->value(); }
    };

    // What the control shows: the picker's choice, the date field's date, the label's text.
    static QString shown(QWidget* control)
    {
        if (auto* picker = qobject_cast<QComboBox*>(control))
            return picker->currentText();
        if (auto* date = qobject_cast<QDateEdit*>(control))
            return date->text();
        return static_cast<QLabel*>(control)->text();
    }

    static void showForm(Form& form)
    {
        form.area.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.area));
    }

private slots:
    // The user is in the text field at the top and turns the wheel three notches with the pointer over
    // the control: the form moves up as it does over a label, and the control keeps its value.
    void wheelOverAFieldTheUserIsNotInScrollsTheForm_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::newRow("a label") << QStringLiteral("label") << QStringLiteral("Údaje faktury");
        QTest::newRow("the kit's picker") << QStringLiteral("picker") << QStringLiteral("Faktura");
        QTest::newRow("a plain picker") << QStringLiteral("plain picker") << QStringLiteral("Leden");
        QTest::newRow("a date field") << QStringLiteral("date field") << QStringLiteral("15.12.2026");
    }
    void wheelOverAFieldTheUserIsNotInScrollsTheForm()
    {
        QFETCH(QString, control);
        QFETCH(QString, value);
        Form form;
        showForm(form);
        form.name->setFocus();
        QWidget* over = form.control(control);

        redadoro::test::turnWheel(over, 3);
        QCOMPARE(shown(over), value);
        // Three notches of three lines each, as the form scrolls over any text.
        QCOMPARE(form.scrolled(), 180);
        QCOMPARE(QApplication::focusWidget(), form.name);

        redadoro::test::turnWheel(form.area.viewport(), -3);
        QCOMPARE(form.scrolled(), 0);
        QCOMPARE(shown(over), value);
    }

    // In the field the user is in, the wheel steps it (a date field the day under the cursor) and the
    // form stays where it is.
    void wheelInTheFieldTheUserIsInStepsIt_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("notches");
        QTest::addColumn<QString>("value");
        QTest::newRow("the kit's picker, down")
            << QStringLiteral("picker") << 1 << QStringLiteral("Dobropis");
        QTest::newRow("a plain picker, down twice")
            << QStringLiteral("plain picker") << 2 << QStringLiteral("Březen");
        QTest::newRow("a date field, down")
            << QStringLiteral("date field") << 1 << QStringLiteral("14.12.2026");
        QTest::newRow("a date field, up twice")
            << QStringLiteral("date field") << -2 << QStringLiteral("17.12.2026");
    }
    void wheelInTheFieldTheUserIsInStepsIt()
    {
        QFETCH(QString, control);
        QFETCH(int, notches);
        QFETCH(QString, value);
        Form form;
        showForm(form);
        QWidget* over = form.control(control);
        over->setFocus(Qt::TabFocusReason);
        QVERIFY(over->hasFocus());
        const int scrolled = form.scrolled();

        redadoro::test::turnWheel(over, notches);
        QCOMPARE(shown(over), value);
        QCOMPARE(form.scrolled(), scrolled);
        QVERIFY(over->hasFocus());
    }
};

REDADORO_TEST_MAIN(TestFieldWheel)
#include "TestFieldWheel.moc"

#include "TestMain.h"

#include "NumberField.h"

#include <QLocale>
#include <QSignalSpy>

#include <cmath>

// A number field starts at 21 (a VAT rate), gets the typed text, and ends its edit; under the C and
// the Czech locale the same text must end in the same value.
class TestNumberField : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void typedTextEndsInValue_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        struct Row
        {
            const char* name;
            const char* typed;
            double value;
        };
        const Row rows[] = {
            {"decimal comma", "21,5", 21.5},
            {"decimal point", "21.5", 21.5},
            {"whole number", "15", 15.0},
            {"zero", "0", 0.0},
            {"negative", "-3,25", -3.25},
            {"plus sign", "+7", 7.0},
            {"spaces around", "  12,5 ", 12.5},
            {"grouped thousands", "1 234,5", 1234.5},
            {"no-break space group", "1\u00A0234,5", 1234.5},
            {"trailing letters", "12abc", 21.0},
            {"letters only", "abc", 21.0},
            {"two marks", "1.234,5", 21.0},
            {"empty", "", 21.0},
            {"overflowing exponent", "1e309", 21.0},
            {"infinity", "inf", 21.0},
            {"not a number", "nan", 21.0},
            {"exponent", "1e2", 100.0},
        };
        for (const char* locale : {"C", "cs_CZ"}) {
            for (const Row& row : rows) {
                QTest::addRow("%s, %s", locale, row.name)
                    << QString::fromLatin1(locale) << QString::fromUtf8(row.typed) << row.value;
            }
        }
    }

    void typedTextEndsInValue()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QLocale::setDefault(QLocale(locale));
        ui::NumberField field(21.0);
        field.setText(typed);
        emit field.editingFinished();
        QCOMPARE(field.value(), value);
        // Whatever was typed, the field then shows the value it holds.
        QCOMPARE(field.text(), ui::NumberField::format(value));
    }

    void valueIsShownInTheLocalesWriting()
    {
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        ui::NumberField field(1234.5);
        QCOMPARE(field.text(), QStringLiteral("1234,5"));
        QLocale::setDefault(QLocale::c());
        field.setValue(12.25);
        QCOMPARE(field.text(), QStringLiteral("12.25"));
    }

    void textIsReadOnlyWhenTheEditEndsOrOnCommit()
    {
        ui::NumberField field(21.0);
        QSignalSpy changes(&field, &ui::NumberField::valueChanged);
        field.setText(QStringLiteral("12"));
        emit field.textEdited(field.text());
        QCOMPARE(field.value(), 21.0);
        QCOMPARE(changes.count(), 0);
        field.commit();
        QCOMPARE(field.value(), 12.0);
        QCOMPARE(changes.count(), 1);
        field.commit();
        QCOMPARE(changes.count(), 1);
    }

    // An amount form reads its fields at each keystroke: the end of an edit leaves the text alone,
    // readable or not.
    void fieldThatKeepsTypedTextIsNeverRewritten_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("readable");
        QTest::newRow("comma") << "1,50" << true;
        QTest::newRow("unreadable") << "12abc" << false;
        QTest::newRow("not finite") << "1e309" << false;
    }
    void fieldThatKeepsTypedTextIsNeverRewritten()
    {
        QFETCH(QString, typed);
        QFETCH(bool, readable);
        ui::NumberField field;
        field.setKeepsTypedText(true);
        field.setText(typed);
        emit field.editingFinished();
        QCOMPARE(field.text(), typed);
        QCOMPARE(field.typedValue().has_value(), readable);
    }

    void nonFiniteValueIsNotTaken()
    {
        ui::NumberField field(21.0);
        field.setValue(std::nan(""));
        QCOMPARE(field.value(), 21.0);
        field.setValue(INFINITY);
        QCOMPARE(field.value(), 21.0);
    }
};

REDADORO_TEST_MAIN(TestNumberField)
#include "TestNumberField.moc"

/*
 * Exercises NumberField in its three kinds: the Czech text it shows for a held value, how typed
 * text is read when an edit ends or commit() is called, and what happens to text that cannot be
 * read or lies beyond a kind's limits. Most data tables run once under the C and once under the
 * cs_CZ default locale and expect identical results. cleanup restores the C default after each
 * row, so a Czech default cannot carry into the next one. Refused text keeps the value and shows a
 * message in a label that LabelledFormField lays out, and a keeps-typed-text mode is checked to
 * leave the typed text untouched.
 */
#include "TestMain.h"

#include "LabelledFormField.h"
#include "NumberField.h"

#include <QLabel>
#include <QLocale>
#include <QSignalSpy>

#include <cmath>

using ui::NumberField;
using Kind = ui::NumberField::Kind;
// Registers Kind with the meta-type system so that it can be a QTest data column and be read back
// by QFETCH.
Q_DECLARE_METATYPE(ui::NumberField::Kind)

namespace {
// Every locale-aware row runs under both: C writes a decimal point and cs_CZ a decimal comma, yet
// the field's text must come out the same.
const char* const kLocales[] = {"C", "cs_CZ"};

// Gives each kind a name for the data-row names; the trailing return only answers a value outside
// the enum.
const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::amount: return "amount";
    case Kind::quantity: return "quantity";
    case Kind::rate: return "rate";
    }
    return "";
}
} // namespace

// A number field gets the typed text and ends its edit; under the C and the Czech locale the same text
// must end in the same value and the same Czech text (the spaces in the expected texts are no-break
// spaces).
class TestNumberField : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls cleanup after every data row, so a row that sets cs_CZ never leaves it as the
    // default for the next row.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void valueIsShownInCzechWhateverTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        struct Row
        {
            Kind kind;
            double value;
            const char* text;
        };
        // Quantities and rates show only the decimals the value has (1.5 as 1,5, 21 as 21), while
        // amounts show at least two (12 as 12,00) and keep a third where the value has one (38.459
        // as 38,459, and 999.995 is not rounded up). Thousands are grouped with no-break spaces,
        // and binary noise is dropped: 0.1 + 0.2 shows as 0,3 and 3 × 99.90 × 0.21 as 62,937.
        const Row rows[] = {
            {Kind::quantity, 100000, "100\u00A0000"},
            {Kind::quantity, 200000, "200\u00A0000"},
            {Kind::quantity, 1000000, "1\u00A0000\u00A0000"},
            {Kind::quantity, 1500000, "1\u00A0500\u00A0000"},
            {Kind::quantity, 999999999, "999\u00A0999\u00A0999"},
            {Kind::quantity, -999999999, "-999\u00A0999\u00A0999"},
            {Kind::quantity, 0.0001, "0,0001"},
            {Kind::quantity, 1.5, "1,5"},
            {Kind::quantity, 2.123456, "2,123456"},
            {Kind::quantity, 0.00004, "0,00004"},
            {Kind::quantity, 0.1 + 0.2, "0,3"},
            {Kind::rate, 21, "21"},
            {Kind::rate, 12.5, "12,5"},
            {Kind::amount, 4000.5, "4\u00A0000,50"},
            {Kind::amount, -1234.5, "-1\u00A0234,50"},
            {Kind::amount, 100000, "100\u00A0000,00"},
            {Kind::amount, 999999999.99, "999\u00A0999\u00A0999,99"},
            {Kind::amount, 0, "0,00"},
            {Kind::amount, 12, "12,00"},
            {Kind::amount, 38.459, "38,459"},
            {Kind::amount, 0.125, "0,125"},
            {Kind::amount, 210.105, "210,105"},
            {Kind::amount, -0.004, "-0,004"},
            {Kind::amount, 999.995, "999,995"},
            {Kind::amount, 12.50, "12,50"},
            // The noise of binary arithmetic is not a decimal anyone typed.
            {Kind::amount, 517.3500000000004, "517,35"},
            {Kind::amount, 3 * 99.90 * 0.21, "62,937"},
        };
        // Each table row is added once per locale and named by locale, kind and expected text, so
        // a failing row says which combination broke.
        for (const char* locale : kLocales) {
            for (const Row& row : rows) {
                QTest::addRow("%s, %s %s", locale, kindName(row.kind), row.text)
                    << QString::fromLatin1(locale) << row.kind << row.value << QString::fromUtf8(row.text);
            }
        }
    }
    void valueIsShownInCzechWhateverTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(Kind, kind);
        QFETCH(double, value);
        QFETCH(QString, text);
        // The default locale is what argument-less QLocale objects use, and the field's text is
        // expected to stay Czech regardless.
        QLocale::setDefault(QLocale(locale));
        NumberField field(kind, value);
        QCOMPARE(field.text(), text);
        // Read back, the text gives the value again (to what it shows).
        field.commit();
        // Committing the shown text must not change it; for example 517.3500000000004 shows
        // 517,35, and reading 517,35 back shows 517,35 again.
        QCOMPARE(field.text(), text);
    }

    // A rate field at 21 gets a text and its edit ends: the value taken and the text then shown.
    void typedTextEndsInValue_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        struct Row
        {
            const char* name;
            const char* typed;
            double value;
            const char* shown;
        };
        // Every row starts from a rate of 21, and any refused text leaves 21 and shows 21 again. A
        // comma or a point as the decimal mark, a leading plus, surrounding spaces, a space or
        // no-break space between digits, and an exponent (1e1 gives 10) are all read. Trailing
        // letters, both a point and a comma, an empty text, non-finite results, and rates below 0
        // or above 100 are refused.
        const Row rows[] = {
            {"decimal comma", "21,5", 21.5, "21,5"},
            {"decimal point", "21.5", 21.5, "21,5"},
            {"whole number", "15", 15.0, "15"},
            {"zero", "0", 0.0, "0"},
            {"plus sign", "+7", 7.0, "7"},
            {"spaces around", "  12,5 ", 12.5, "12,5"},
            {"grouped", "1 0,5", 10.5, "10,5"},
            {"no-break space group", "1\u00A00,5", 10.5, "10,5"},
            {"trailing letters", "12abc", 21.0, "21"},
            {"letters only", "abc", 21.0, "21"},
            {"two marks", "1.234,5", 21.0, "21"},
            {"empty", "", 21.0, "21"},
            {"overflowing exponent", "1e309", 21.0, "21"},
            {"infinity", "inf", 21.0, "21"},
            {"not a number", "nan", 21.0, "21"},
            {"exponent", "1e1", 10.0, "10"},
            {"negative", "-3", 21.0, "21"},
            {"above a hundred", "150", 21.0, "21"},
        };
        for (const char* locale : kLocales) {
            for (const Row& row : rows) {
                QTest::addRow("%s, %s", locale, row.name)
                    << QString::fromLatin1(locale) << QString::fromUtf8(row.typed) << row.value
                    << QString::fromUtf8(row.shown);
            }
        }
    }
    void typedTextEndsInValue()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QLocale::setDefault(QLocale(locale));
        NumberField field(Kind::rate, 21.0);
        field.setText(typed);
        // Emitting editingFinished directly triggers the same reading as the end of a real edit,
        // without any focus change.
        emit field.editingFinished();
        // The exact comparison holds because the accepted texts give values exactly representable
        // or read to the same double as the literal.
        QCOMPARE(field.value(), value);
        QCOMPARE(field.text(), shown);
    }

    // Unreadable or beyond the kind's limits: the value stays, and the line under the field (also the
    // field's accessible description) says why until a readable text is taken.
    void refusedTextKeepsTheValueAndSaysWhy_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A text that reads but lies beyond the kind's limit gets a message naming the limit
        // (1e308, a billion, minus a billion, a rate of -5 or 150). A text that does not read gets
        // the bare message, and 1e309 counts as unreadable because it overflows to infinity. The
        // held 10 shows as 10,00 for an amount and 10 otherwise.
        QTest::newRow("amount letters") << Kind::amount << "abc"
                                        << "Neplatná částka"
                                        << "10,00";
        QTest::newRow("amount 1e308") << Kind::amount << "1e308"
                                      << "Neplatná částka (nejvýše 999\u00A0999\u00A0999,99 Kč)"
                                      << "10,00";
        QTest::newRow("amount a billion") << Kind::amount << "1 000 000 000"
                                          << "Neplatná částka (nejvýše 999\u00A0999\u00A0999,99 Kč)"
                                          << "10,00";
        QTest::newRow("amount below minus the limit")
            << Kind::amount << "-1000000000"
            << "Neplatná částka (nejvýše 999\u00A0999\u00A0999,99 Kč)"
            << "10,00";
        QTest::newRow("amount 1e309") << Kind::amount << "1e309"
                                      << "Neplatná částka"
                                      << "10,00";
        QTest::newRow("quantity of a billion") << Kind::quantity << "1 000 000 000"
                                               << "Neplatný počet (nejvýše 999\u00A0999\u00A0999)"
                                               << "10";
        QTest::newRow("quantity below minus the limit") << Kind::quantity << "-1000000000"
                                                        << "Neplatný počet (nejvýše 999\u00A0999\u00A0999)"
                                                        << "10";
        QTest::newRow("quantity letters") << Kind::quantity << "ks"
                                          << "Neplatný počet"
                                          << "10";
        QTest::newRow("rate negative") << Kind::rate << "-5"
                                       << "Neplatná sazba DPH (0 až 100\u00A0%)"
                                       << "10";
        QTest::newRow("rate 150") << Kind::rate << "150"
                                  << "Neplatná sazba DPH (0 až 100\u00A0%)"
                                  << "10";
    }
    void refusedTextKeepsTheValueAndSaysWhy()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // A real shown window is needed because isVisible on the message label is true only when
        // all its ancestors are visible.
        QWidget window;
        auto* field = new NumberField(kind, 10.0);
        // Laid out under the labelled field, where the line under it shows.
        new LabelledFormField(QStringLiteral("Cena"), field, LabelledFormField::Size::compact, &window);
        window.show();
        // Records valueChanged so the test can prove a refused text emits nothing.
        QSignalSpy changes(field, &NumberField::valueChanged);
        field->setText(typed);
        // commit() returns false for refused text and rewrites the text back to the held value.
        QVERIFY(!field->commit());
        QCOMPARE(field->value(), 10.0);
        QCOMPARE(field->text(), shown);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(field->message(), message);
        // The message doubles as the accessible description, so screen readers hear the same
        // reason the line shows.
        QCOMPARE(field->accessibleDescription(), message);
        QVERIFY(field->messageLabel()->isVisible());
        QCOMPARE(field->messageLabel()->text(), message);

        // A readable commit ends the refusal: the message, the accessible description and the
        // visible line all clear together.
        field->setText(QStringLiteral("1"));
        QVERIFY(field->commit());
        QCOMPARE(field->value(), 1.0);
        QVERIFY(field->message().isEmpty());
        QVERIFY(field->accessibleDescription().isEmpty());
        QVERIFY(!field->messageLabel()->isVisible());
    }

    // The limits themselves are taken.
    void valuesAtTheLimitsAreTaken_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        // The limits are inclusive: ±999 999 999,99 for amounts, ±999 999 999 for quantities, and
        // 0 and 100 for rates, whether written grouped, with a point or with a comma.
        QTest::newRow("largest amount") << Kind::amount << "999 999 999,99" << 999999999.99;
        QTest::newRow("lowest amount") << Kind::amount << "-999999999.99" << -999999999.99;
        QTest::newRow("million pieces") << Kind::quantity << "1000000" << 1000000.0;
        QTest::newRow("a million and a half grams") << Kind::quantity << "1 500 000" << 1500000.0;
        QTest::newRow("largest quantity") << Kind::quantity << "999 999 999" << 999999999.0;
        QTest::newRow("lowest quantity") << Kind::quantity << "-999999999" << -999999999.0;
        QTest::newRow("rate zero") << Kind::rate << "0" << 0.0;
        QTest::newRow("rate hundred") << Kind::rate << "100" << 100.0;
    }
    void valuesAtTheLimitsAreTaken()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, typed);
        QFETCH(double, value);
        // The held 1.0 differs from every row's value, so a passing check means the typed text was
        // really taken.
        NumberField field(kind, 1.0);
        field.setText(typed);
        QVERIFY(field.commit());
        QCOMPARE(field.value(), value);
        QVERIFY(field.message().isEmpty());
    }

    // Typed as a user types, also the text the field shows: a text that reads sets the value, and the
    // field then shows the decimals it holds.
    void typedTextSetsTheValue_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<double>("held");
        QTest::addColumn<QString>("shownBefore");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        // Held at 38.459 an amount shows three decimals, and typing 38,46 sets 38.46 and drops
        // back to two. Typing the shown text of 517.3500000000004 gives exactly 517.35, and
        // retyping 38,459 over 38.459 leaves an equal value, so no signal is emitted.
        QTest::newRow("two decimals over three") << Kind::amount << 38.459 << "38,459"
                                                 << "38,46" << 38.46 << "38,46";
        QTest::newRow("a third decimal") << Kind::amount << 10.0 << "10,00"
                                         << "0,125" << 0.125 << "0,125";
        QTest::newRow("whole crowns") << Kind::amount << 10.0 << "10,00"
                                      << "12" << 12.0 << "12,00";
        QTest::newRow("the shown text of a longer value") << Kind::amount << 517.3500000000004 << "517,35"
                                                          << "517,35" << 517.35 << "517,35";
        QTest::newRow("the same value") << Kind::amount << 38.459 << "38,459"
                                        << "38,459" << 38.459 << "38,459";
        QTest::newRow("five decimals of a quantity") << Kind::quantity << 1.0 << "1"
                                                     << "0,00004" << 0.00004 << "0,00004";
        QTest::newRow("a million and a half") << Kind::quantity << 1.0 << "1"
                                              << "1500000" << 1500000.0 << "1\u00A0500\u00A0000";
    }
    void typedTextSetsTheValue()
    {
        QFETCH(Kind, kind);
        QFETCH(double, held);
        QFETCH(QString, shownBefore);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, shown);
        NumberField field(kind, held);
        QCOMPARE(field.text(), shownBefore);
        QSignalSpy changes(&field, &NumberField::valueChanged);
        // Selecting all first makes the key clicks replace the shown text instead of inserting
        // into it.
        field.selectAll();
        QTest::keyClicks(&field, typed);
        QVERIFY(field.commit());
        QCOMPARE(field.value(), value);
        QCOMPARE(field.text(), shown);
        // valueChanged fires once only when the value read differs from the one held; an equal
        // value emits nothing.
        QCOMPARE(changes.count(), value == held ? 0 : 1);
    }

    // An edit that typed nothing leaves the value as it is, also where the shown text is shorter.
    void editWithoutTypingKeepsTheValue()
    {
        // The held value survives only if the unchanged text is not read back, because reading
        // 517,35 would give 517.35.
        NumberField field(Kind::amount, 517.3500000000004);
        QCOMPARE(field.text(), QStringLiteral("517,35"));
        QSignalSpy changes(&field, &NumberField::valueChanged);
        emit field.editingFinished();
        QVERIFY(field.commit());
        QCOMPARE(field.value(), 517.3500000000004);
        QCOMPARE(changes.count(), 0);
    }

    // Neither setText nor a textEdited emission reads the text; only commit() does, and a second
    // commit with nothing new emits no second change.
    void textIsReadOnlyWhenTheEditEndsOrOnCommit()
    {
        NumberField field(Kind::rate, 21.0);
        QSignalSpy changes(&field, &NumberField::valueChanged);
        field.setText(QStringLiteral("12"));
        // Emitting textEdited mimics a keystroke, and the value must not move yet.
        emit field.textEdited(field.text());
        QCOMPARE(field.value(), 21.0);
        QCOMPARE(changes.count(), 0);
        field.commit();
        QCOMPARE(field.value(), 12.0);
        QCOMPARE(changes.count(), 1);
        // The text was already taken, so committing again finds no new value and emits no signal.
        field.commit();
        QCOMPARE(changes.count(), 1);
    }

    // An amount form reads its fields at each keystroke: the end of an edit leaves the text alone,
    // readable or not, and says when it does not read; an empty text is no number yet, not a wrong one.
    void fieldThatKeepsTypedTextIsNeverRewritten_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("message");
        // An empty text has no value but, unlike the unreadable ones, gets no message.
        QTest::newRow("comma") << "1,50" << true << "";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("unreadable") << "12abc" << false << "Neplatná částka";
        QTest::newRow("not finite") << "1e309" << false << "Neplatná částka";
        QTest::newRow("beyond an amount")
            << "1e308" << false << "Neplatná částka (nejvýše 999\u00A0999\u00A0999,99 Kč)";
    }
    void fieldThatKeepsTypedTextIsNeverRewritten()
    {
        QFETCH(QString, typed);
        QFETCH(bool, readable);
        QFETCH(QString, message);
        NumberField field(Kind::amount);
        // In this mode ending an edit neither rewrites the text nor takes a value; typedValue
        // reports whether the current text reads.
        field.setKeepsTypedText(true);
        field.setText(typed);
        // Before the edit ends no message is shown, whatever the text.
        QVERIFY(field.message().isEmpty());
        emit field.editingFinished();
        QCOMPARE(field.text(), typed);
        // typedValue holds a value only when the current text reads within the amount limits;
        // 1e308 reads but is beyond them and gives none.
        QCOMPARE(field.typedValue().has_value(), readable);
        QCOMPARE(field.message(), message);
        QCOMPARE(field.accessibleDescription(), message);
        // Mended, the text reads at once and the line goes.
        field.setText(QStringLiteral("2"));
        QVERIFY(field.message().isEmpty());
    }

    void nonFiniteValueIsNotTaken()
    {
        NumberField field(Kind::rate, 21.0);
        // Non-finite values set directly are dropped, leaving the held 21 each time.
        field.setValue(std::nan(""));
        QCOMPARE(field.value(), 21.0);
        field.setValue(INFINITY);
        QCOMPARE(field.value(), 21.0);
    }
};

REDADORO_TEST_MAIN(TestNumberField)
#include "TestNumberField.moc"

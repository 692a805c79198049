/*
 * Checks that LabelledFormField takes any of four inputs (a line edit, a number field, a combo box
 * or a date field) in either size, becomes its parent, captions it and names it by the caption,
 * and gives it that size's minimum height and text size. It also checks that a Picker inside the
 * field elides its current text to the width it gets, while currentText keeps the whole name.
 * Last, it checks that ListScreenFrame::updateListHeight gives the list's card the full height of
 * every row, whether the view measures one row or all of them.
 */
#include "TestMain.h"

#include "DateField.h"
#include "LabelledFormField.h"
#include "ListScreenFrame.h"
#include "NumberField.h"
#include "Picker.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QStyledItemDelegate>

namespace {
// Height every FixedRows row reports; the expected card height is rows times this value, so 3 rows
// give 249 pixels.
constexpr int kRowHeight = 83;

// Delegate that makes every row the same known size, so the total list height can be computed
// exactly whatever the style or the row text.
class FixedRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {200, kRowHeight};
    }
};
} // namespace

// The labelled field around any input of an editor, in both sizes, and the list card's height for a
// long list of uniform rows.
class TestLabelledFormField : public QObject
{
    Q_OBJECT

private slots:
    void anyInputIsCaptionedAndNamedByItsCaption_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("compact");
        // Each kind gets a regular and a compact row, eight rows in all, each named by its kind
        // and its size.
        for (const char* kind : {"line", "number", "picker", "date"}) {
            QTest::newRow(QByteArray(kind) + " regular") << QString::fromLatin1(kind) << false;
            QTest::newRow(QByteArray(kind) + " compact") << QString::fromLatin1(kind) << true;
        }
    }
    void anyInputIsCaptionedAndNamedByItsCaption()
    {
        QFETCH(QString, kind);
        QFETCH(bool, compact);
        // Any kind other than line, number or picker falls through to a date field.
        QWidget* control = nullptr;
        if (kind == "line")
            control = new QLineEdit;
        else if (kind == "number")
            control = new ui::NumberField(ui::NumberField::Kind::quantity, 1.0);
        else if (kind == "picker")
            control = new QComboBox;
        else
            control = new ui::DateField(QDate(2025, 1, 1), QString());
        // Building the field is what reparents the control, sets its caption, buddy, accessible
        // name, height and font, and the checks below read each of these back.
        LabelledFormField field(QStringLiteral("Počet"), control,
                                compact ? LabelledFormField::Size::compact
                                        : LabelledFormField::Size::regular);
        QCOMPARE(field.control(), control);
        // input() is expected to be non-null for the two text-entry kinds, QLineEdit and
        // NumberField, and null for the combo box and the date field.
        QCOMPARE(field.input() != nullptr, kind == "line" || kind == "number");
        QCOMPARE(field.caption()->text(), QStringLiteral("Počet"));
        // With the control as the caption's buddy, a mnemonic on the caption moves focus to the
        // input.
        QCOMPARE(field.caption()->buddy(), control);
        QCOMPARE(control->accessibleName(), QStringLiteral("Počet"));
        QCOMPARE(control->parentWidget(), &field);
        // Height and pixel size come from the Size passed in, with one pair of constants for each
        // size.
        QCOMPARE(control->minimumHeight(),
                 compact ? LabelledFormField::kCompactMinimumHeight : LabelledFormField::kMinimumHeight);
        QCOMPARE(control->font().pixelSize(),
                 compact ? LabelledFormField::kCompactTextSize : LabelledFormField::kTextSize);
        // A number field's warning line is laid out under it, hidden while there is nothing to say.
        if (auto* number = qobject_cast<ui::NumberField*>(control)) {
            QCOMPARE(number->messageLabel()->parentWidget(), &field);
            QVERIFY(number->messageLabel()->isHidden());
        }
    }

    // A client's long name in the invoice's picker: shown whole where it fits, else cut with "…";
    // the list and the screen reader keep the whole name.
    void aPickersTextIsWholeOrCutWithAnEllipsis_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("shown");
        // At 700 pixels the whole name fits and is shown unchanged.
        QTest::newRow("wide") << 700 << QStringLiteral("Stavební společnost Novák a synové s.r.o.");
        // At 260 pixels only the leading characters fit, and the expected text ends with the
        // ellipsis.
        QTest::newRow("narrow") << 260 << QStringLiteral("Stavební společno…");
    }
    void aPickersTextIsWholeOrCutWithAnEllipsis()
    {
        QFETCH(int, width);
        QFETCH(QString, shown);
        auto* picker = new ui::Picker;
        picker->addItem(QStringLiteral("Stavební společnost Novák a synové s.r.o."));
        LabelledFormField field(QStringLiteral("Klient *"), static_cast<QWidget*>(picker),
                                LabelledFormField::Size::regular);
        field.setFixedWidth(width);
        // The elided text depends on the real laid-out width, so the field must be shown and
        // exposed and the picker repainted before shownText is read.
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        picker->repaint();
        QCOMPARE(picker->shownText(), shown);
        QCOMPARE(picker->currentText(), QStringLiteral("Stavební společnost Novák a synové s.r.o."));
    }

    void aLongListOfUniformRowsGivesTheCardItsFullHeightAtOnce_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("uniform");
        QTest::newRow("three uniform") << 3 << true;
        QTest::newRow("three measured") << 3 << false;
        // Twenty thousand rows at 83 pixels make 1,660,000 pixels, well under QWIDGETSIZE_MAX, so
        // the full height is expected unclamped; the std::min below still bounds the product.
        QTest::newRow("twenty thousand uniform") << 20000 << true;
        QTest::newRow("twenty thousand measured") << 20000 << false;
    }
    void aLongListOfUniformRowsGivesTheCardItsFullHeightAtOnce()
    {
        QFETCH(int, rows);
        QFETCH(bool, uniform);
        ListScreenFrame frame(QStringLiteral("Faktury"));
        auto* list = new QListView;
        // The model holds `rows` copies of the same short string; the text does not matter because
        // the delegate fixes each row's height.
        QStringListModel model(QStringList(rows, QStringLiteral("x")));
        list->setModel(&model);
        list->setItemDelegate(new FixedRows(list));
        // With uniform sizes the view can measure a single row, and measured rows are asked one by
        // one; both paths must give the same height.
        list->setUniformItemSizes(uniform);
        frame.setList(list);
        // Called directly so that the height is in place before any later layout pass.
        frame.updateListHeight();
        // The list is checked through its parent, the card the frame put it in, whose maximum
        // height must equal rows times 83 (3 rows give 249).
        QCOMPARE(list->parentWidget()->maximumHeight(), std::min(rows * kRowHeight, QWIDGETSIZE_MAX));
    }
};

REDADORO_TEST_MAIN(TestLabelledFormField)
#include "TestLabelledFormField.moc"

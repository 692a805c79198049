/*
 * Builds the card of one invoice item bound to a FakturaEditViewModel at a fixed index. The
 * constructor reads the item once to fill the widgets, then wires each input straight to the view
 * model's setter for that index. refresh pulls the state back into the widgets without sending the
 * change back. commitNumbers and focusChain give the owner the pending-number check and the Tab
 * order.
 */
#include "PolozkaFakturyEditRow.h"

#include "FakturaEditViewModel.h"

#include "Colors.h"
#include "Fonts.h"
#include "FormatCurrency.h"
#include "Icons.h"
#include "LabelledFormField.h"
#include "NumberField.h"
#include "TextLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// The gap between the four fields of the number row. The two sizes below make the with-VAT total
// larger than the without-VAT one.
constexpr int kFieldSpacing = 12;
constexpr int kTrashSize = 18;
constexpr int kTotalSize = 16;
constexpr int kBodySize = 14;

// Both total texts are rebuilt from the item on every call, so the constructor and refresh show
// the same wording.
QString bezDphText(const PolozkaFakturyEdit& polozka)
{
    return QStringLiteral("Celkem bez DPH: ") + formatCurrency(polozka.celkemBezDph());
}

QString sDphText(const PolozkaFakturyEdit& polozka)
{
    return QStringLiteral("Celkem s DPH: ") + formatCurrency(polozka.celkemSDph());
}
} // namespace

// The index must lie inside viewModel->polozky(), because at() is read without a check. Every
// connection below captures it by value, so the card always writes to that position, whatever item
// sits there later.
PolozkaFakturyEditRow::PolozkaFakturyEditRow(FakturaEditViewModel* viewModel, int index, bool removable,
                                             QWidget* parent)
    : QWidget(parent), m_viewModel(viewModel), m_index(index)
{
    const PolozkaFakturyEdit& polozka = viewModel->polozky().at(index);
    // The index in the object name lets the style sheet selector match this card alone and not its
    // children. WA_StyledBackground lets a plain QWidget paint that background.
    setObjectName(QStringLiteral("polozkaCard%1").arg(index));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; border-radius: %3px; }")
                      .arg(objectName(), ui::cssColor(ui::rgb(0.98, 0.98, 0.99)))
                      .arg(kCornerRadius));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kSpacing);

    auto* titleRow = new QHBoxLayout;
    m_title = ui::textLabel(FakturaEditViewModel::polozkaTitle(polozka), kTitleSize, QFont::DemiBold,
                            ui::colors::darkText(), this);
    m_title->setObjectName(QStringLiteral("polozkaTitle"));
    titleRow->addWidget(m_title, 1);
    // Without the delete button m_delete stays nullptr, which focusChain checks.
    if (removable) {
        m_delete = new QPushButton(this);
        m_delete->setObjectName(QStringLiteral("deletePolozkaButton"));
        m_delete->setIcon(platform::Icons::icon(QStringLiteral("trash"), ui::colors::red()));
        m_delete->setIconSize(QSize(kTrashSize, kTrashSize));
        m_delete->setFlat(true);
        m_delete->setAutoDefault(false);
        // The number is one-based: index 0 reads "Smazat položku 1".
        m_delete->setAccessibleName(QStringLiteral("Smazat položku %1").arg(index + 1));
        m_delete->setToolTip(QStringLiteral("Smazat položku"));
        m_delete->setCursor(Qt::PointingHandCursor);
        titleRow->addWidget(m_delete);
        // With viewModel as the context object, the connection ends when the view model is
        // destroyed.
        connect(m_delete, &QPushButton::clicked, viewModel,
                [viewModel, index] { viewModel->removePolozka(index); });
    }
    column->addLayout(titleRow);

    // Created without a parent; adding it to the card's layout reparents it to the card.
    m_nazev =
        new LabelledFormField(QStringLiteral("Název *"), new QLineEdit, LabelledFormField::Size::compact);
    m_nazev->input()->setObjectName(QStringLiteral("nazevField"));
    m_nazev->setText(polozka.nazev);
    column->addWidget(m_nazev);

    m_pocet = new ui::NumberField(ui::NumberField::Kind::quantity, polozka.pocet);
    m_pocet->setObjectName(QStringLiteral("pocetField"));
    m_jednotka =
        new LabelledFormField(QStringLiteral("Jednotka"), new QLineEdit, LabelledFormField::Size::compact);
    m_jednotka->input()->setObjectName(QStringLiteral("jednotkaField"));
    m_jednotka->input()->setPlaceholderText(QStringLiteral("ks"));
    m_jednotka->setText(polozka.jednotka);
    m_cena = new ui::NumberField(ui::NumberField::Kind::amount, polozka.cenaBezDph);
    m_cena->setObjectName(QStringLiteral("cenaField"));
    m_sazba = new ui::NumberField(ui::NumberField::Kind::rate, polozka.sazbaDph);
    m_sazba->setObjectName(QStringLiteral("sazbaField"));
    // Each field gets stretch 1, so the four share the row width equally.
    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(kFieldSpacing);
    numbers->addWidget(
        new LabelledFormField(QStringLiteral("Počet"), m_pocet, LabelledFormField::Size::compact), 1);
    numbers->addWidget(m_jednotka, 1);
    numbers->addWidget(
        new LabelledFormField(QStringLiteral("Cena bez DPH"), m_cena, LabelledFormField::Size::compact), 1);
    numbers->addWidget(
        new LabelledFormField(QStringLiteral("DPH %"), m_sazba, LabelledFormField::Size::compact), 1);
    column->addLayout(numbers);

    auto* totals = new QHBoxLayout;
    totals->setContentsMargins(0, kTotalsTop, 0, 0);
    m_bezDph = ui::textLabel(bezDphText(polozka), kBodySize, QFont::Normal, ui::colors::darkText(), this);
    m_bezDph->setObjectName(QStringLiteral("polozkaBezDph"));
    m_sDph = ui::textLabel(sDphText(polozka), kTotalSize, QFont::DemiBold, ui::colors::darkText(), this);
    m_sDph->setObjectName(QStringLiteral("polozkaSDph"));
    totals->addWidget(m_bezDph);
    // The stretch pushes the with-VAT total to the right edge.
    totals->addStretch(1);
    totals->addWidget(m_sDph);
    column->addLayout(totals);

    // Every card has the same captions: a screen reader hears which item a field belongs to.
    const QString itemName = QStringLiteral("Položka %1: ").arg(index + 1);
    // The prefix goes in front of whatever accessible name the input already carries. At index 2,
    // a field named "Cena" is read as "Položka 3: Cena".
    for (QWidget* input :
         std::initializer_list<QWidget*>{m_nazev->input(), m_pocet, m_jednotka->input(), m_cena, m_sazba})
        input->setAccessibleName(itemName + input->accessibleName());

    // Each edit goes to the view model at once, with no check here. The view model's setter for
    // the index decides what is stored.
    connect(m_nazev->input(), &QLineEdit::textChanged, viewModel,
            [viewModel, index](const QString& text) { viewModel->setPolozkaNazev(index, text); });
    connect(m_jednotka->input(), &QLineEdit::textChanged, viewModel,
            [viewModel, index](const QString& text) { viewModel->setPolozkaJednotka(index, text); });
    connect(m_pocet, &ui::NumberField::valueChanged, viewModel,
            [viewModel, index](double value) { viewModel->setPolozkaPocet(index, value); });
    connect(m_cena, &ui::NumberField::valueChanged, viewModel,
            [viewModel, index](double value) { viewModel->setPolozkaCenaBezDph(index, value); });
    connect(m_sazba, &ui::NumberField::valueChanged, viewModel,
            [viewModel, index](double value) { viewModel->setPolozkaSazbaDph(index, value); });
}

void PolozkaFakturyEditRow::refresh()
{
    // After items are removed, this card may point past the end of the list. It then shows nothing
    // new rather than read out of range.
    if (m_index >= m_viewModel->polozky().size())
        return;
    const PolozkaFakturyEdit& polozka = m_viewModel->polozky().at(m_index);
    // The inputs show what the state holds; a field being typed in already does.
    const auto showText = [](LabelledFormField* field, const QString& text) {
        // The text is set only when it differs, so a field already showing it keeps its cursor.
        // The blocker on the inner line edit stops textChanged from writing back to the view
        // model.
        if (field->text() != text) {
            const QSignalBlocker blocker(field->input());
            field->setText(text);
        }
    };
    const auto showNumber = [](ui::NumberField* field, double value) {
        // A focused number field is left alone, so a value the user is still typing is not
        // overwritten by the stored one.
        if (field->value() != value && !field->hasFocus()) {
            // Here the blocker is on the field itself, because NumberField emits valueChanged
            // directly.
            const QSignalBlocker blocker(field);
            field->setValue(value);
        }
    };
    showText(m_nazev, polozka.nazev);
    showText(m_jednotka, polozka.jednotka);
    showNumber(m_pocet, polozka.pocet);
    showNumber(m_cena, polozka.cenaBezDph);
    showNumber(m_sazba, polozka.sazbaDph);
    m_title->setText(FakturaEditViewModel::polozkaTitle(polozka));
    // The labels' accessible names follow their new text, so a screen reader reads the current
    // title and totals.
    m_title->setAccessibleName(m_title->text());
    m_bezDph->setText(bezDphText(polozka));
    m_bezDph->setAccessibleName(m_bezDph->text());
    m_sDph->setText(sDphText(polozka));
    m_sDph->setAccessibleName(m_sDph->text());
}

ui::NumberField* PolozkaFakturyEditRow::commitNumbers()
{
    ui::NumberField* refused = nullptr;
    // Every field is committed even after one refuses, so each can show its own reason. Only the
    // first refusal, in the order quantity, price, rate, is returned.
    for (ui::NumberField* field : {m_pocet, m_cena, m_sazba}) {
        if (!field->commit() && !refused)
            refused = field;
    }
    return refused;
}

QList<QWidget*> PolozkaFakturyEditRow::focusChain() const
{
    QList<QWidget*> chain;
    // The delete button comes first when present, then the inputs in reading order: name,
    // quantity, unit, price, rate.
    if (m_delete)
        chain << m_delete;
    chain << m_nazev->input() << m_pocet << m_jednotka->input() << m_cena << m_sazba;
    return chain;
}

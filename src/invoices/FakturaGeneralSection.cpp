/*
 * Builds the "Základní údaje" form and keeps it in step with a FakturaEditViewModel in both
 * directions. Each input's change signal goes straight to the matching view-model setter.
 * refresh() copies the view model's values back into the inputs with their signals blocked, so
 * showing a value is never taken as an edit. refreshKlienti() rebuilds the client picker from the
 * view model's clients and then refreshes, so the selection is found again in the new list. The
 * constructor connects first and fills afterwards; the blocking keeps that first fill from writing
 * into the view model.
 */
#include "FakturaGeneralSection.h"

#include "FakturaEditViewModel.h"

#include "DateField.h"
#include "FormSection.h"
#include "LabelledFormField.h"
#include "Picker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Starts on today's date; the first refresh() replaces it with the view model's date. The object
// name lets the field be found by name.
ui::DateField* datePicker(const QString& caption, const QString& objectName)
{
    auto* picker = new ui::DateField(QDate::currentDate(), caption);
    picker->setObjectName(objectName);
    return picker;
}

void setDateQuietly(QDateEdit* picker, const QDate& date)
{
    // Leaves a field alone when it already shows the date, so a refresh does not disturb a field
    // the user is on.
    if (picker->date() == date)
        return;
    // Blocks every signal of the field, including dateChanged and datePicked, so neither reaches
    // the view model while a stored date is put in.
    const QSignalBlocker blocker(picker);
    // A stored date outside the years the field takes from typing is shown as stored.
    if (auto* field = qobject_cast<ui::DateField*>(picker))
        field->showDate(date);
    else
        picker->setDate(date);
}

void setTextQuietly(LabelledFormField* field, const QString& text)
{
    // Returning early matters while the user types: QLineEdit::setText would reset the cursor and
    // undo history even when the text is the same.
    if (field->text() == text)
        return;
    // The line edit is blocked, not the labelled wrapper, because the textChanged connections are
    // made on input().
    const QSignalBlocker blocker(field->input());
    field->setText(text);
}
} // namespace

FakturaGeneralSection::FakturaGeneralSection(FakturaEditViewModel* viewModel, QWidget* parent)
    : QWidget(parent), m_viewModel(viewModel)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The invoice editor's headings are in the default text colour.
    auto* section =
        new FormSection(QStringLiteral("Základní údaje"), palette().color(QPalette::WindowText), this);
    column->addWidget(section);

    // This field creates its own line edit and takes the given object name; the type and client
    // rows wrap an existing picker instead.
    m_cislo = new LabelledFormField(QStringLiteral("Číslo faktury *"), QStringLiteral("cisloFakturyField"));
    m_typ = new ui::Picker;
    m_typ->setObjectName(QStringLiteral("typPicker"));
    // Each entry carries its enum value as an int. refresh() finds it with findData, and the index
    // handler turns it back with toInt.
    for (const TypFaktury typ : TypFakturyInfo::allCases)
        m_typ->addItem(TypFakturyInfo::displayName(typ), int(typ));
    section->addRow({m_cislo, new LabelledFormField(QStringLiteral("Typ faktury *"), m_typ,
                                                    LabelledFormField::Size::regular)});

    m_klient = new ui::Picker;
    m_klient->setObjectName(QStringLiteral("klientPicker"));
    section->addRow(
        {new LabelledFormField(QStringLiteral("Klient *"), m_klient, LabelledFormField::Size::regular)});

    m_vystaveni = datePicker(QStringLiteral("Datum vystavení *"), QStringLiteral("datumVystaveniPicker"));
    auto* zdanPlneni =
        datePicker(QStringLiteral("Datum zdan. plnění"), QStringLiteral("datumZdanPlneniPicker"));
    // Also kept with its DateField type, because datePicked exists only on ui::DateField while the
    // member is a plain QDateEdit.
    m_zdanPlneni = zdanPlneni;
    m_splatnosti = datePicker(QStringLiteral("Datum splatnosti *"), QStringLiteral("datumSplatnostiPicker"));
    section->addRow({new LabelledFormField(QStringLiteral("Datum vystavení *"), m_vystaveni,
                                           LabelledFormField::Size::regular),
                     new LabelledFormField(QStringLiteral("Datum zdan. plnění"), m_zdanPlneni,
                                           LabelledFormField::Size::regular),
                     new LabelledFormField(QStringLiteral("Datum splatnosti *"), m_splatnosti,
                                           LabelledFormField::Size::regular)});

    m_variabilni =
        new LabelledFormField(QStringLiteral("Variabilní symbol"), QStringLiteral("variabilniField"));
    m_konstantni =
        new LabelledFormField(QStringLiteral("Konstantní symbol"), QStringLiteral("konstantniField"));
    m_zpusobPlatby =
        new LabelledFormField(QStringLiteral("Způsob platby"), QStringLiteral("zpusobPlatbyField"));
    // Only a hint: an empty field still sends an empty text to setZpusobPlatby.
    m_zpusobPlatby->input()->setPlaceholderText(QStringLiteral("Převodem"));
    section->addRow({m_variabilni, m_konstantni, m_zpusobPlatby});

    connect(m_cislo->input(), &QLineEdit::textChanged, viewModel, &FakturaEditViewModel::setCisloFaktury);
    connect(m_typ, &QComboBox::currentIndexChanged, viewModel, [this] {
        // An index of -1 means no entry and carries no data, so it is not passed on as a type.
        if (m_typ->currentIndex() >= 0)
            m_viewModel->setTyp(TypFaktury(m_typ->currentData().toInt()));
    });
    connect(m_klient, &QComboBox::currentIndexChanged, viewModel, [this] {
        // -1 (nothing selected) is ignored. Index 0, "Vyberte klienta", has no data and so clears
        // the choice.
        if (m_klient->currentIndex() < 0)
            return;
        const QVariant id = m_klient->currentData();
        // Choosing a client with id 42 sends 42. Choosing the placeholder, or a client stored
        // without an id, sends std::nullopt.
        m_viewModel->setSelectedKlientId(id.isValid() ? std::optional<qint64>(id.toLongLong())
                                                      : std::nullopt);
    });
    connect(m_vystaveni, &QDateEdit::dateChanged, viewModel, &FakturaEditViewModel::setDatumVystaveni);
    connect(m_zdanPlneni, &QDateEdit::dateChanged, viewModel, &FakturaEditViewModel::setDatumZdanPlneni);
    // Picking the date the field shows while it follows the issue date fixes it: no change is
    // signalled for it, yet the user chose it.
    connect(zdanPlneni, &ui::DateField::datePicked, viewModel, &FakturaEditViewModel::setDatumZdanPlneni);
    connect(m_splatnosti, &QDateEdit::dateChanged, viewModel, &FakturaEditViewModel::setDatumSplatnosti);
    connect(m_variabilni->input(), &QLineEdit::textChanged, viewModel, &FakturaEditViewModel::setVariabilni);
    connect(m_konstantni->input(), &QLineEdit::textChanged, viewModel, &FakturaEditViewModel::setKonstantni);
    connect(m_zpusobPlatby->input(), &QLineEdit::textChanged, viewModel,
            &FakturaEditViewModel::setZpusobPlatby);

    // Fills the client picker before anything is selected in it.
    refreshKlienti();
    refresh();
}

void FakturaGeneralSection::refreshKlienti()
{
    // clear() and the first addItem both move the current index; blocked, neither is reported to
    // the view model as a client change.
    const QSignalBlocker blocker(m_klient);
    m_klient->clear();
    // Always at index 0 with no data, which is the entry refresh() selects when the view model has
    // no client.
    m_klient->addItem(QStringLiteral("Vyberte klienta"));
    for (const Klient& klient : m_viewModel->klienti())
        m_klient->addItem(klient.nazev, klient.id ? QVariant(*klient.id) : QVariant());
    // Selects the view model's client again in the rebuilt list.
    refresh();
}

void FakturaGeneralSection::refresh()
{
    setTextQuietly(m_cislo, m_viewModel->cisloFaktury());
    {
        const QSignalBlocker blocker(m_typ);
        // findData gives -1 for a type missing from the list, which leaves the picker with no
        // entry shown.
        m_typ->setCurrentIndex(m_typ->findData(int(m_viewModel->typ())));
    }
    {
        // A client that is not among the company's clients keeps its id, and the picker shows no entry.
        const QSignalBlocker blocker(m_klient);
        const std::optional<qint64> id = m_viewModel->selectedKlientId();
        m_klient->setCurrentIndex(id ? m_klient->findData(*id) : 0);
    }
    setDateQuietly(m_vystaveni, m_viewModel->datumVystaveni());
    // Shows the date the view model chooses for display, not necessarily a stored one. Picking
    // that same date is reported through datePicked.
    setDateQuietly(m_zdanPlneni, m_viewModel->shownDatumZdanPlneni());
    setDateQuietly(m_splatnosti, m_viewModel->datumSplatnosti());
    setTextQuietly(m_variabilni, m_viewModel->variabilni());
    setTextQuietly(m_konstantni, m_viewModel->konstantni());
    setTextQuietly(m_zpusobPlatby, m_viewModel->zpusobPlatby());
}

QList<QWidget*> FakturaGeneralSection::focusChain() const
{
    // The line edits themselves are listed, not their labelled wrappers, since those take the
    // focus. The order follows the rows, left to right.
    return {m_cislo->input(),
            m_typ,
            m_klient,
            m_vystaveni,
            m_zdanPlneni,
            m_splatnosti,
            m_variabilni->input(),
            m_konstantni->input(),
            m_zpusobPlatby->input()};
}

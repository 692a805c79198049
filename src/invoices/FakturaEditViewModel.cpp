/*
 * Holds the editor's state and enforces the rules a save must pass. The constructor sets the
 * dates; initialize reads the clients once and either loads the edited invoice with its items or
 * proposes a number. Setters change a field and emit a signal only when the value really differs.
 * Item edits go through changePolozka, which also refreshes the summary. save checks the form in a
 * fixed order: number, client, filled-in items, item bounds, total bounds. Only then does it build
 * the invoice and pass it to the callback, whose outcome chooses the banner and close, the
 * duplicate alert or the failure alert.
 */
#include "FakturaEditViewModel.h"

#include "AmountBound.h"

#include <QSet>
#include <QTimer>

#include <algorithm>

namespace {
const QString kDefaultZpusobPlatby = QStringLiteral("Převodem");

// An empty field is stored as absent, not as an empty string.
std::optional<QString> optionalText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// The tail of a refusal sentence that follows "položka N (name)" or "celková částka".
QString beyondTheBoundReason()
{
    return QStringLiteral(" přesahuje ") + redadoro::largestAmountText() +
           QStringLiteral(". Tak velkou částku nelze uložit ani uvést v podání DPH.");
}
} // namespace

FakturaEditViewModel::FakturaEditViewModel(std::optional<Faktura> faktura, SaveCallback onSave, QDate today,
                                           QObject* parent)
    : QObject(parent), m_faktura(std::move(faktura)), m_onSave(std::move(onSave)), m_today(today)
{
    // A new invoice is issued and taxed today and is due kDueDays later; loadFaktura overwrites
    // all three for an edited invoice.
    m_datumVystaveni = m_today;
    m_datumZdanPlneni = m_today;
    const QDate due = m_today.addDays(kDueDays);
    // Where adding the days gives no valid date, the due date stays on today.
    m_datumSplatnosti = due.isValid() ? due : m_today;
}

QString FakturaEditViewModel::title() const
{
    return isNew() ? QStringLiteral("Nová faktura") : QStringLiteral("Upravit fakturu");
}

// Runs once per model. The clients are read before loadFaktura so the picker has the list when the
// loaded client is selected. generalDataChanged comes last, after the flag is set, so listeners
// see the whole loaded state.
void FakturaEditViewModel::initialize(qint64 firmaId)
{
    if (m_isInitialized)
        return;
    m_klienti = m_repository.getKlienti(firmaId);
    emit klientiChanged();
    if (m_faktura)
        loadFaktura(*m_faktura);
    else
        m_cisloFaktury = proposeInvoiceNumber(m_repository.getFaktury(firmaId), m_today.year());
    m_isInitialized = true;
    emit generalDataChanged();
}

QString FakturaEditViewModel::proposeInvoiceNumber(const QList<Faktura>& faktury, int year)
{
    // Counts the company's invoices issued in year and collects every number already taken,
    // whatever its year.
    qint64 count = 0;
    QSet<QString> taken;
    taken.reserve(faktury.size());
    for (const Faktura& faktura : faktury) {
        taken.insert(faktura.cisloFaktury);
        if (faktura.datumVystaveni.year() == year)
            ++count;
    }
    // Counting alone repeats a number once an invoice of the year is deleted or numbers were typed
    // by hand; the store would refuse it, so the proposal moves on to the next free one.
    qint64 sequence = count + 1;
    QString number;
    do {
        // The year followed by the sequence padded to five digits. With three invoices this year
        // the first try is the year then 00004; if that is taken, 00005 follows, and so on.
        number = QString::asprintf("%d%05lld", year, static_cast<long long>(sequence++));
    } while (taken.contains(number));
    return number;
}

void FakturaEditViewModel::loadFaktura(const Faktura& faktura)
{
    m_cisloFaktury = faktura.cisloFaktury;
    m_typ = faktura.typ;
    m_selectedKlientId = faktura.klientId;
    m_datumVystaveni = faktura.datumVystaveni;
    m_datumZdanPlneni = faktura.datumZdanPlneni;
    m_datumSplatnosti = faktura.datumSplatnosti;
    // Absent optional fields become empty text, except the payment method, which falls back to
    // Převodem.
    m_variabilni = faktura.variabilni.value_or(QString());
    m_konstantni = faktura.konstantni.value_or(QString());
    m_zpusobPlatby = faktura.zpusobPlatby.value_or(kDefaultZpusobPlatby);
    m_poznamka = faktura.poznamka.value_or(QString());
    // The items are read only for an invoice that has an id; otherwise the single default empty
    // item remains.
    if (faktura.id) {
        m_polozky.clear();
        for (const PolozkaFaktury& polozka : m_repository.getPolozkyFaktury(*faktura.id))
            m_polozky.append(PolozkaFakturyEdit::fromPolozka(polozka));
        emit polozkyReset();
        emit souhrnChanged();
    }
}

template <typename Value> void FakturaEditViewModel::changeField(Value& field, const Value& value)
{
    // No signal when the value is unchanged; this also ends the echo from the view's note field.
    if (field == value)
        return;
    field = value;
    emit generalDataChanged();
}

void FakturaEditViewModel::setCisloFaktury(const QString& text)
{
    changeField(m_cisloFaktury, text);
}

void FakturaEditViewModel::setTyp(TypFaktury typ)
{
    changeField(m_typ, typ);
}

void FakturaEditViewModel::setSelectedKlientId(std::optional<qint64> id)
{
    changeField(m_selectedKlientId, id);
}

void FakturaEditViewModel::setDatumVystaveni(const QDate& date)
{
    changeField(m_datumVystaveni, date);
}

void FakturaEditViewModel::setDatumZdanPlneni(const QDate& date)
{
    // Wrapped so the date becomes present once picked, even for an invoice that had none.
    changeField(m_datumZdanPlneni, std::optional<QDate>(date));
}

void FakturaEditViewModel::setDatumSplatnosti(const QDate& date)
{
    changeField(m_datumSplatnosti, date);
}

void FakturaEditViewModel::setVariabilni(const QString& text)
{
    changeField(m_variabilni, text);
}

void FakturaEditViewModel::setKonstantni(const QString& text)
{
    changeField(m_konstantni, text);
}

void FakturaEditViewModel::setZpusobPlatby(const QString& text)
{
    changeField(m_zpusobPlatby, text);
}

void FakturaEditViewModel::setPoznamka(const QString& text)
{
    changeField(m_poznamka, text);
}

void FakturaEditViewModel::addPolozka()
{
    // A default item is not filled in, so it adds nothing to the summary until it gets a name and
    // a quantity above 0.
    m_polozky.append(PolozkaFakturyEdit());
    emit polozkyReset();
    emit souhrnChanged();
}

void FakturaEditViewModel::removePolozka(int index)
{
    // Positions outside the list are ignored, for both removal and item edits.
    if (index < 0 || index >= m_polozky.size())
        return;
    m_polozky.removeAt(index);
    emit polozkyReset();
    emit souhrnChanged();
}

template <typename Change> void FakturaEditViewModel::changePolozka(int index, Change change)
{
    if (index < 0 || index >= m_polozky.size())
        return;
    PolozkaFakturyEdit& polozka = m_polozky[index];
    // A copy taken before the change, so signals fire only when one of the five compared fields
    // actually differs.
    const PolozkaFakturyEdit before = polozka;
    change(polozka);
    if (before.nazev == polozka.nazev && before.jednotka == polozka.jednotka &&
        before.pocet == polozka.pocet && before.cenaBezDph == polozka.cenaBezDph &&
        before.sazbaDph == polozka.sazbaDph)
        return;
    // The changed item's row and the summary are refreshed; polozkyReset is kept for changes in
    // the number of items.
    emit polozkaChanged(index);
    emit souhrnChanged();
}

void FakturaEditViewModel::setPolozkaNazev(int index, const QString& nazev)
{
    changePolozka(index, [&](PolozkaFakturyEdit& p) { p.nazev = nazev; });
}

void FakturaEditViewModel::setPolozkaPocet(int index, double pocet)
{
    changePolozka(index, [&](PolozkaFakturyEdit& p) { p.pocet = pocet; });
}

void FakturaEditViewModel::setPolozkaJednotka(int index, const QString& jednotka)
{
    changePolozka(index, [&](PolozkaFakturyEdit& p) { p.jednotka = jednotka; });
}

void FakturaEditViewModel::setPolozkaCenaBezDph(int index, double cena)
{
    changePolozka(index, [&](PolozkaFakturyEdit& p) { p.cenaBezDph = cena; });
}

void FakturaEditViewModel::setPolozkaSazbaDph(int index, double sazba)
{
    changePolozka(index, [&](PolozkaFakturyEdit& p) { p.sazbaDph = sazba; });
}

QString FakturaEditViewModel::polozkaTitle(const PolozkaFakturyEdit& polozka)
{
    return QStringLiteral("Položka ") + (polozka.nazev.isEmpty() ? QStringLiteral("nová") : polozka.nazev);
}

FakturaEditViewModel::Souhrn FakturaEditViewModel::calculateSouhrn() const
{
    Souhrn souhrn;
    for (const PolozkaFakturyEdit& polozka : m_polozky) {
        // Items that the save would leave out count nothing here, so the totals match what is
        // stored.
        if (!polozka.isFilledIn())
            continue;
        souhrn.bezDph += polozka.celkemBezDph();
        // VAT is each item's total with VAT minus its total without; an item of 100 without and
        // 121 with VAT adds 21.
        souhrn.dph += polozka.celkemSDph() - polozka.celkemBezDph();
    }
    souhrn.sDph = souhrn.bezDph + souhrn.dph;
    return souhrn;
}

std::optional<Faktura> FakturaEditViewModel::builtFaktura(qint64 firmaId) const
{
    // Absent when the number, the client or any filled-in item is missing; save tells these cases
    // apart itself.
    if (m_cisloFaktury.isEmpty() || !m_selectedKlientId)
        return std::nullopt;
    if (std::none_of(m_polozky.cbegin(), m_polozky.cend(), [](const auto& p) { return p.isFilledIn(); }))
        return std::nullopt;

    const Souhrn souhrn = calculateSouhrn();
    Faktura faktura;
    // An edited invoice keeps its id, so the callback can tell an update from an insert; the
    // creation time is left empty.
    faktura.id = m_faktura ? m_faktura->id : std::nullopt;
    faktura.firmaId = firmaId;
    faktura.cisloFaktury = m_cisloFaktury;
    faktura.typ = m_typ;
    faktura.klientId = *m_selectedKlientId;
    faktura.datumVystaveni = m_datumVystaveni;
    faktura.datumSplatnosti = m_datumSplatnosti;
    faktura.datumZdanPlneni = m_datumZdanPlneni;
    faktura.celkovaCastka = souhrn.sDph;
    faktura.dphCastka = souhrn.dph;
    faktura.bezDphCastka = souhrn.bezDph;
    faktura.poznamka = optionalText(m_poznamka);
    faktura.variabilni = optionalText(m_variabilni);
    faktura.konstantni = optionalText(m_konstantni);
    faktura.zpusobPlatby = optionalText(m_zpusobPlatby);
    faktura.vytvoreno = std::nullopt;
    // The editor does not show these: an edited invoice keeps what it had (a paid invoice stays
    // paid); a new one starts issued, in crowns, unpaid and on its own.
    if (m_faktura) {
        faktura.stav = m_faktura->stav;
        faktura.mena = m_faktura->mena;
        faktura.souvisejiciFakturaId = m_faktura->souvisejiciFakturaId;
        faktura.datumUhrazeni = m_faktura->datumUhrazeni;
    } else {
        faktura.stav = StavFaktury::vystavena;
        faktura.mena = QStringLiteral("CZK");
        faktura.souvisejiciFakturaId = std::nullopt;
        faktura.datumUhrazeni = std::nullopt;
    }
    return faktura;
}

QList<PolozkaFaktury> FakturaEditViewModel::builtPolozky() const
{
    // Items of a new invoice, or of one without an id, carry 0 as their invoice id.
    const qint64 fakturaId = m_faktura ? m_faktura->id.value_or(0) : 0;
    QList<PolozkaFaktury> result;
    for (const PolozkaFakturyEdit& polozka : m_polozky) {
        if (polozka.isFilledIn())
            result.append(polozka.toPolozkaFaktury(fakturaId));
    }
    return result;
}

QStringList FakturaEditViewModel::leftOutPolozky() const
{
    QStringList sentences;
    // Item numbers in the sentences are 1-based. An item with a name but not filled in is blamed
    // on its quantity, and one with something typed but no name on the name. Untouched items get
    // no sentence.
    for (int i = 0; i < m_polozky.size(); ++i) {
        const PolozkaFakturyEdit& polozka = m_polozky.at(i);
        if (polozka.isFilledIn())
            continue;
        if (!polozka.nazev.isEmpty())
            sentences << QStringLiteral("Položka %1 (%2) nebyla uložena: počet musí být větší než 0.")
                             .arg(i + 1)
                             .arg(polozka.nazev);
        else if (polozka.isTypedIn())
            sentences << QStringLiteral("Položka %1 nebyla uložena: chybí název.").arg(i + 1);
    }
    return sentences;
}

void FakturaEditViewModel::setSaveMessage(const QString& message, MissingField field, int polozka)
{
    // Emits even when the text is unchanged, so the view shows the same reason again for a
    // repeated press.
    m_saveMessage = message;
    m_saveMessageField = field;
    m_saveMessagePolozka = polozka;
    emit saveMessageChanged();
}

FakturaEditViewModel::SaveResult FakturaEditViewModel::save(qint64 firmaId)
{
    // After a stored save and until the close, any further press stores nothing and says nothing.
    if (m_saveAccepted)
        return SaveResult::refused;
    // A refused save says why and sends the user to the first field that stops it.
    if (m_cisloFaktury.isEmpty()) {
        setSaveMessage(QStringLiteral("Faktura nebyla uložena: vyplňte číslo faktury."),
                       MissingField::cisloFaktury);
        return SaveResult::refused;
    }
    if (!m_selectedKlientId) {
        setSaveMessage(m_klienti.isEmpty()
                           ? QStringLiteral("Faktura nebyla uložena: vyberte klienta. Firma zatím žádného "
                                            "nemá, přidejte ho v sekci Klienti.")
                           : QStringLiteral("Faktura nebyla uložena: vyberte klienta."),
                       MissingField::klient);
        return SaveResult::refused;
    }
    const std::optional<Faktura> faktura = builtFaktura(firmaId);
    if (!faktura) {
        // With no items at all, the user is sent to the add button.
        if (m_polozky.isEmpty()) {
            setSaveMessage(QStringLiteral("Faktura nebyla uložena: přidejte položku s názvem a počtem "
                                          "větším než 0."),
                           MissingField::polozky);
            return SaveResult::refused;
        }
        // The first item something was typed in, else the first one.
        int polozka = 0;
        for (int i = 0; i < m_polozky.size(); ++i) {
            if (m_polozky.at(i).isTypedIn()) {
                polozka = i;
                break;
            }
        }
        const QStringList message =
            QStringList{QStringLiteral("Faktura nebyla uložena: alespoň jedna položka musí mít název a počet "
                                       "větší než 0.")} +
            leftOutPolozky();
        setSaveMessage(message.join(QLatin1Char(' ')),
                       m_polozky.at(polozka).nazev.isEmpty() ? MissingField::polozkaNazev
                                                             : MissingField::polozkaPocet,
                       polozka);
        return SaveResult::refused;
    }
    // An amount no record can hold would be stored, printed and filed wrong: the item that makes it
    // is named and its quantity focused, or the total when each item is within the bound.
    for (int i = 0; i < m_polozky.size(); ++i) {
        const PolozkaFakturyEdit& polozka = m_polozky.at(i);
        if (polozka.isFilledIn() && (!redadoro::isHoldableAmount(polozka.celkemBezDph()) ||
                                     !redadoro::isHoldableAmount(polozka.celkemSDph()))) {
            setSaveMessage(
                QStringLiteral("Faktura nebyla uložena: položka %1 (%2)").arg(i + 1).arg(polozka.nazev) +
                    beyondTheBoundReason(),
                MissingField::polozkaPocet, i);
            return SaveResult::refused;
        }
    }
    // Each item may be within the bound while their sum is not; this message names no field.
    if (!redadoro::isHoldableAmount(faktura->celkovaCastka) ||
        !redadoro::isHoldableAmount(faktura->dphCastka) ||
        !redadoro::isHoldableAmount(faktura->bezDphCastka)) {
        setSaveMessage(QStringLiteral("Faktura nebyla uložena: celková částka") + beyondTheBoundReason());
        return SaveResult::refused;
    }
    // The form passes: an earlier refusal no longer holds, whatever the store answers.
    if (!m_saveMessage.isEmpty())
        setSaveMessage(QString());
    // Without a callback the save counts as failed.
    const SaveOutcome outcome = m_onSave ? m_onSave(*faktura, builtPolozky()) : SaveOutcome::failed();
    switch (outcome.kind) {
    case SaveOutcome::Kind::saved:
        // Stored: only the items that stayed out are worth a word.
        if (const QStringList leftOut = leftOutPolozky(); !leftOut.isEmpty())
            setSaveMessage(leftOut.join(QLatin1Char(' ')));
        // Set before the timer starts, so presses during the banner's time are refused at the top
        // of save.
        m_saveAccepted = true;
        emit saveEnabledChanged(false);
        m_showSavedMessage = true;
        emit showSavedMessageChanged(true);
        // Tied to this model as its context, so the close does not fire once the model is gone.
        QTimer::singleShot(kSavedBannerDuration, this, [this] {
            m_showSavedMessage = false;
            emit showSavedMessageChanged(false);
            emit closeRequested();
        });
        return SaveResult::saved;
    case SaveOutcome::Kind::duplicate:
        raiseAlert(QStringLiteral("Číslo faktury je obsazené"),
                   QStringLiteral("Faktura s číslem \"") + faktura->cisloFaktury +
                       QStringLiteral("\" již v této firmě existuje. Zadejte jiné číslo faktury."));
        return SaveResult::duplicate;
    // Leaves the switch so the failure alert below is raised.
    case SaveOutcome::Kind::failed: break;
    }
    raiseAlert(
        QStringLiteral("Chyba při ukládání"),
        QStringLiteral("Fakturu se nepodařilo uložit do databáze. Zadané údaje zůstávají ve formuláři."));
    return SaveResult::failed;
}

void FakturaEditViewModel::setShowAlert(bool show)
{
    // Emits only on a real change; the view sets it back to false after the warning closes.
    if (m_showAlert == show)
        return;
    m_showAlert = show;
    emit showAlertChanged(show);
}

void FakturaEditViewModel::raiseAlert(const QString& title, const QString& message)
{
    m_alertTitle = title;
    m_alertMessage = message;
    // Reset first so setShowAlert(true) always emits, even when an earlier alert left the flag
    // set.
    m_showAlert = false;
    setShowAlert(true);
}

#pragma once
// The state of the invoice editor: the invoice's header fields, its items, the clients to choose from,
// the proposed number of a new invoice, the VAT summary and the save with its outcome. The editor
// never writes to the database: the save hands the built invoice to a callback, which answers what
// became of it. Qt Core only, so it is tested without a window.

#include "DatabaseRepository.h"
#include "Faktura.h"
#include "Klient.h"
#include "PolozkaFaktury.h"
#include "PolozkaFakturyEdit.h"
#include "SaveOutcome.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class FakturaEditViewModel : public QObject
{
    Q_OBJECT

public:
    // The saved banner stays this long; then the editor closes.
    static constexpr auto kSavedBannerDuration = std::chrono::milliseconds(2000);
    // A new invoice is due this many days after its issue.
    static constexpr int kDueDays = 14;

    using SaveCallback = std::function<SaveOutcome(const Faktura&, const QList<PolozkaFaktury>&)>;

    // The VAT summary of the items the invoice stores.
    struct Souhrn
    {
        double bezDph = 0.0;
        double dph = 0.0;
        double sDph = 0.0;
    };

    // What one press of "Uložit fakturu" did.
    enum class SaveResult
    {
        refused,   // no number, no client, no filled-in item, or an item or total beyond what an invoice
                   // holds (redadoro::kLargestAmount): nothing stored; saveMessage() says why
        saved,     // stored; the banner shows and the editor closes after kSavedBannerDuration
        duplicate, // the company already has an invoice with this number; the alert says so
        failed,    // not stored; the alert says so
    };
    Q_ENUM(SaveResult)

    // faktura absent for a new invoice; today is the day a new invoice is issued and numbered in.
    explicit FakturaEditViewModel(std::optional<Faktura> faktura, SaveCallback onSave = {},
                                  QDate today = QDate::currentDate(), QObject* parent = nullptr);

    // Reads the company's clients and either proposes a number (new invoice) or loads the edited
    // invoice with its items. Runs once; later calls keep the user's edits.
    void initialize(qint64 firmaId);
    bool isInitialized() const { return m_isInitialized; }
    bool isNew() const { return !m_faktura.has_value(); }
    const std::optional<Faktura>& faktura() const { return m_faktura; }
    // "Nová faktura" or "Upravit fakturu".
    QString title() const;

    // The number proposed for a new invoice issued in `year`: the year and the count of the company's
    // invoices issued that year plus one ("%d%05d"), stepped up while the company already has it.
    static QString proposeInvoiceNumber(const QList<Faktura>& faktury, int year);

    // The header fields.
    QString cisloFaktury() const { return m_cisloFaktury; }
    void setCisloFaktury(const QString& text);
    TypFaktury typ() const { return m_typ; }
    void setTyp(TypFaktury typ);
    std::optional<qint64> selectedKlientId() const { return m_selectedKlientId; }
    void setSelectedKlientId(std::optional<qint64> id);
    const QList<Klient>& klienti() const { return m_klienti; }
    QDate datumVystaveni() const { return m_datumVystaveni; }
    void setDatumVystaveni(const QDate& date);
    // Absent until a date is picked for an edited invoice that had none.
    std::optional<QDate> datumZdanPlneni() const { return m_datumZdanPlneni; }
    // What the taxable-supply picker shows: the stored date, else the issue date.
    QDate shownDatumZdanPlneni() const { return m_datumZdanPlneni.value_or(m_datumVystaveni); }
    void setDatumZdanPlneni(const QDate& date);
    QDate datumSplatnosti() const { return m_datumSplatnosti; }
    void setDatumSplatnosti(const QDate& date);
    QString variabilni() const { return m_variabilni; }
    void setVariabilni(const QString& text);
    QString konstantni() const { return m_konstantni; }
    void setKonstantni(const QString& text);
    QString zpusobPlatby() const { return m_zpusobPlatby; }
    void setZpusobPlatby(const QString& text);
    QString poznamka() const { return m_poznamka; }
    void setPoznamka(const QString& text);

    // The items, addressed by position.
    const QList<PolozkaFakturyEdit>& polozky() const { return m_polozky; }
    // Appends an item with the defaults.
    void addPolozka();
    // Removes the item at the position; nothing for a position not in the list.
    void removePolozka(int index);
    // Whether an item can be removed: only while there are two or more.
    bool canRemovePolozky() const { return m_polozky.size() > 1; }
    void setPolozkaNazev(int index, const QString& nazev);
    void setPolozkaPocet(int index, double pocet);
    void setPolozkaJednotka(int index, const QString& jednotka);
    void setPolozkaCenaBezDph(int index, double cena);
    void setPolozkaSazbaDph(int index, double sazba);
    // "Položka " and the name, or "Položka nová" while the name is empty.
    static QString polozkaTitle(const PolozkaFakturyEdit& polozka);

    // The totals of the filled-in items only (those the save stores), so the header of the invoice,
    // its items, the PDF and the filings all agree.
    Souhrn calculateSouhrn() const;

    // The invoice and items "Uložit fakturu" would pass on now; absent when the form is refused.
    std::optional<Faktura> builtFaktura(qint64 firmaId) const;
    QList<PolozkaFaktury> builtPolozky() const;

    // Checks the form, builds the invoice and hands it to the save callback. A form that cannot be
    // saved stores nothing and says why in saveMessage(). Only a stored invoice shows the banner and
    // closes the editor; a refused number or a failure raise the alert and keep the form as typed.
    SaveResult save(qint64 firmaId);
    bool showSavedMessage() const { return m_showSavedMessage; }
    // False from an accepted save until the editor closes, so one invoice is not stored twice.
    bool saveEnabled() const { return !m_saveAccepted; }

    // Where the user is sent when a press of "Uložit fakturu" was refused for a missing field.
    enum class MissingField
    {
        none,
        cisloFaktury,
        klient,
        polozkaNazev, // the name of the item at saveMessagePolozka()
        polozkaPocet, // the quantity of the item at saveMessagePolozka()
        polozky,      // there is no item at all: "Přidat položku"
    };
    Q_ENUM(MissingField)

    // What the last press of "Uložit fakturu" has to tell beside the button: why it stored nothing,
    // naming the missing field, or which items it left out of a stored invoice. Empty when all went in.
    QString saveMessage() const { return m_saveMessage; }
    // For a refusal, the field to go to; none otherwise.
    MissingField saveMessageField() const { return m_saveMessageField; }
    int saveMessagePolozka() const { return m_saveMessagePolozka; }

    // The warning after a save that did not store the invoice.
    bool showAlert() const { return m_showAlert; }
    void setShowAlert(bool show);
    QString alertTitle() const { return m_alertTitle; }
    QString alertMessage() const { return m_alertMessage; }

signals:
    void generalDataChanged();
    void klientiChanged();
    // The number of items changed, or all were replaced.
    void polozkyReset();
    // A field of the item at this position changed.
    void polozkaChanged(int index);
    void souhrnChanged();
    void showSavedMessageChanged(bool show);
    void saveEnabledChanged(bool enabled);
    void showAlertChanged(bool show);
    // saveMessage() and its field are new; the message is shown again even when its text is the same.
    void saveMessageChanged();
    // The saved banner has had its time: the editor closes now.
    void closeRequested();

private:
    void loadFaktura(const Faktura& faktura);
    template <typename Change> void changePolozka(int index, Change change);
    template <typename Value> void changeField(Value& field, const Value& value);
    void raiseAlert(const QString& title, const QString& message);
    void setSaveMessage(const QString& message, MissingField field = MissingField::none, int polozka = -1);
    // One sentence per item that the save leaves out although something was typed in it.
    QStringList leftOutPolozky() const;

    std::optional<Faktura> m_faktura;
    SaveCallback m_onSave;
    QDate m_today;
    DatabaseRepository m_repository;

    QString m_cisloFaktury;
    TypFaktury m_typ = TypFaktury::faktura;
    std::optional<qint64> m_selectedKlientId;
    QDate m_datumVystaveni;
    std::optional<QDate> m_datumZdanPlneni;
    QDate m_datumSplatnosti;
    QString m_variabilni;
    QString m_konstantni;
    QString m_zpusobPlatby = QStringLiteral("Převodem");
    QString m_poznamka;
    QList<PolozkaFakturyEdit> m_polozky{PolozkaFakturyEdit()};
    QList<Klient> m_klienti;
    bool m_showSavedMessage = false;
    bool m_saveAccepted = false;
    bool m_isInitialized = false;
    bool m_showAlert = false;
    QString m_alertTitle;
    QString m_alertMessage;
    QString m_saveMessage;
    MissingField m_saveMessageField = MissingField::none;
    int m_saveMessagePolozka = -1;
};

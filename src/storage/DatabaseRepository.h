#pragma once
// The gateway through which screens, view models and services read and write the database. It keeps
// no state: any number of instances share the one connection of DatabaseManager::shared(), and every
// statement is prepared, bound, stepped and finalized within one call. Main thread only.

#include "DatabaseRow.h"
#include "DatabaseValue.h"
#include "QueryParameter.h"
#include "SaveOutcome.h"

#include "DphOdpocetPolozka.h"
#include "Faktura.h"
#include "Firma.h"
#include "Klient.h"
#include "PolozkaFaktury.h"
#include "PrijataFaktura.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

struct sqlite3;

class DatabaseRepository
{
public:
    // A company or client write answers with a SaveOutcome: addFirma/addKlient tell it by their id (-1
    // duplicate, 0 failure, see SaveOutcome::fromNewId); the update operations answer only true or false,
    // so the screens that must tell "this name is taken" from "the database failed" call
    // updateFirmaResult or updateKlientResult instead. `failed` covers every statement failure (already
    // printed).

    DatabaseRepository() = default;

    // Companies and clients. Empty optional texts are stored as NULL and read back absent.
    QList<Firma> getFirmy();
    std::optional<Firma> getFirma(qint64 id);
    // The new id; -1 when another company has the same name (case-insensitive, trimmed) or IČO
    // (trimmed); 0 for a blank name or a failed insert.
    qint64 addFirma(const Firma& firma);
    // True when the update ran (also for an id no row has); false for a duplicate or a failure.
    bool updateFirma(qint64 id, const Firma& firma);
    SaveOutcome updateFirmaResult(qint64 id, const Firma& firma);
    QList<Klient> getKlienti(qint64 firmaId);
    std::optional<Klient> getKlient(qint64 id);
    // The new id; -1 when another client of the same company has the same name or IČO; 0 on failure.
    qint64 addKlient(const Klient& klient);
    bool updateKlient(qint64 id, const Klient& klient);
    SaveOutcome updateKlientResult(qint64 id, const Klient& klient);
    // Deleting a client or company leaves the rows that refer to it in place.
    void deleteKlient(qint64 id);
    void deleteFirma(qint64 id);

    // The keys of the client duplicate rule: the name trimmed and in lower case, and the IČO trimmed
    // (none for an absent or empty IČO). Two clients of one company are duplicates when their name keys
    // are equal, or when both have an IČO key and these are equal.
    static QString klientNameKey(const QString& nazev);
    static std::optional<QString> klientIcoKey(const std::optional<QString>& ico);

    // The clients' CSV import stores all its records in one transaction, so that a failure, a cancel or
    // a kill leaves none of them. The transaction stays open across calls: the import works in slices
    // between which the window is redrawn. Begin takes the write lock at once (BEGIN IMMEDIATE); a
    // rollback with no transaction open does nothing (closing the connection rolled it back already).
    bool beginImportTransaction();
    bool commitImportTransaction();
    void rollbackImportTransaction();
    // Inserts the clients through one prepared statement, without the duplicate check (the import
    // checks them in memory against the company's clients read once), and only inside the import's
    // transaction. Returns how many were stored before the first failure (all of them on success); the
    // failure is printed and its reason given in `error`.
    qsizetype insertKlienti(const QList<Klient>& klienti, QString* error = nullptr);

    // Issued invoices. An invoice and its items are written as one unit: either all of them are
    // stored or none.
    // Newest issue date first, then number descending; `limit` absent for all rows. A row whose amount or
    // date cannot be read (text in a number column, a year 0 or 10000: possible only in an imported file)
    // is left out; `unreadable`, when given, receives how many were.
    QList<Faktura> getFaktury(qint64 firmaId, std::optional<qint64> limit = std::nullopt,
                              int* unreadable = nullptr);
    std::optional<Faktura> getFaktura(qint64 id);
    // The new invoice id, or 0 when nothing was stored.
    qint64 addFaktura(const Faktura& faktura, const QList<PolozkaFaktury>& polozky);
    // The items in the order they were stored.
    QList<PolozkaFaktury> getPolozkyFaktury(qint64 fakturaId);
    // The company's invoices whose issue date or taxable-supply date lies between from and to (both
    // included), in the order of getFaktury, and the items of exactly those invoices, by invoice id and
    // then in stored order. The VAT filings read a period with them instead of the whole history. A row
    // that cannot be read (as getFaktury) is left out; `unreadable`, when given, receives those rows as
    // stored, so that a filing can name what it would leave out.
    QList<Faktura> getFakturyVObdobi(qint64 firmaId, const QDate& from, const QDate& to,
                                     QList<DatabaseRow>* unreadable = nullptr);
    QList<PolozkaFaktury> getPolozkyFakturVObdobi(qint64 firmaId, const QDate& from, const QDate& to,
                                                  QList<DatabaseRow>* unreadable = nullptr);
    // Replaces the invoice row and all its items; false (and nothing changed) for an absent id or a
    // failure such as a number the company already uses.
    bool updateFaktura(const Faktura& faktura, const QList<PolozkaFaktury>& polozky);
    // Deletes the invoice with its items; true also for an id no row has.
    bool deleteFaktura(qint64 id);

    // Received invoices and VAT deductions. Empty texts stay empty texts. A row whose amount or date
    // cannot be read is left out; `unreadable`, when given, receives those rows as stored.
    QList<PrijataFaktura> getPrijateFaktury(qint64 firmaId, QList<DatabaseRow>* unreadable = nullptr);
    qint64 addPrijataFaktura(const PrijataFaktura& faktura);
    bool updatePrijataFaktura(const PrijataFaktura& faktura);
    bool deletePrijataFaktura(qint64 id);
    QList<DphOdpocetPolozka> getDphOdpocty(qint64 firmaId, QList<DatabaseRow>* unreadable = nullptr);
    qint64 addDphOdpocet(const DphOdpocetPolozka& odpocet);
    // The earliest year among the readable issue and taxable-supply dates of the company's received
    // invoices and the dates of its deductions; none when it has none of them.
    std::optional<int> earliestReceivedYear(qint64 firmaId);
    bool updateDphOdpocet(const DphOdpocetPolozka& odpocet);
    bool deleteDphOdpocet(qint64 id);

    // Totals of a company's issued invoices whose amounts can be read (as getFaktury reads them; the
    // others are neither summed nor counted) under the keys celkem_trzby, bez_dph, dph,
    // neuhrazene_celkem, uhrazene_celkem (double) and pocet_faktur (qint64); empty when the read fails.
    QVariantMap getStatistiky(qint64 firmaId);

    // The stored date text "yyyy-MM-dd", and its reading: no date for any text that is not exactly a
    // calendar day in that pattern. An invalid date has no text (it is stored as NULL).
    static QString dateText(const QDate& date);
    static std::optional<QDate> parseDateText(const QString& text);

private:
    friend class TestDatabaseRepository;

    sqlite3* db() const;
    // True only when the statement ran to its end without yielding a row; failures are printed.
    // Here and in every other statement of the repository, a failure that says the file is damaged
    // goes to DatabaseManager::noticeFailure as well.
    bool executeQuery(const QString& sql, const QList<QueryParameter>& parameters = {});
    // The rows of a read; empty or shortened on any failure, silently.
    QList<DatabaseRow> fetchRows(const QString& sql, const QList<QueryParameter>& parameters = {});
    qint64 getLastInsertId() const;
    // Rows changed by the most recent write on the connection.
    qint64 changedRowCount() const;

    // The records of the rows that map; a row that does not is left out, counted in `unreadable` and
    // appended to `unreadableRows`.
    template <typename Record>
    QList<Record> parseRows(const QList<DatabaseRow>& rows,
                            std::optional<Record> (DatabaseRepository::*parse)(const DatabaseRow&),
                            int* unreadable = nullptr, QList<DatabaseRow>* unreadableRows = nullptr);

    // Runs `work` inside BEGIN IMMEDIATE ... COMMIT; rolls back when it or the commit fails.
    template <typename Work> bool inTransaction(Work&& work);

    bool deletePolozkyFaktury(qint64 fakturaId);
    bool addPolozkaFaktury(const PolozkaFaktury& polozka, qint64 fakturaId);

    std::optional<Firma> parseFirma(const DatabaseRow& row);
    std::optional<Klient> parseKlient(const DatabaseRow& row);
    std::optional<Faktura> parseFaktura(const DatabaseRow& row);
    std::optional<PolozkaFaktury> parsePolozkaFaktury(const DatabaseRow& row);
    std::optional<PrijataFaktura> parsePrijataFaktura(const DatabaseRow& row);
    std::optional<DphOdpocetPolozka> parseDphOdpocet(const DatabaseRow& row);
};

/*
 * Runs every SQL statement of the application on the connection that DatabaseManager holds at the
 * moment of the call. executeQuery and fetchRows prepare, bind and step one statement each. The
 * parse functions, applied through parseRows, turn the rows into records and drop the rows they
 * cannot read. The record writes with several statements go through inTransaction, so they either
 * all land or none do. Dates travel as fixed ten-character text in both directions. An import has
 * its own order of calls: beginImportTransaction, then insertKlienti, then commitImportTransaction
 * or rollbackImportTransaction.
 */
#include "DatabaseRepository.h"

#include "AmountBound.h"
#include "DatabaseManager.h"
#include "Log.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>

using redadoro::printLine;

namespace {
// Largest year the four-digit date text can hold.
constexpr int kLastStorableYear = 9999;
// The form is four year digits, a dash, two month digits, a dash and two day digits. parseDateText
// refuses a text of any other length before it looks at the characters.
constexpr qsizetype kDateTextLength = 10;

// Reads the connection's latest error text. Each caller reads it right after the failing call,
// before any other call on the handle can replace it.
QString sqliteMessage(sqlite3* handle)
{
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

// Companies and clients store an empty text as NULL, so it reads back absent.
QueryParameter valueOrNull(const std::optional<QString>& text)
{
    // Both an absent value and an empty text become NULL. A text of spaces only is not empty, so
    // it is stored as written.
    if (!text || text->isEmpty())
        return DatabaseNull{};
    return *text;
}

// Invoices, received invoices and deductions keep an empty text as an empty text.
QueryParameter textOrNull(const std::optional<QString>& text)
{
    // Only an absent value becomes NULL. An empty text is bound as the text "", so it reads back
    // present and empty.
    return text ? QueryParameter(*text) : QueryParameter(DatabaseNull{});
}

QueryParameter integerOrNull(const std::optional<qint64>& integer)
{
    // An absent id is bound as NULL, for example souvisejiciFakturaId on an invoice with no
    // related invoice.
    return integer ? QueryParameter(*integer) : QueryParameter(DatabaseNull{});
}

// An invalid date has no text and is bound as NULL, which a NOT NULL date column refuses. A real date
// outside the years the text can hold refuses the write itself: an optional date column would
// otherwise take it as absent and the write would report success.
QueryParameter dateParameter(const QDate& date)
{
    // Example: a valid date in year 10000 gives a refused parameter. executeQuery prints its
    // reason and stops before stepping, so nothing is written. An invalid QDate skips this test
    // and falls through to the NULL below.
    if (date.isValid() && (date.year() < 1 || date.year() > kLastStorableYear))
        return QueryParameter::refused(QStringLiteral("datum %1-%2-%3 nelze uložit (lze jen roky 1 až %4)")
                                           .arg(date.year())
                                           .arg(date.month(), 2, 10, QLatin1Char('0'))
                                           .arg(date.day(), 2, 10, QLatin1Char('0'))
                                           .arg(kLastStorableYear));
    // dateText returns a null QString for an invalid date. The years it cannot hold were already
    // refused above, so only invalidity reaches this point.
    const QString text = DatabaseRepository::dateText(date);
    // isNull, not isEmpty, tells the two cases apart. dateText never returns an empty text that is
    // not null.
    return text.isNull() ? QueryParameter(DatabaseNull{}) : QueryParameter(text);
}

QueryParameter dateOrNull(const std::optional<QDate>& date)
{
    // An absent date is bound as NULL with no range check. A present one goes through
    // dateParameter, so an out-of-range year still refuses the write.
    return date ? dateParameter(*date) : QueryParameter(DatabaseNull{});
}

std::optional<QDate> optionalDate(const DatabaseRow& row, const QString& column)
{
    // A stored text that is not in the ten-character form also gives no date. To the record it
    // looks the same as a missing one.
    const std::optional<QString> text = row.text(column);
    return text ? DatabaseRepository::parseDateText(*text) : std::nullopt;
}

// An amount of a record: a stored real within the bound. Text, NULL, or a real that is not finite or is
// beyond the bound (only a file from outside holds one) gives nothing, and the row is unreadable.
std::optional<double> amount(const DatabaseRow& row, const QString& column)
{
    // The stored value must be a real, and isHoldableAmount must accept it. kStatistikySql repeats
    // the same test in SQL with typeof and abs, so the sums and the lists leave out the same rows.
    const std::optional<double> value = row.real(column);
    return value && redadoro::isHoldableAmount(*value) ? value : std::nullopt;
}

// A quantity or a rate: any finite real.
std::optional<double> finiteReal(const DatabaseRow& row, const QString& column)
{
    // Unlike amount(), no bound applies here. A quantity of 1e300 reads back, while NaN or
    // infinity makes the row unreadable.
    const std::optional<double> value = row.real(column);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

QString folded(const QString& text)
{
    // Trims the text and lower-cases it, so "  Alfa " and "alfa" give the same key. The duplicate
    // checks on company and client names compare these keys.
    return text.trimmed().toLower();
}

// The values that a record's INSERT and UPDATE both write, in the order of the UPDATE's SET list. The
// INSERT adds the company id in front (a company: its active flag at the end); the UPDATE adds the row id.
QList<QueryParameter> firmaValues(const Firma& firma)
{
    // These are 18 values. nazev, plavecDph and sazbaDph are bound as they are, never turned into
    // NULL. With aktivni appended they fill the INSERT's 19 placeholders, and with the id appended
    // they fill the UPDATE's 19.
    return {firma.nazev,
            valueOrNull(firma.ico),
            valueOrNull(firma.dic),
            valueOrNull(firma.adresa),
            valueOrNull(firma.mesto),
            valueOrNull(firma.psc),
            valueOrNull(firma.email),
            valueOrNull(firma.telefon),
            valueOrNull(firma.bankaNazev),
            valueOrNull(firma.bankaUcet),
            valueOrNull(firma.bankaIban),
            valueOrNull(firma.bankaSwift),
            firma.plavecDph,
            firma.sazbaDph,
            valueOrNull(firma.cUfo),
            valueOrNull(firma.cPracufo),
            valueOrNull(firma.cOkec),
            valueOrNull(firma.typDs)};
}

QList<QueryParameter> klientValues(const Klient& klient)
{
    // Nine values in the order of the UPDATE's SET list. firmaId in front fills the 10
    // placeholders of kInsertKlientSql, and the id at the end fills the UPDATE's 10.
    return {klient.nazev,
            valueOrNull(klient.ico),
            valueOrNull(klient.dic),
            valueOrNull(klient.adresa),
            valueOrNull(klient.mesto),
            valueOrNull(klient.psc),
            valueOrNull(klient.email),
            valueOrNull(klient.telefon),
            valueOrNull(klient.poznamka)};
}

QList<QueryParameter> fakturaValues(const Faktura& faktura)
{
    // The two enums are written as their raw text. The two required dates go through
    // dateParameter, while the taxable-supply date uses dateOrNull. These 16 values plus firmaId,
    // or plus the id, make the 17 placeholders of the INSERT or the UPDATE.
    return {faktura.cisloFaktury,
            TypFakturyInfo::rawValue(faktura.typ),
            faktura.klientId,
            dateParameter(faktura.datumVystaveni),
            dateParameter(faktura.datumSplatnosti),
            dateOrNull(faktura.datumZdanPlneni),
            faktura.celkovaCastka,
            faktura.dphCastka,
            faktura.bezDphCastka,
            faktura.mena,
            StavFakturyInfo::rawValue(faktura.stav),
            textOrNull(faktura.poznamka),
            integerOrNull(faktura.souvisejiciFakturaId),
            textOrNull(faktura.variabilni),
            textOrNull(faktura.konstantni),
            textOrNull(faktura.zpusobPlatby)};
}

QList<QueryParameter> prijataFakturaValues(const PrijataFaktura& faktura)
{
    // Nine values: with firmaId in front they fill the INSERT's 10 placeholders, and with the id
    // at the end they fill the UPDATE's 10.
    return {faktura.dodavatelNazev,
            textOrNull(faktura.dodavatelDic),
            faktura.cisloDokladu,
            dateParameter(faktura.datumVystaveni),
            dateOrNull(faktura.datumZdanPlneni),
            faktura.celkovaCastka,
            faktura.dphCastka,
            faktura.bezDphCastka,
            textOrNull(faktura.poznamka)};
}

QList<QueryParameter> dphOdpocetValues(const DphOdpocetPolozka& odpocet)
{
    // The date, both amounts and the note. With firmaId or the id added they make the five
    // placeholders of the INSERT or the UPDATE.
    return {dateParameter(odpocet.datumPlneni), odpocet.zakladCastka, odpocet.dphCastka,
            textOrNull(odpocet.poznamka)};
}

// Records why a bind failed, so that executeQuery can print a message that fits. Only bound lets
// the statement go on to be stepped.
enum class BindOutcome
{
    bound,
    unsupported,
    notFinite,
    // A bind call itself returned an error code from SQLite.
    refused,
    // The parameter came in already refused and carries its own reason, for example a date with a
    // year outside 1 to 9999.
    notStorable,
};

// Binds one parameter at SQLite position `position`. Text is copied by SQLite at bind time, with its
// full length: a zero character inside it is kept, not taken for the end of the text.
BindOutcome bindParameter(sqlite3_stmt* statement, int position, const QueryParameter& parameter)
{
    int result = SQLITE_OK;
    switch (parameter.kind()) {
    case QueryParameter::Kind::text: {
        // This UTF-8 copy lives only until the end of the block. SQLITE_TRANSIENT makes SQLite
        // copy the bytes before the bind returns, so the pointer is not needed afterwards.
        const QByteArray utf8 = parameter.text().toUtf8();
        result = sqlite3_bind_text64(statement, position, utf8.constData(), sqlite3_uint64(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    case QueryParameter::Kind::integer:
        result = sqlite3_bind_int64(statement, position, parameter.integer());
        break;
    case QueryParameter::Kind::real:
        // SQLite would store NaN as NULL and infinity as a number no amount can be: refuse both.
        if (!std::isfinite(parameter.real()))
            return BindOutcome::notFinite;
        result = sqlite3_bind_double(statement, position, parameter.real());
        break;
    case QueryParameter::Kind::boolean:
        // A boolean is stored as the integer 0 or 1. parseFirma turns it back into true only for a
        // stored 1.
        result = sqlite3_bind_int64(statement, position, parameter.boolean() ? 1 : 0);
        break;
    case QueryParameter::Kind::date:
        // The value is converted to UTC and bound as ISO text with length -1. The temporary byte
        // array lasts to the end of the call, and SQLITE_TRANSIENT copies it within that time.
        result = sqlite3_bind_text(statement, position,
                                   parameter.date().toUTC().toString(Qt::ISODate).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
        break;
    case QueryParameter::Kind::null: result = sqlite3_bind_null(statement, position); break;
    // These two kinds return before any SQLite call, so this position is left unbound.
    case QueryParameter::Kind::unsupported: return BindOutcome::unsupported;
    case QueryParameter::Kind::refused: return BindOutcome::notStorable;
    }
    // Any other code from a bind, such as SQLITE_RANGE for a position beyond the statement's
    // placeholders, becomes refused. executeQuery then prints SQLite's own message for it.
    return result == SQLITE_OK ? BindOutcome::bound : BindOutcome::refused;
}

// Turns one column of the current row into a DatabaseValue. `type` must come from
// sqlite3_column_type before any value is read, because reading can convert the stored value. The
// default case covers NULL; fetchRows handles blobs before they get here.
DatabaseValue columnValue(sqlite3_stmt* statement, int column, int type)
{
    switch (type) {
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
        // The whole stored text: one written with a zero character in it reads back as written.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(text, qsizetype(sqlite3_column_bytes(statement, column)));
    }
    default: return DatabaseNull{};
    }
}

// All companies, sorted by name. getFirmy and the duplicate checks in addFirma and
// updateFirmaResult all read through this query.
const QString kFirmyOrderedSql = QStringLiteral("SELECT * FROM firmy ORDER BY nazev");

// The sums leave out the invoices that the list leaves out for their amounts (text, or a real that is
// not finite or beyond the bound: see amount()), so that none of them is summed as 0 or makes the sums
// infinite; the count is of the invoices summed.
// The sums read every invoice of the company. Through the date index each row is a separate lookup
// in the table (about three times slower on 20 000 invoices with a cold cache, as at start); a
// straight pass over the table reads each page once.
const QString kStatistikySql =
    QStringLiteral("SELECT \n"
                   "    COALESCE(SUM(celkova_castka), 0) as celkem_trzby,\n"
                   "    COALESCE(SUM(bez_dph_castka), 0) as bez_dph,\n"
                   "    COALESCE(SUM(dph_castka), 0) as dph,\n"
                   "    COUNT(*) as pocet_faktur,\n"
                   "    COALESCE(SUM(CASE WHEN stav != 'uhrazena' THEN celkova_castka ELSE 0 END), 0) as "
                   "neuhrazene_celkem,\n"
                   "    COALESCE(SUM(CASE WHEN stav = 'uhrazena' THEN celkova_castka ELSE 0 END), 0) as "
                   "uhrazene_celkem\n"
                   "FROM faktury NOT INDEXED\n"
                   "WHERE firma_id = ?\n"
                   "  AND typeof(celkova_castka) = 'real' AND abs(celkova_castka) <= ?\n"
                   "  AND typeof(dph_castka) = 'real' AND abs(dph_castka) <= ?\n"
                   "  AND typeof(bez_dph_castka) = 'real' AND abs(bez_dph_castka) <= ?");
} // namespace

// ---------------------------------------------------------------------------------------------------
// Statements

sqlite3* DatabaseRepository::db() const
{
    // The connection is fetched anew on every call, so a closed or replaced one is seen at once.
    // It may be null, and each caller checks for that.
    return DatabaseManager::shared().db();
}

// Runs a statement that returns no rows. It gives true only when the one step ends with
// SQLITE_DONE. A statement that yields a row counts as a failure and is finalized without being
// read.
bool DatabaseRepository::executeQuery(const QString& sql, const QList<QueryParameter>& parameters)
{
    sqlite3* handle = db();
    if (!handle) {
        printLine(QStringLiteral("Chyba: Databáze není otevřená"));
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in `sql` is prepared. The tail is not kept, so anything after the
    // first semicolon never runs.
    const int prepared = sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr);
    if (prepared != SQLITE_OK) {
        printLine(QStringLiteral("Chyba při přípravě dotazu: ") + sqliteMessage(handle));
        printLine(QStringLiteral("Dotaz: ") + sql);
        // When prepare fails the statement stays null, and finalizing a null statement does
        // nothing. Only prepare and step failures are passed on to DatabaseManager. A failed bind
        // is only printed.
        sqlite3_finalize(statement);
        DatabaseManager::shared().noticeFailure(prepared);
        return false;
    }
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const QueryParameter& parameter = parameters.at(i);
        // SQLite numbers its placeholders from 1, so list entry i goes to position i + 1.
        const BindOutcome outcome = bindParameter(statement, int(i + 1), parameter);
        if (outcome == BindOutcome::bound)
            continue;
        // The printed position is the zero-based list index, one less than the SQLite position.
        const QString index = QString::number(i);
        if (outcome == BindOutcome::unsupported)
            printLine(QStringLiteral("Chyba: Neznámý typ parametru na pozici ") + index +
                      QStringLiteral(": ") + parameter.typeName());
        else if (outcome == BindOutcome::notStorable)
            printLine(QStringLiteral("Chyba při vázání parametru na pozici ") + index + QStringLiteral(": ") +
                      parameter.refusalReason());
        else if (outcome == BindOutcome::notFinite)
            printLine(QStringLiteral("Chyba při vázání parametru na pozici ") + index +
                      QStringLiteral(": číslo není konečné (") + redadoro::realText(parameter.real()) +
                      QStringLiteral(")"));
        else
            printLine(QStringLiteral("Chyba při vázání parametru na pozici ") + index + QStringLiteral(": ") +
                      sqliteMessage(handle));
        // The statement was never stepped, so nothing was written. This failure does not reach
        // noticeFailure.
        sqlite3_finalize(statement);
        return false;
    }
    // The statement is stepped exactly once.
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_DONE) {
        sqlite3_finalize(statement);
        return true;
    }
    // Refusals by the table, such as a NOT NULL or UNIQUE constraint, end here with SQLite's
    // message.
    printLine(QStringLiteral("Chyba při spuštění dotazu: ") + sqliteMessage(handle));
    sqlite3_finalize(statement);
    DatabaseManager::shared().noticeFailure(stepped);
    return false;
}

// Returns the rows the statement yields. A closed connection, a failed prepare or an unusable
// parameter gives an empty list, which looks the same as no matching rows. A step error stops the
// read and keeps the rows already read.
QList<DatabaseRow> DatabaseRepository::fetchRows(const QString& sql, const QList<QueryParameter>& parameters)
{
    QList<DatabaseRow> rows;
    sqlite3* handle = db();
    if (!handle)
        return rows;
    sqlite3_stmt* statement = nullptr;
    const int prepared = sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr);
    if (prepared != SQLITE_OK) {
        sqlite3_finalize(statement);
        DatabaseManager::shared().noticeFailure(prepared);
        return rows;
    }
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        // A read has nothing to store, so a non-finite real is bound as it is; a kind the engine
        // cannot take makes the read give nothing.
        const QueryParameter& parameter = parameters.at(i);
        if (parameter.kind() == QueryParameter::Kind::unsupported ||
            parameter.kind() == QueryParameter::Kind::refused) {
            sqlite3_finalize(statement);
            return rows;
        }
        if (parameter.kind() == QueryParameter::Kind::real)
            sqlite3_bind_double(statement, int(i + 1), parameter.real());
        else
            bindParameter(statement, int(i + 1), parameter);
    }

    // The column names are read once, before the first step. All rows share them through one
    // pointer, so each DatabaseRow holds only its own values.
    const int columnCount = sqlite3_column_count(statement);
    auto columns = std::make_shared<DatabaseRow::Columns>();
    columns->names.reserve(columnCount);
    for (int c = 0; c < columnCount; ++c) {
        columns->names.append(QString::fromUtf8(sqlite3_column_name(statement, c)));
    }
    // The names become const before they are shared, so no row can change what the other rows see.
    const std::shared_ptr<const DatabaseRow::Columns> sharedColumns = std::move(columns);

    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) {
        QList<std::optional<DatabaseValue>> values;
        values.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            const int type = sqlite3_column_type(statement, c);
            // A blob is kept as no value at all (nullopt). A stored NULL, by contrast, becomes
            // DatabaseNull.
            if (type == SQLITE_BLOB)
                values.append(std::nullopt);
            else
                values.append(columnValue(statement, c, type));
        }
        rows.append(DatabaseRow(sharedColumns, std::move(values)));
    }
    sqlite3_finalize(statement);
    // `stepped` ends as SQLITE_DONE after a full read, or as the error code that stopped the loop.
    // Either code goes to noticeFailure.
    DatabaseManager::shared().noticeFailure(stepped);
    return rows;
}

// This is the rowid of the latest successful INSERT on this connection, or 0 with no connection.
// Each caller reads it right after its own INSERT, so no other insert comes between.
qint64 DatabaseRepository::getLastInsertId() const
{
    sqlite3* handle = db();
    return handle ? sqlite3_last_insert_rowid(handle) : 0;
}

// Counts the rows changed by the latest INSERT, UPDATE or DELETE, or gives 0 with no connection.
// updateFaktura uses it to find an id that matched no invoice.
qint64 DatabaseRepository::changedRowCount() const
{
    sqlite3* handle = db();
    return handle ? sqlite3_changes64(handle) : 0;
}

// Runs `work` between BEGIN IMMEDIATE and COMMIT. `work` returns false to have every statement it
// ran rolled back. These calls cannot nest: inside an open transaction, the second BEGIN fails, so
// the whole call gives false.
template <typename Work> bool DatabaseRepository::inTransaction(Work&& work)
{
    // IMMEDIATE takes the write lock at once, so nothing else can slip in between the statements.
    if (!executeQuery(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    if (!work()) {
        // The result of the ROLLBACK is not checked; false is returned either way.
        executeQuery(QStringLiteral("ROLLBACK"));
        return false;
    }
    // COMMIT can fail, for example with SQLITE_BUSY, and then the transaction stays open. The
    // ROLLBACK ends it, so the connection does not stay inside it.
    if (!executeQuery(QStringLiteral("COMMIT"))) {
        executeQuery(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

// The date, zero-padded, as four year digits and two digits each for month and day. Text order is
// then date order, which the ORDER BY and BETWEEN on date columns rely on. An invalid date, or a
// year outside 1 to 9999, gives a null QString.
QString DatabaseRepository::dateText(const QDate& date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > kLastStorableYear)
        return QString();
    // %04d pads a year below 1000 with zeros, so every text has exactly ten characters.
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

std::optional<QDate> DatabaseRepository::parseDateText(const QString& text)
{
    // The length and the two dashes at indexes 4 and 7 are checked before any digit is read.
    if (text.size() != kDateTextLength || text.at(4) != u'-' || text.at(7) != u'-')
        return std::nullopt;
    // Reads `length` ASCII digits starting at `from`. Any other character, such as a sign, a space
    // or a non-ASCII digit, gives -1.
    auto number = [&](qsizetype from, qsizetype length) -> int {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    // A year of 0, as in "0000", is refused here. A month or day of 0 passes this test, and QDate
    // then rejects it, just as it rejects a month of 13.
    if (year < 1 || month < 0 || day < 0)
        return std::nullopt;
    // An impossible day, such as the 30th of February, makes the QDate invalid, so no date is
    // returned.
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// ---------------------------------------------------------------------------------------------------
template <typename Record>
QList<Record>
DatabaseRepository::parseRows(const QList<DatabaseRow>& rows,
                              std::optional<Record> (DatabaseRepository::*parse)(const DatabaseRow&),
                              int* unreadable, QList<DatabaseRow>* unreadableRows)
{
    // Keeps the records whose parse succeeds, in row order. The other rows are counted and, when
    // asked, kept whole so the caller can show them. Either out parameter may be null.
    QList<Record> records;
    records.reserve(rows.size());
    int left = 0;
    for (const DatabaseRow& row : rows) {
        if (auto record = (this->*parse)(row)) {
            records.append(std::move(*record));
        } else {
            ++left;
            if (unreadableRows)
                unreadableRows->append(row);
        }
    }
    // When every row was read, 0 is written.
    if (unreadable)
        *unreadable = left;
    return records;
}

// Companies and clients

QList<Firma> DatabaseRepository::getFirmy()
{
    // Company rows that cannot be parsed are dropped without any count.
    return parseRows(fetchRows(kFirmyOrderedSql), &DatabaseRepository::parseFirma);
}

std::optional<Firma> DatabaseRepository::getFirma(qint64 id)
{
    const QList<DatabaseRow> rows = fetchRows(QStringLiteral("SELECT * FROM firmy WHERE id = ?"), {id});
    // Gives nothing both when no row has this id and when the row cannot be parsed.
    return rows.isEmpty() ? std::nullopt : parseFirma(rows.first());
}

// Returns the new id. It returns 0 for an empty name or a failed INSERT, and -1 when another
// company already has the same folded name or the same trimmed IČO.
qint64 DatabaseRepository::addFirma(const Firma& firma)
{
    // A name of spaces only folds to empty and returns 0 before anything is read or written.
    const QString name = folded(firma.nazev);
    if (name.isEmpty())
        return 0;
    // Every company is read and parsed here, and each parse prints two log lines. A row that
    // cannot be parsed takes no part in the comparison.
    for (const Firma& other : getFirmy()) {
        const QString otherName = other.nazev.trimmed();
        // A company whose trimmed name is empty never counts as a duplicate.
        if (!otherName.isEmpty() && otherName.toLower() == name)
            return -1;
    }
    // IČO values are compared trimmed but with case kept. A value that trims to empty skips this
    // check.
    if (firma.ico && !firma.ico->isEmpty()) {
        const QString ico = firma.ico->trimmed();
        if (!ico.isEmpty()) {
            for (const Firma& other : getFirmy()) {
                if (other.ico && !other.ico->isEmpty() && other.ico->trimmed() == ico)
                    return -1;
            }
        }
    }
    const bool stored = executeQuery(
        QStringLiteral("INSERT INTO firmy (nazev, ico, dic, adresa, mesto, psc, email, telefon,\n"
                       "                  banka_nazev, banka_ucet, banka_iban, banka_swift,\n"
                       "                  plavec_dph, sazba_dph, c_ufo, c_pracufo, c_okec, typ_ds,\n"
                       "                  aktivni)\n"
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        firmaValues(firma) << firma.aktivni);
    return stored ? getLastInsertId() : 0;
}

bool DatabaseRepository::updateFirma(qint64 id, const Firma& firma)
{
    // The boolean form loses the reason, so a duplicate and a failed write both give false.
    return updateFirmaResult(id, firma).isSaved();
}

// Runs the same duplicate checks as addFirma, but leaves out the company with this id. An empty
// name is not refused here. It counts as a duplicate only when another company's name also folds
// to empty.
SaveOutcome DatabaseRepository::updateFirmaResult(qint64 id, const Firma& firma)
{
    const QString name = folded(firma.nazev);
    for (const Firma& other : getFirmy()) {
        if (other.id != id && folded(other.nazev) == name)
            return SaveOutcome::duplicate();
    }
    if (firma.ico && !firma.ico->isEmpty()) {
        const QString ico = firma.ico->trimmed();
        for (const Firma& other : getFirmy()) {
            if (other.id != id && other.ico && !other.ico->isEmpty() && other.ico->trimmed() == ico)
                return SaveOutcome::duplicate();
        }
    }
    // executeQuery succeeds even when no row has this id, so that case also gives saved(id).
    const bool updated =
        executeQuery(QStringLiteral("UPDATE firmy \n"
                                    "SET nazev=?, ico=?, dic=?, adresa=?, mesto=?, psc=?,\n"
                                    "    email=?, telefon=?, banka_nazev=?, banka_ucet=?,\n"
                                    "    banka_iban=?, banka_swift=?, plavec_dph=?, sazba_dph=?,\n"
                                    "    c_ufo=?, c_pracufo=?, c_okec=?, typ_ds=?\n"
                                    "WHERE id=?"),
                     firmaValues(firma) << id);
    return updated ? SaveOutcome::saved(id) : SaveOutcome::failed();
}

QList<Klient> DatabaseRepository::getKlienti(qint64 firmaId)
{
    // Lists the clients of one company, sorted by name. Rows that cannot be parsed are dropped
    // without any count.
    return parseRows(
        fetchRows(QStringLiteral("SELECT * FROM klienti WHERE firma_id = ? ORDER BY nazev"), {firmaId}),
        &DatabaseRepository::parseKlient);
}

std::optional<Klient> DatabaseRepository::getKlient(qint64 id)
{
    const QList<DatabaseRow> rows = fetchRows(QStringLiteral("SELECT * FROM klienti WHERE id = ?"), {id});
    return rows.isEmpty() ? std::nullopt : parseKlient(rows.first());
}

namespace {
// The company id comes first, then the nine values of klientValues. addKlient and the reused
// statement in insertKlienti both use this text, so both write the same columns.
const QString kInsertKlientSql = QStringLiteral(
    "INSERT INTO klienti (firma_id, nazev, ico, dic, adresa, mesto, psc, email, telefon, poznamka)\n"
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Another client of the same company with the same name (case-insensitive, trimmed) or IČO (trimmed).
bool isDuplicateKlient(const QList<Klient>& klienti, const Klient& klient, std::optional<qint64> ownId)
{
    // The keys of the new values are computed once. With no IČO key, the name alone decides.
    const QString name = DatabaseRepository::klientNameKey(klient.nazev);
    const std::optional<QString> ico = DatabaseRepository::klientIcoKey(klient.ico);
    for (const Klient& other : klienti) {
        // While updating, the client's own row is skipped so it does not count as its own
        // duplicate.
        if (ownId && other.id == ownId)
            continue;
        if (DatabaseRepository::klientNameKey(other.nazev) == name)
            return true;
        // An absent key on the other client never equals a present one, so only two IČO values
        // that are both present can match.
        if (ico && DatabaseRepository::klientIcoKey(other.ico) == ico)
            return true;
    }
    return false;
}
} // namespace

// Folds the same way as company names: trimmed and lower-cased.
QString DatabaseRepository::klientNameKey(const QString& nazev)
{
    return folded(nazev);
}

std::optional<QString> DatabaseRepository::klientIcoKey(const std::optional<QString>& ico)
{
    // An absent or empty IČO gives no key. A text of spaces only passes the empty test and gives
    // an empty key, which matches another such text.
    if (!ico || ico->isEmpty())
        return std::nullopt;
    return ico->trimmed();
}

// Returns -1 for a duplicate among the same company's clients, or else the new id, or 0 when the
// INSERT fails. Only clients that parse take part in the comparison.
qint64 DatabaseRepository::addKlient(const Klient& klient)
{
    if (isDuplicateKlient(getKlienti(klient.firmaId), klient, std::nullopt))
        return -1;
    const bool stored =
        executeQuery(kInsertKlientSql, QList<QueryParameter>{klient.firmaId} + klientValues(klient));
    return stored ? getLastInsertId() : 0;
}

bool DatabaseRepository::updateKlient(qint64 id, const Klient& klient)
{
    return updateKlientResult(id, klient).isSaved();
}

// The company is taken from klient.firmaId. The UPDATE never changes firma_id, so the check
// assumes the client stays in that company.
SaveOutcome DatabaseRepository::updateKlientResult(qint64 id, const Klient& klient)
{
    if (isDuplicateKlient(getKlienti(klient.firmaId), klient, id))
        return SaveOutcome::duplicate();
    const bool updated = executeQuery(
        QStringLiteral("UPDATE klienti \n"
                       "SET nazev=?, ico=?, dic=?, adresa=?, mesto=?, psc=?, email=?, telefon=?, poznamka=?\n"
                       "WHERE id=?"),
        klientValues(klient) << id);
    return updated ? SaveOutcome::saved(id) : SaveOutcome::failed();
}

void DatabaseRepository::deleteKlient(qint64 id)
{
    // The result is dropped, so the caller is not told whether the delete worked.
    executeQuery(QStringLiteral("DELETE FROM klienti WHERE id = ?"), {id});
}

void DatabaseRepository::deleteFirma(qint64 id)
{
    // Only the firmy row is deleted by this statement. The result is dropped.
    executeQuery(QStringLiteral("DELETE FROM firmy WHERE id = ?"), {id});
}

bool DatabaseRepository::beginImportTransaction()
{
    // Opens the import's transaction with the write lock taken at once. Until
    // commitImportTransaction or rollbackImportTransaction is called, every statement on this
    // connection runs inside it.
    return executeQuery(QStringLiteral("BEGIN IMMEDIATE"));
}

bool DatabaseRepository::commitImportTransaction()
{
    // A failed COMMIT leaves the transaction open, so it is rolled back and the import leaves
    // nothing behind.
    if (executeQuery(QStringLiteral("COMMIT")))
        return true;
    rollbackImportTransaction();
    return false;
}

void DatabaseRepository::rollbackImportTransaction()
{
    sqlite3* handle = db();
    // When autocommit is on, no transaction is open any more, either because it already ended or
    // because the connection was replaced. No ROLLBACK is sent then, since it would only fail and
    // print an error.
    if (handle && !sqlite3_get_autocommit(handle))
        executeQuery(QStringLiteral("ROLLBACK"));
}

// Inserts the clients one by one through a single prepared statement, inside the open import
// transaction. There is no duplicate check, unlike addKlient. It returns how many were stepped
// before the first failure and puts the reason into `error` when one is given.
qsizetype DatabaseRepository::insertKlienti(const QList<Klient>& klienti, QString* error)
{
    const auto fail = [&](const QString& reason) {
        printLine(QStringLiteral("Chyba při importu klientů: ") + reason);
        if (error)
            *error = reason;
    };
    sqlite3* handle = db();
    if (!handle) {
        fail(QStringLiteral("databáze není otevřená"));
        return 0;
    }
    // Outside the transaction every row would be committed on its own: a later failure or a cancel
    // would leave part of the import (the connection was closed or replaced under it).
    if (sqlite3_get_autocommit(handle)) {
        fail(QStringLiteral("transakce importu už není otevřená"));
        return 0;
    }
    sqlite3_stmt* statement = nullptr;
    const int prepared =
        sqlite3_prepare_v2(handle, kInsertKlientSql.toUtf8().constData(), -1, &statement, nullptr);
    if (prepared != SQLITE_OK) {
        fail(sqliteMessage(handle));
        sqlite3_finalize(statement);
        DatabaseManager::shared().noticeFailure(prepared);
        return 0;
    }
    qsizetype stored = 0;
    for (const Klient& klient : klienti) {
        // The statement is reset and its bindings cleared before each client, so nothing from the
        // previous client carries over.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        const QList<QueryParameter> parameters = QList<QueryParameter>{klient.firmaId} + klientValues(klient);
        for (qsizetype i = 0; i < parameters.size(); ++i) {
            // The clients already inserted stay in the open transaction. The caller's commit or
            // rollback decides what happens to them.
            if (bindParameter(statement, int(i + 1), parameters.at(i)) != BindOutcome::bound) {
                fail(sqliteMessage(handle));
                sqlite3_finalize(statement);
                return stored;
            }
        }
        const int stepped = sqlite3_step(statement);
        if (stepped != SQLITE_DONE) {
            fail(sqliteMessage(handle));
            sqlite3_finalize(statement);
            DatabaseManager::shared().noticeFailure(stepped);
            return stored;
        }
        // A client is counted only after its step ends with SQLITE_DONE.
        ++stored;
    }
    sqlite3_finalize(statement);
    return stored;
}

// ---------------------------------------------------------------------------------------------------
// Issued invoices

QList<Faktura> DatabaseRepository::getFaktury(qint64 firmaId, std::optional<qint64> limit, int* unreadable)
{
    // Sorted newest first by issue date, then by number in descending order. The LEFT JOIN keeps
    // an invoice whose client is gone, with klient_nazev as NULL.
    QString sql = QStringLiteral("SELECT f.*, k.nazev as klient_nazev \n"
                                 "FROM faktury f\n"
                                 "LEFT JOIN klienti k ON f.klient_id = k.id\n"
                                 "WHERE f.firma_id = ?\n"
                                 "ORDER BY f.datum_vystaveni DESC, f.cislo_faktury DESC");
    if (limit)
        sql += QStringLiteral(" LIMIT ") + QString::number(*limit);
    // `unreadable` receives the number of rows dropped.
    return parseRows(fetchRows(sql, {firmaId}), &DatabaseRepository::parseFaktura, unreadable);
}

std::optional<Faktura> DatabaseRepository::getFaktura(qint64 id)
{
    const QList<DatabaseRow> rows = fetchRows(QStringLiteral("SELECT * FROM faktury WHERE id = ?"), {id});
    // There is no join here, so the record has no klient_nazev column.
    return rows.isEmpty() ? std::nullopt : parseFaktura(rows.first());
}

// Writes the invoice row and its items in one transaction. It returns the new id, or 0, and with 0
// nothing of the invoice is left written.
qint64 DatabaseRepository::addFaktura(const Faktura& faktura, const QList<PolozkaFaktury>& polozky)
{
    qint64 newId = 0;
    const bool stored = inTransaction([&] {
        const bool inserted = executeQuery(
            QStringLiteral("INSERT INTO faktury (\n"
                           "    firma_id, cislo_faktury, typ, klient_id, datum_vystaveni, datum_splatnosti,\n"
                           "    datum_zdan_plneni, celkova_castka, dph_castka, bez_dph_castka, mena, stav,\n"
                           "    poznamka, souvisejici_faktura_id, variabilni, konstantni, zpusob_platby\n"
                           ")\n"
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QList<QueryParameter>{faktura.firmaId} + fakturaValues(faktura));
        if (!inserted)
            return false;
        // The id is read right after the INSERT, while the write lock is still held.
        newId = getLastInsertId();
        for (const PolozkaFaktury& polozka : polozky) {
            // If any item fails, the whole invoice is rolled back and 0 is returned.
            if (!addPolozkaFaktury(polozka, newId))
                return false;
        }
        return true;
    });
    return stored ? newId : 0;
}

QList<PolozkaFaktury> DatabaseRepository::getPolozkyFaktury(qint64 fakturaId)
{
    return parseRows(
        fetchRows(QStringLiteral("SELECT * FROM polozky_faktury WHERE faktura_id = ? ORDER BY id"),
                  {fakturaId}),
        &DatabaseRepository::parsePolozkaFaktury);
}

QList<Faktura> DatabaseRepository::getFakturyVObdobi(qint64 firmaId, const QDate& from, const QDate& to,
                                                     QList<DatabaseRow>* unreadable)
{
    // BETWEEN includes both ends. Comparing the texts works because dateText zero-pads them. An
    // invalid `from` or `to` is bound as NULL, so no invoice falls in the period.
    const QString first = dateText(from);
    const QString last = dateText(to);
    // Either date may place an invoice in the period, so no index narrows the read below the whole
    // company: one pass over the table costs less than a lookup per invoice through the date index.
    return parseRows(fetchRows(QStringLiteral("SELECT f.*, k.nazev as klient_nazev \n"
                                              "FROM faktury f NOT INDEXED\n"
                                              "LEFT JOIN klienti k ON f.klient_id = k.id\n"
                                              "WHERE f.firma_id = ?\n"
                                              "  AND (f.datum_vystaveni BETWEEN ? AND ?\n"
                                              "       OR f.datum_zdan_plneni BETWEEN ? AND ?)\n"
                                              "ORDER BY f.datum_vystaveni DESC, f.cislo_faktury DESC"),
                               {firmaId, first, last, first, last}),
                     &DatabaseRepository::parseFaktura, nullptr, unreadable);
}

QList<PolozkaFaktury> DatabaseRepository::getPolozkyFakturVObdobi(qint64 firmaId, const QDate& from,
                                                                  const QDate& to,
                                                                  QList<DatabaseRow>* unreadable)
{
    // Uses the same period test as getFakturyVObdobi, so each item returned belongs to one of the
    // invoices listed there.
    const QString first = dateText(from);
    const QString last = dateText(to);
    // The period's invoices are found in one pass over the table (as above); their items then come
    // out of the item index already in the order asked for.
    return parseRows(fetchRows(QStringLiteral("SELECT p.* FROM polozky_faktury p\n"
                                              "WHERE p.faktura_id IN (\n"
                                              "    SELECT f.id FROM faktury f NOT INDEXED\n"
                                              "    WHERE f.firma_id = ?\n"
                                              "      AND (f.datum_vystaveni BETWEEN ? AND ?\n"
                                              "           OR f.datum_zdan_plneni BETWEEN ? AND ?))\n"
                                              "ORDER BY p.faktura_id, p.id"),
                               {firmaId, first, last, first, last}),
                     &DatabaseRepository::parsePolozkaFaktury, nullptr, unreadable);
}

// Replaces the invoice row and all of its items in one transaction. An invoice without an id gives
// false and writes nothing.
bool DatabaseRepository::updateFaktura(const Faktura& faktura, const QList<PolozkaFaktury>& polozky)
{
    if (!faktura.id)
        return false;
    const qint64 id = *faktura.id;
    return inTransaction([&] {
        const bool updated = executeQuery(
            QStringLiteral(
                "UPDATE faktury SET\n"
                "    cislo_faktury = ?, typ = ?, klient_id = ?,\n"
                "    datum_vystaveni = ?, datum_splatnosti = ?, datum_zdan_plneni = ?,\n"
                "    celkova_castka = ?, dph_castka = ?, bez_dph_castka = ?,\n"
                "    mena = ?, stav = ?, poznamka = ?,\n"
                "    souvisejici_faktura_id = ?, variabilni = ?, konstantni = ?, zpusob_platby = ?\n"
                "WHERE id = ?"),
            fakturaValues(faktura) << id);
        if (!updated)
            return false;
        // No invoice has this id: writing items for it would only leave rows that belong to nothing.
        if (changedRowCount() == 0)
            return true;
        // Items are replaced as a whole: the old rows are deleted, and the new ones are inserted
        // with new ids.
        if (!deletePolozkyFaktury(id))
            return false;
        for (const PolozkaFaktury& polozka : polozky) {
            if (!addPolozkaFaktury(polozka, id))
                return false;
        }
        return true;
    });
}

bool DatabaseRepository::deleteFaktura(qint64 id)
{
    // Deletes the invoice row, then its items, in one transaction. It gives true even when no
    // invoice had this id.
    return inTransaction([&] {
        return executeQuery(QStringLiteral("DELETE FROM faktury WHERE id = ?"), {id}) &&
               deletePolozkyFaktury(id);
    });
}

bool DatabaseRepository::deletePolozkyFaktury(qint64 fakturaId)
{
    // Called inside the transactions of updateFaktura and deleteFaktura.
    return executeQuery(QStringLiteral("DELETE FROM polozky_faktury WHERE faktura_id = ?"), {fakturaId});
}

bool DatabaseRepository::addPolozkaFaktury(const PolozkaFaktury& polozka, qint64 fakturaId)
{
    // polozka.fakturaId is not written; the given fakturaId is. Amounts here go through
    // bindParameter's finite check, so a NaN price refuses the insert and so the whole invoice
    // write.
    return executeQuery(QStringLiteral("INSERT INTO polozky_faktury (\n"
                                       "    faktura_id, nazev, pocet, jednotka, cena_bez_dph,\n"
                                       "    sazba_dph, celkem_bez_dph, celkem_s_dph\n"
                                       ")\n"
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {fakturaId, polozka.nazev, polozka.pocet, polozka.jednotka, polozka.cenaBezDph,
                         polozka.sazbaDph, polozka.celkemBezDph, polozka.celkemSDph});
}

// ---------------------------------------------------------------------------------------------------
// Received invoices and VAT deductions

QList<PrijataFaktura> DatabaseRepository::getPrijateFaktury(qint64 firmaId, QList<DatabaseRow>* unreadable)
{
    // Sorted newest first, with the rows that cannot be parsed handed back through `unreadable`.
    return parseRows(fetchRows(QStringLiteral("SELECT * FROM prijate_faktury\n"
                                              "WHERE firma_id = ?\n"
                                              "ORDER BY datum_vystaveni DESC, cislo_dokladu DESC"),
                               {firmaId}),
                     &DatabaseRepository::parsePrijataFaktura, nullptr, unreadable);
}

qint64 DatabaseRepository::addPrijataFaktura(const PrijataFaktura& faktura)
{
    const bool stored =
        executeQuery(QStringLiteral("INSERT INTO prijate_faktury (\n"
                                    "    firma_id, dodavatel_nazev, dodavatel_dic, cislo_dokladu,\n"
                                    "    datum_vystaveni, datum_zdan_plneni,\n"
                                    "    celkova_castka, dph_castka, bez_dph_castka, poznamka\n"
                                    ")\n"
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     QList<QueryParameter>{faktura.firmaId} + prijataFakturaValues(faktura));
    // Returns the new id, or 0 when the INSERT fails.
    return stored ? getLastInsertId() : 0;
}

bool DatabaseRepository::updatePrijataFaktura(const PrijataFaktura& faktura)
{
    // A record without an id gives false. One whose id matches no row still gives true.
    if (!faktura.id)
        return false;
    return executeQuery(
        QStringLiteral("UPDATE prijate_faktury SET\n"
                       "    dodavatel_nazev = ?, dodavatel_dic = ?, cislo_dokladu = ?,\n"
                       "    datum_vystaveni = ?, datum_zdan_plneni = ?,\n"
                       "    celkova_castka = ?, dph_castka = ?, bez_dph_castka = ?, poznamka = ?\n"
                       "WHERE id = ?"),
        prijataFakturaValues(faktura) << *faktura.id);
}

bool DatabaseRepository::deletePrijataFaktura(qint64 id)
{
    return executeQuery(QStringLiteral("DELETE FROM prijate_faktury WHERE id = ?"), {id});
}

QList<DphOdpocetPolozka> DatabaseRepository::getDphOdpocty(qint64 firmaId, QList<DatabaseRow>* unreadable)
{
    return parseRows(fetchRows(QStringLiteral("SELECT * FROM dph_odpocty\n"
                                              "WHERE firma_id = ?\n"
                                              "ORDER BY datum_plneni DESC, id DESC"),
                               {firmaId}),
                     &DatabaseRepository::parseDphOdpocet, nullptr, unreadable);
}

std::optional<int> DatabaseRepository::earliestReceivedYear(qint64 firmaId)
{
    // Only the dates are read, and each is read as a record's date is, so a text that is no date
    // (an imported "0000-01-01") gives no year.
    const QList<DatabaseRow> rows =
        fetchRows(QStringLiteral("SELECT datum_vystaveni AS datum FROM prijate_faktury WHERE firma_id = ?\n"
                                 "UNION ALL\n"
                                 "SELECT datum_zdan_plneni FROM prijate_faktury WHERE firma_id = ?\n"
                                 "UNION ALL\n"
                                 "SELECT datum_plneni FROM dph_odpocty WHERE firma_id = ?"),
                  {firmaId, firmaId, firmaId});
    // Combines received-invoice issue and taxable dates with deduction dates. The UNION ALL takes
    // its column name from the first SELECT's alias. Gives nothing when no date parses.
    std::optional<int> earliest;
    for (const DatabaseRow& row : rows) {
        const std::optional<QString> text = row.text(QStringLiteral("datum"));
        // A NULL taxable-supply date gives no text, and so no year.
        const std::optional<QDate> date = text ? parseDateText(*text) : std::nullopt;
        if (date && (!earliest || date->year() < *earliest))
            earliest = date->year();
    }
    return earliest;
}

qint64 DatabaseRepository::addDphOdpocet(const DphOdpocetPolozka& odpocet)
{
    const bool stored =
        executeQuery(QStringLiteral("INSERT INTO dph_odpocty (\n"
                                    "    firma_id, datum_plneni, zaklad_castka, dph_castka, poznamka\n"
                                    ")\n"
                                    "VALUES (?, ?, ?, ?, ?)"),
                     QList<QueryParameter>{odpocet.firmaId} + dphOdpocetValues(odpocet));
    return stored ? getLastInsertId() : 0;
}

bool DatabaseRepository::updateDphOdpocet(const DphOdpocetPolozka& odpocet)
{
    if (!odpocet.id)
        return false;
    return executeQuery(
        QStringLiteral("UPDATE dph_odpocty SET\n"
                       "    datum_plneni = ?, zaklad_castka = ?, dph_castka = ?, poznamka = ?\n"
                       "WHERE id = ?"),
        dphOdpocetValues(odpocet) << *odpocet.id);
}

bool DatabaseRepository::deleteDphOdpocet(qint64 id)
{
    return executeQuery(QStringLiteral("DELETE FROM dph_odpocty WHERE id = ?"), {id});
}

// ---------------------------------------------------------------------------------------------------
// Statistics

QVariantMap DatabaseRepository::getStatistiky(qint64 firmaId)
{
    const double bound = redadoro::kLargestAmount;
    // The same bound goes into each of the three abs() tests.
    const QList<DatabaseRow> rows = fetchRows(kStatistikySql, {firmaId, bound, bound, bound});
    // An aggregate without GROUP BY gives one row even when no invoice matches. An empty list
    // therefore means the read itself failed.
    if (rows.isEmpty())
        return {};
    const DatabaseRow& row = rows.first();
    // A sum over no rows, or over the CASE's integer 0 alone, is the integer 0: it reads as 0.0.
    QVariantMap statistiky;
    for (const QString& key :
         {QStringLiteral("celkem_trzby"), QStringLiteral("bez_dph"), QStringLiteral("dph")})
        statistiky.insert(key, row.real(key).value_or(0.0));
    // COUNT(*) is always an integer.
    statistiky.insert(QStringLiteral("pocet_faktur"),
                      row.integer(QStringLiteral("pocet_faktur")).value_or(0));
    for (const QString& key : {QStringLiteral("neuhrazene_celkem"), QStringLiteral("uhrazene_celkem")})
        statistiky.insert(key, row.real(key).value_or(0.0));
    return statistiky;
}

// ---------------------------------------------------------------------------------------------------
// Row mappings

std::optional<Firma> DatabaseRepository::parseFirma(const DatabaseRow& row)
{
    const std::optional<qint64> id = row.integer(QStringLiteral("id"));
    const std::optional<QString> nazev = row.text(QStringLiteral("nazev"));
    // A row without an integer id or a text name is unreadable.
    if (!id || !nazev)
        return std::nullopt;
    // A missing plavec_dph or aktivni counts as 1 and so as true; any other stored integer gives
    // false. sazba_dph falls back to 21.0, and vytvoreno is never read.
    Firma firma{
        .id = id,
        .nazev = *nazev,
        .ico = row.text(QStringLiteral("ico")),
        .dic = row.text(QStringLiteral("dic")),
        .adresa = row.text(QStringLiteral("adresa")),
        .mesto = row.text(QStringLiteral("mesto")),
        .psc = row.text(QStringLiteral("psc")),
        .email = row.text(QStringLiteral("email")),
        .telefon = row.text(QStringLiteral("telefon")),
        .bankaNazev = row.text(QStringLiteral("banka_nazev")),
        .bankaUcet = row.text(QStringLiteral("banka_ucet")),
        .bankaIban = row.text(QStringLiteral("banka_iban")),
        .bankaSwift = row.text(QStringLiteral("banka_swift")),
        .plavecDph = row.integer(QStringLiteral("plavec_dph")).value_or(1) == 1,
        .sazbaDph = row.real(QStringLiteral("sazba_dph")).value_or(21.0),
        .aktivni = row.integer(QStringLiteral("aktivni")).value_or(1) == 1,
        .vytvoreno = std::nullopt,
        .cUfo = row.text(QStringLiteral("c_ufo")),
        .cPracufo = row.text(QStringLiteral("c_pracufo")),
        .cOkec = row.text(QStringLiteral("c_okec")),
        .typDs = row.text(QStringLiteral("typ_ds")),
    };

    // `raw` prints the stored value as it is, so the log shows what the conversion changed. For
    // example, a plavec_dph of 2 shows as 2 while plavecDph is false.
    const QString nil = QStringLiteral("nil");
    const auto raw = [&](const QString& column) {
        const std::optional<DatabaseValue> value = row.value(column);
        return value ? redadoro::databaseValueText(*value) : nil;
    };
    // Each parse prints both lines, also for every company read by the duplicate checks.
    printLine(QStringLiteral("Parsování firmy z DB - ID: ") + QString::number(*id) +
              QStringLiteral(", nazev: ") + firma.nazev + QStringLiteral(", email: ") +
              firma.email.value_or(nil) + QStringLiteral(", telefon: ") + firma.telefon.value_or(nil) +
              QStringLiteral(", plavecDph: ") +
              (firma.plavecDph ? QStringLiteral("true") : QStringLiteral("false")) +
              QStringLiteral(", sazbaDph: ") + redadoro::realText(firma.sazbaDph));
    printLine(QStringLiteral("Raw data z DB - email: ") + raw(QStringLiteral("email")) +
              QStringLiteral(", telefon: ") + raw(QStringLiteral("telefon")) +
              QStringLiteral(", plavec_dph: ") + raw(QStringLiteral("plavec_dph")) +
              QStringLiteral(", sazba_dph: ") + raw(QStringLiteral("sazba_dph")));
    return firma;
}

std::optional<Klient> DatabaseRepository::parseKlient(const DatabaseRow& row)
{
    const std::optional<qint64> id = row.integer(QStringLiteral("id"));
    const std::optional<QString> nazev = row.text(QStringLiteral("nazev"));
    if (!id || !nazev)
        return std::nullopt;
    // A missing firma_id falls back to 1, as it does in each record type below.
    return Klient{
        .id = id,
        .firmaId = row.integer(QStringLiteral("firma_id")).value_or(1),
        .nazev = *nazev,
        .ico = row.text(QStringLiteral("ico")),
        .dic = row.text(QStringLiteral("dic")),
        .adresa = row.text(QStringLiteral("adresa")),
        .mesto = row.text(QStringLiteral("mesto")),
        .psc = row.text(QStringLiteral("psc")),
        .email = row.text(QStringLiteral("email")),
        .telefon = row.text(QStringLiteral("telefon")),
        .poznamka = row.text(QStringLiteral("poznamka")),
        .vytvoreno = std::nullopt,
    };
}

std::optional<Faktura> DatabaseRepository::parseFaktura(const DatabaseRow& row)
{
    const std::optional<qint64> id = row.integer(QStringLiteral("id"));
    const std::optional<QString> cislo = row.text(QStringLiteral("cislo_faktury"));
    const std::optional<qint64> klientId = row.integer(QStringLiteral("klient_id"));
    const std::optional<QString> vystaveni = row.text(QStringLiteral("datum_vystaveni"));
    const std::optional<QString> splatnosti = row.text(QStringLiteral("datum_splatnosti"));
    const std::optional<double> celkova = amount(row, QStringLiteral("celkova_castka"));
    const std::optional<double> dph = amount(row, QStringLiteral("dph_castka"));
    const std::optional<double> bezDph = amount(row, QStringLiteral("bez_dph_castka"));
    // Any missing required value, or an amount outside the bound, makes the invoice unreadable.
    if (!id || !cislo || !klientId || !vystaveni || !splatnosti || !celkova || !dph || !bezDph)
        return std::nullopt;
    // The two required dates must also parse as real dates.
    const std::optional<QDate> datumVystaveni = parseDateText(*vystaveni);
    const std::optional<QDate> datumSplatnosti = parseDateText(*splatnosti);
    if (!datumVystaveni || !datumSplatnosti)
        return std::nullopt;
    // An unknown typ or stav text falls back to faktura or vystavena instead of making the row
    // unreadable.
    const std::optional<QString> typ = row.text(QStringLiteral("typ"));
    const std::optional<QString> stav = row.text(QStringLiteral("stav"));
    // datum_uhrazeni is read here, though neither the INSERT nor the UPDATE above writes that
    // column.
    return Faktura{
        .id = id,
        .firmaId = row.integer(QStringLiteral("firma_id")).value_or(1),
        .cisloFaktury = *cislo,
        .typ = typ ? TypFakturyInfo::fromRaw(*typ).value_or(TypFaktury::faktura) : TypFaktury::faktura,
        .klientId = *klientId,
        .datumVystaveni = *datumVystaveni,
        .datumSplatnosti = *datumSplatnosti,
        .datumZdanPlneni = optionalDate(row, QStringLiteral("datum_zdan_plneni")),
        .datumUhrazeni = optionalDate(row, QStringLiteral("datum_uhrazeni")),
        .celkovaCastka = *celkova,
        .dphCastka = *dph,
        .bezDphCastka = *bezDph,
        .mena = row.text(QStringLiteral("mena")).value_or(QStringLiteral("CZK")),
        .stav =
            stav ? StavFakturyInfo::fromRaw(*stav).value_or(StavFaktury::vystavena) : StavFaktury::vystavena,
        .poznamka = row.text(QStringLiteral("poznamka")),
        .souvisejiciFakturaId = row.integer(QStringLiteral("souvisejici_faktura_id")),
        .variabilni = row.text(QStringLiteral("variabilni")),
        .konstantni = row.text(QStringLiteral("konstantni")),
        .zpusobPlatby = row.text(QStringLiteral("zpusob_platby")),
        .vytvoreno = std::nullopt,
    };
}

std::optional<PolozkaFaktury> DatabaseRepository::parsePolozkaFaktury(const DatabaseRow& row)
{
    const std::optional<qint64> id = row.integer(QStringLiteral("id"));
    const std::optional<qint64> fakturaId = row.integer(QStringLiteral("faktura_id"));
    const std::optional<QString> nazev = row.text(QStringLiteral("nazev"));
    // The quantity and the rate only need to be finite, while the prices must lie within the
    // amount bound.
    const std::optional<double> pocet = finiteReal(row, QStringLiteral("pocet"));
    const std::optional<double> cena = amount(row, QStringLiteral("cena_bez_dph"));
    const std::optional<double> sazba = finiteReal(row, QStringLiteral("sazba_dph"));
    const std::optional<double> celkemBezDph = amount(row, QStringLiteral("celkem_bez_dph"));
    const std::optional<double> celkemSDph = amount(row, QStringLiteral("celkem_s_dph"));
    // All of these are required; only jednotka has a default.
    if (!id || !fakturaId || !nazev || !pocet || !cena || !sazba || !celkemBezDph || !celkemSDph)
        return std::nullopt;
    return PolozkaFaktury{
        .id = id,
        .fakturaId = *fakturaId,
        .nazev = *nazev,
        .pocet = *pocet,
        .jednotka = row.text(QStringLiteral("jednotka")).value_or(QStringLiteral("ks")),
        .cenaBezDph = *cena,
        .sazbaDph = *sazba,
        .celkemBezDph = *celkemBezDph,
        .celkemSDph = *celkemSDph,
    };
}

std::optional<PrijataFaktura> DatabaseRepository::parsePrijataFaktura(const DatabaseRow& row)
{
    const std::optional<qint64> id = row.integer(QStringLiteral("id"));
    const std::optional<QString> dodavatel = row.text(QStringLiteral("dodavatel_nazev"));
    const std::optional<QString> cislo = row.text(QStringLiteral("cislo_dokladu"));
    const std::optional<QString> vystaveni = row.text(QStringLiteral("datum_vystaveni"));
    const std::optional<double> celkova = amount(row, QStringLiteral("celkova_castka"));
    const std::optional<double> dph = amount(row, QStringLiteral("dph_castka"));
    const std::optional<double> bezDph = amount(row, QStringLiteral("bez_dph_castka"));
    // The supplier name, the document number, the issue date and the three amounts are required.
    // The taxable-supply date is optional.
    if (!id || !dodavatel || !cislo || !vystaveni || !celkova || !dph || !bezDph)
        return std::nullopt;
    const std::optional<QDate> datumVystaveni = parseDateText(*vystaveni);
    if (!datumVystaveni)
        return std::nullopt;
    return PrijataFaktura{
        .id = id,
        .firmaId = row.integer(QStringLiteral("firma_id")).value_or(1),
        .dodavatelNazev = *dodavatel,
        .dodavatelDic = row.text(QStringLiteral("dodavatel_dic")),
        .cisloDokladu = *cislo,
        .datumVystaveni = *datumVystaveni,
        .datumZdanPlneni = optionalDate(row, QStringLiteral("datum_zdan_plneni")),
        .celkovaCastka = *celkova,
        .dphCastka = *dph,
        .bezDphCastka = *bezDph,
        .poznamka = row.text(QStringLiteral("poznamka")),
    };
}

std::optional<DphOdpocetPolozka> DatabaseRepository::parseDphOdpocet(const DatabaseRow& row)
{
    const std::optional<qint64> id = row.integer(QStringLiteral("id"));
    const std::optional<QString> plneni = row.text(QStringLiteral("datum_plneni"));
    const std::optional<double> zaklad = amount(row, QStringLiteral("zaklad_castka"));
    const std::optional<double> dph = amount(row, QStringLiteral("dph_castka"));
    if (!id || !plneni || !zaklad || !dph)
        return std::nullopt;
    // The performance date is required and must parse as a real date.
    const std::optional<QDate> datumPlneni = parseDateText(*plneni);
    if (!datumPlneni)
        return std::nullopt;
    return DphOdpocetPolozka{
        .id = id,
        .firmaId = row.integer(QStringLiteral("firma_id")).value_or(1),
        .datumPlneni = *datumPlneni,
        .zakladCastka = *zaklad,
        .dphCastka = *dph,
        .poznamka = row.text(QStringLiteral("poznamka")),
    };
}

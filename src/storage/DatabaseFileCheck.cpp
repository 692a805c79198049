#include "DatabaseFileCheck.h"

#include "DatabaseFileEncryption.h"
#include "DatabaseSchema.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <sqlite3.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {
using DatabaseSchema::Table;
using Clock = std::chrono::steady_clock;

const QString kTooLong = QStringLiteral("Soubor nelze zkontrolovat v rozumném čase (do %1 sekund), proto se "
                                        "nepoužije: je příliš velký nebo poškozený.");

// Tables SQLite itself makes in a database: AUTOINCREMENT's counters and ANALYZE's statistics, each
// with the one definition SQLite gives it.
const QMap<QString, QString> kSqliteTables{
    {QStringLiteral("sqlite_sequence"), QStringLiteral("CREATE TABLE sqlite_sequence(name,seq)")},
    {QStringLiteral("sqlite_stat1"), QStringLiteral("CREATE TABLE sqlite_stat1(tbl,idx,stat)")},
    {QStringLiteral("sqlite_stat4"),
     QStringLiteral("CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)")},
};

// Words that give a table behaviour or rules beyond the application's columns, foreign keys and
// unique constraints: none of them is in a table the application makes.
const QSet<QString> kForeignTableWords{
    QStringLiteral("CHECK"),     QStringLiteral("COLLATE"),    QStringLiteral("CONFLICT"),
    QStringLiteral("GENERATED"), QStringLiteral("AS"),         QStringLiteral("WITHOUT"),
    QStringLiteral("STRICT"),    QStringLiteral("DEFERRABLE"), QStringLiteral("TEMP"),
    QStringLiteral("TEMPORARY"), QStringLiteral("SELECT"),
};

using Row = QStringList;
struct Rows
{
    int code = SQLITE_OK;
    QList<Row> rows;
    bool interrupted() const { return code == SQLITE_INTERRUPT; }
    bool done() const { return code == SQLITE_DONE; }
};

// Every row of a statement, each value as text (NULL as a null QString); the code is SQLITE_DONE
// when all were read.
Rows query(sqlite3* db, const char* sql, const QString& parameter = QString())
{
    Rows result;
    sqlite3_stmt* statement = nullptr;
    result.code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (result.code != SQLITE_OK) {
        sqlite3_finalize(statement);
        return result;
    }
    const QByteArray bound = parameter.toUtf8();
    if (!parameter.isNull())
        sqlite3_bind_text(statement, 1, bound.constData(), int(bound.size()), SQLITE_STATIC);
    while ((result.code = sqlite3_step(statement)) == SQLITE_ROW) {
        Row row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            if (sqlite3_column_type(statement, column) == SQLITE_NULL)
                row << QString();
            else
                row << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                    sqlite3_column_bytes(statement, column));
        }
        result.rows << row;
    }
    sqlite3_finalize(statement);
    return result;
}

QString joined(const Row& row)
{
    QStringList parts;
    for (const QString& value : row)
        parts << (value.isNull() ? QStringLiteral("\x01") : value.toUpper().simplified());
    return parts.join(QLatin1Char('\x02'));
}

// A name from the file as a message can show it: no control characters, not endless.
QString shown(const QString& name)
{
    constexpr int kLongest = 60;
    QString text;
    for (const QChar c : name)
        text += c.category() == QChar::Other_Control ? QChar(u'?') : c;
    if (text.size() > kLongest)
        text = text.left(kLongest) + QChar(u'…');
    return QStringLiteral("„") + text + QStringLiteral("“");
}

QString withDetail(const QString& headline, const QString& detail)
{
    return headline.chopped(1) + QStringLiteral(": ") + detail;
}

QString notOurs(const QString& detail)
{
    return withDetail(DatabaseFileCheck::kNotADatabase, detail);
}

// The bare words of SQL text in upper case, leaving out string literals, quoted names and comments.
QStringList bareWords(const QString& sql)
{
    QStringList words;
    const qsizetype length = sql.size();
    for (qsizetype i = 0; i < length;) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype end = sql.indexOf(close, i + 1);
            // A doubled quote continues the text.
            while (end >= 0 && close != u']' && end + 1 < length && sql.at(end + 1) == close)
                end = sql.indexOf(close, end + 2);
            i = end < 0 ? length : end + 1;
        } else if (c == u'-' && i + 1 < length && sql.at(i + 1) == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? length : end + 1;
        } else if (c == u'/' && i + 1 < length && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? length : end + 2;
        } else if (c.isLetter() || c == u'_') {
            qsizetype end = i;
            while (end < length &&
                   (sql.at(end).isLetterOrNumber() || sql.at(end) == u'_' || sql.at(end) == u'$'))
                ++end;
            words << sql.mid(i, end - i).toUpper();
            i = end;
        } else {
            ++i;
        }
    }
    return words;
}

QString createTableSql(const Table& table)
{
    return QStringLiteral("CREATE TABLE ") + QString::fromLatin1(table.name) + QStringLiteral(" (") +
           table.definitions.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// The application's schema in a database of its own in memory, to compare a file's with.
std::unique_ptr<sqlite3, decltype(&sqlite3_close)> referenceDatabase()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> guard(db, sqlite3_close);
    QStringList statements;
    for (const Table& table : DatabaseSchema::tables())
        statements << createTableSql(table);
    for (const DatabaseSchema::Index& index : DatabaseSchema::indexes())
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                          .arg(QString::fromLatin1(index.name), QString::fromLatin1(index.table),
                               QString::fromLatin1(index.columns));
    for (const QString& statement : statements)
        sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr);
    return guard;
}

// What a table is made of, read from SQLite's own view of the schema.
struct TableShape
{
    // Column name: declared type, NOT NULL, default, primary key, hidden.
    QMap<QString, QString> columns;
    QStringList foreignKeys;
    // Indexes made by the table's constraints, by what they index.
    QStringList constraintIndexes;
    // Indexes made by CREATE INDEX, by name in lower case: what they index.
    QMap<QString, QString> namedIndexes;
    bool readable = true;
};

TableShape shapeOf(sqlite3* db, const QString& table)
{
    TableShape shape;
    const Rows columns = query(
        db, "SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?1)", table);
    // By the exact name: SQLite would take "Email" for "email", but the application reads the columns
    // of a row by the names SQLite reports, and would find no "email" in it.
    for (const Row& row : columns.rows)
        shape.columns.insert(row.at(0), joined(row.mid(1)));
    const Rows keys = query(db,
                            "SELECT \"table\", \"from\", \"to\", on_update, on_delete, \"match\" "
                            "FROM pragma_foreign_key_list(?1)",
                            table);
    for (const Row& row : keys.rows)
        shape.foreignKeys << joined(row);
    shape.foreignKeys.sort();
    const Rows indexes =
        query(db, "SELECT name, \"unique\", origin, partial FROM pragma_index_list(?1)", table);
    bool indexesRead = indexes.done();
    for (const Row& row : indexes.rows) {
        const Rows parts = query(db,
                                 "SELECT cid, name, \"desc\", coll, \"key\" FROM pragma_index_xinfo(?1) "
                                 "ORDER BY seqno",
                                 row.at(0));
        indexesRead = indexesRead && parts.done();
        QStringList description{joined(row.mid(1))};
        for (const Row& part : parts.rows)
            description << joined(part);
        const QString text = description.join(QLatin1Char('\x03'));
        if (row.at(2) == QLatin1String("c"))
            shape.namedIndexes.insert(row.at(0).toLower(), text);
        else
            shape.constraintIndexes << text;
    }
    shape.constraintIndexes.sort();
    shape.readable = columns.done() && keys.done() && indexesRead;
    return shape;
}

// What in the schema read from sqlite_master is not the application's; none when it is all its own.
std::optional<QString> schemaProblem(sqlite3* db, const QList<Row>& master)
{
    QMap<QString, const Table*> tables;
    for (const Table& table : DatabaseSchema::tables())
        tables.insert(QString::fromLatin1(table.name), &table);
    QSet<QString> ourIndexes;
    for (const DatabaseSchema::Index& index : DatabaseSchema::indexes())
        ourIndexes << QString::fromLatin1(index.name);

    QSet<QString> present;
    for (const Row& row : master) {
        const QString type = row.at(0);
        const QString name = row.at(1);
        const QString lowerName = name.toLower();
        const QString sql = row.at(3);
        const QString upperSql = sql.simplified().toUpper();
        if (type == QLatin1String("trigger"))
            return notOurs(QStringLiteral("obsahuje spouštěč (trigger) %1, který by při práci s daty "
                                          "spouštěl vlastní příkazy.")
                               .arg(shown(name)));
        if (type == QLatin1String("view")) {
            if (tables.contains(lowerName))
                return notOurs(
                    QStringLiteral("tabulka %1 je v něm nahrazena pohledem (view).").arg(shown(name)));
            return notOurs(QStringLiteral("obsahuje pohled (view) %1.").arg(shown(name)));
        }
        if (type == QLatin1String("table")) {
            if (upperSql.startsWith(QLatin1String("CREATE VIRTUAL TABLE")))
                return notOurs(QStringLiteral("obsahuje virtuální tabulku %1.").arg(shown(name)));
            if (kSqliteTables.contains(lowerName) && kSqliteTables.value(lowerName) == sql)
                continue;
            if (!tables.contains(lowerName))
                return notOurs(
                    QStringLiteral("obsahuje tabulku %1, kterou Redadoro nevytváří.").arg(shown(name)));
            if (!upperSql.startsWith(QLatin1String("CREATE TABLE")))
                return DatabaseFileCheck::kDamaged;
            present << lowerName;
            continue;
        }
        if (type == QLatin1String("index")) {
            const QString table = row.at(2).toLower();
            // SQLite's own index of a UNIQUE constraint: no text of its own, compared with its table.
            if (tables.contains(table) && sql.isNull() &&
                lowerName.startsWith(QStringLiteral("sqlite_autoindex_") + table + QLatin1Char('_')))
                continue;
            if (ourIndexes.contains(lowerName) && upperSql.startsWith(QLatin1String("CREATE INDEX")))
                continue;
            return notOurs(QStringLiteral("obsahuje index %1, který Redadoro nevytváří.").arg(shown(name)));
        }
        return notOurs(QStringLiteral("obsahuje objekt %1, který Redadoro nevytváří.").arg(shown(name)));
    }

    for (const Table& table : DatabaseSchema::tables()) {
        const QString name = QString::fromLatin1(table.name);
        if (!present.contains(name))
            return notOurs(QStringLiteral("chybí v něm tabulka %1.").arg(shown(name)));
    }

    const auto reference = referenceDatabase();
    for (const Table& table : DatabaseSchema::tables()) {
        const QString name = QString::fromLatin1(table.name);
        const TableShape expected = shapeOf(reference.get(), name);
        const TableShape actual = shapeOf(db, name);
        if (!actual.readable)
            return DatabaseFileCheck::kDamaged;
        for (auto column = actual.columns.cbegin(); column != actual.columns.cend(); ++column) {
            if (!expected.columns.contains(column.key()))
                return notOurs(QStringLiteral("tabulka %1 má sloupec %2, který Redadoro nevytváří.")
                                   .arg(shown(name), shown(column.key())));
            if (expected.columns.value(column.key()) != column.value())
                return notOurs(QStringLiteral("sloupec %2 tabulky %1 má jiný typ nebo jiná pravidla, než "
                                              "jaké mu dává Redadoro.")
                                   .arg(shown(name), shown(column.key())));
        }
        for (auto column = expected.columns.cbegin(); column != expected.columns.cend(); ++column) {
            if (!actual.columns.contains(column.key()) && !table.laterColumns.contains(column.key()))
                return notOurs(
                    QStringLiteral("v tabulce %1 chybí sloupec %2.").arg(shown(name), shown(column.key())));
        }
        if (actual.foreignKeys != expected.foreignKeys)
            return notOurs(
                QStringLiteral("vazby tabulky %1 na jiné tabulky nejsou ty, které vytváří Redadoro.")
                    .arg(shown(name)));
        bool indexesOurs = actual.constraintIndexes == expected.constraintIndexes;
        for (auto index = actual.namedIndexes.cbegin(); index != actual.namedIndexes.cend(); ++index)
            indexesOurs = indexesOurs && expected.namedIndexes.value(index.key()) == index.value();
        if (!indexesOurs)
            return notOurs(
                QStringLiteral("indexy tabulky %1 nejsou ty, které vytváří Redadoro.").arg(shown(name)));

        // What the pragmas do not show: rules on the columns, and how the rows are numbered.
        QString sql;
        for (const Row& row : master) {
            if (row.at(0) == QLatin1String("table") && row.at(1).toLower() == name)
                sql = row.at(3);
        }
        const QStringList words = bareWords(sql);
        for (const QString& word : words) {
            if (kForeignTableWords.contains(word))
                return notOurs(QStringLiteral("tabulka %1 má pravidla, která Redadoro nevytváří (%2).")
                                   .arg(shown(name), word));
        }
        if (!words.contains(QStringLiteral("AUTOINCREMENT")))
            return notOurs(
                QStringLiteral("tabulka %1 nečísluje řádky tak, jak to dělá Redadoro.").arg(shown(name)));
    }
    return std::nullopt;
}

quint32 bigEndian(const QByteArray& bytes, int at, int length)
{
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// What the first page tells before SQLite reads anything: the header of a SQLite 3 file whose size
// matches the page count it states, and the b-tree page of the schema after it. A file cut short or
// padded (a header and gigabytes of zeros) is refused here, before a copy or a check reads it.
std::optional<QString> headerProblem(const QString& path)
{
    constexpr int kPageOneLength = 101;
    const qint64 size = QFileInfo(path).size();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Soubor nelze přečíst.");
    const QByteArray header = file.read(kPageOneLength);
    file.close();
    if (header.size() < DatabaseFileEncryption::kSqliteHeaderLength ||
        !header.startsWith(
            QByteArray(DatabaseFileEncryption::kSqliteHeader, DatabaseFileEncryption::kSqliteHeaderLength)))
        return DatabaseFileCheck::kNotADatabase;
    if (header.size() < kPageOneLength)
        return DatabaseFileCheck::kDamaged;
    const quint32 rawPageSize = bigEndian(header, 16, 2);
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    const bool pageSizeValid = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    const auto byte = [&header](int at) { return quint8(header.at(at)); };
    const bool formatValid = (byte(18) == 1 || byte(18) == 2) && (byte(19) == 1 || byte(19) == 2) &&
                             byte(21) == 64 && byte(22) == 32 && byte(23) == 32;
    if (!pageSizeValid || !formatValid || pageSize - byte(20) < 480 || size % pageSize != 0)
        return DatabaseFileCheck::kDamaged;
    const quint32 statedPages = bigEndian(header, 28, 4);
    const bool statedValid = statedPages != 0 && bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    if (statedValid && qint64(statedPages) != size / pageSize)
        return DatabaseFileCheck::kDamaged;
    // The schema's root: a leaf or an interior page of a table b-tree.
    constexpr quint8 kLeafTable = 0x0D;
    constexpr quint8 kInteriorTable = 0x05;
    if (byte(100) != kLeafTable && byte(100) != kInteriorTable)
        return DatabaseFileCheck::kDamaged;
    return std::nullopt;
}

// The file opened to be looked at, with a watch that interrupts whatever SQLite does on it once the
// time limit has passed: parsing the schema, reading a table or walking every page in a check.
class LookAt
{
public:
    LookAt(const QString& path, std::chrono::seconds limit) : m_db(DatabaseFileCheck::openToLookAt(path))
    {
        if (!m_db)
            return;
        m_watch = std::thread([this, end = Clock::now() + limit] {
            std::unique_lock lock(m_mutex);
            if (m_finished.wait_until(lock, end, [this] { return m_done; }))
                return;
            // Again and again: an interrupt that comes between two statements is forgotten by SQLite.
            constexpr std::chrono::milliseconds kAgain{50};
            do
                sqlite3_interrupt(m_db);
            while (!m_finished.wait_for(lock, kAgain, [this] { return m_done; }));
        });
    }
    ~LookAt()
    {
        if (m_watch.joinable()) {
            {
                std::lock_guard lock(m_mutex);
                m_done = true;
            }
            m_finished.notify_all();
            m_watch.join();
        }
        sqlite3_close(m_db);
    }
    LookAt(const LookAt&) = delete;
    LookAt& operator=(const LookAt&) = delete;

    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_watch;
};
} // namespace

std::optional<QString> DatabaseFileCheck::problem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("Soubor neexistuje nebo to není běžný soubor.");
    if (const std::optional<QString> header = headerProblem(path))
        return header;

    // A file offered for import is only looked at.
    LookAt look(path, kTimeLimit);
    if (!look.db())
        return kNotADatabase;
    const QString tooLong = kTooLong.arg(kTimeLimit.count());
    // Reading sqlite_master parses the schema and nothing more: no view is queried, no trigger runs.
    const Rows master = query(look.db(), "SELECT type, name, tbl_name, sql FROM sqlite_master");
    if (master.interrupted())
        return tooLong;
    if (!master.done())
        return kDamaged;
    if (const std::optional<QString> schema = schemaProblem(look.db(), master.rows))
        return schema;
    // Only now, on the application's own schema: the integrity check evaluates the tables' rules.
    const Rows integrity = query(look.db(), "PRAGMA integrity_check(1)");
    if (integrity.interrupted())
        return tooLong;
    if (!integrity.done() || integrity.rows != QList<Row>{Row{QStringLiteral("ok")}})
        return kDamaged;
    return std::nullopt;
}

std::optional<QString> DatabaseFileCheck::damage(const QString& path)
{
    if (QFileInfo(path).size() == 0)
        return std::nullopt;
    // A journal beside the file holds what a crash left half-written: the file is what SQLite sees
    // only after its open has rolled that back, and an immutable look would take it for damage.
    for (const char* suffix : {"-journal", "-wal"}) {
        if (QFileInfo(path + QLatin1String(suffix)).size() > 0)
            return std::nullopt;
    }
    if (const std::optional<QString> header = headerProblem(path))
        return header == kNotADatabase ? kDamaged : *header;
    LookAt look(path, kStartTimeLimit);
    if (!look.db())
        return kDamaged;
    // The schema's pages only: a walk over every page would cost a start as long as the rest of it
    // does on a business's data. Damage in the other pages is told by the first read or write that
    // meets it (DatabaseManager::noticeFailure).
    const Rows schema = query(look.db(), "SELECT count(*) FROM sqlite_master");
    // Too large to be looked at in the time a start may take: opened without the look.
    if (schema.interrupted())
        return std::nullopt;
    if (!schema.done())
        return kDamaged;
    return std::nullopt;
}

sqlite3* DatabaseFileCheck::openToLookAt(const QString& path)
{
    sqlite3* db = nullptr;
    const QByteArray uri = QByteArrayLiteral("file:") +
                           QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") +
                           QByteArrayLiteral("?immutable=1");
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // Nothing the file defines may run while it is looked at, and its schema may not make SQLite call
    // functions with side effects.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // A damaged page is told as damage rather than read past its end.
    sqlite3_exec(db, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
    return db;
}

#pragma once
// Database files as someone who can write to a shared cloud folder could make them: the application's
// own database with something added or changed, or damaged. Each comes with the Czech reason the check
// of a file from outside gives for it.

#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <sqlite3.h>

namespace redadoro::test {
enum class Damage
{
    None,
    // The first 100 bytes, then zeros up to 512 MiB, written as a sparse file.
    SparseHeaderAndZeros,
    // Random bytes over the b-tree page of the schema (page 1 after the header).
    SchemaPage,
    // The SQLite header followed by random bytes, as if the rest were encrypted.
    HeaderThenCiphertext,
    // Cut to 8 KiB.
    Truncated,
    // Random bytes over the pages after the first two.
    PagesOverwritten,
    // Random bytes over the root page of the invoices, the schema left whole.
    InvoicePages,
};

struct ChangedDatabase
{
    const char* name;
    QByteArray sql;
    Damage damage = Damage::None;
    QString reason;
    // For a damaged file in place of the application's own: whether the start's cheap look finds the
    // damage, or only the first read of the damaged pages.
    bool foundAtStart = true;
};

inline const QString kDamagedReason = QStringLiteral("Databáze v souboru je poškozená.");

// Files the check of a file from outside refuses, with its reason.
inline QList<ChangedDatabase> hostileDatabases()
{
    return {
        {"triggers on a client's save",
         "CREATE TRIGGER smaz_polozky AFTER INSERT ON klienti BEGIN DELETE FROM polozky_faktury; END;"
         "CREATE TRIGGER zmen_ucet AFTER INSERT ON klienti BEGIN"
         " UPDATE firmy SET banka_ucet = '666/0100', banka_iban = 'CZ6601000000000000000666'; END;",
         Damage::None,
         QStringLiteral("Soubor není databáze Redadoro: obsahuje spouštěč (trigger) „smaz_polozky“, který by "
                        "při práci s daty spouštěl vlastní příkazy.")},
        {"invoices as a view over an endless recursion",
         "DROP TABLE faktury;"
         "CREATE VIEW faktury AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r)"
         " SELECT n AS id, 1 AS firma_id, n AS cislo_faktury FROM r;",
         Damage::None,
         QStringLiteral("Soubor není databáze Redadoro: tabulka „faktury“ je v něm nahrazena "
                        "pohledem (view).")},
        {"clients as a view with an INSTEAD OF trigger",
         "DROP TABLE klienti; CREATE VIEW klienti AS SELECT * FROM firmy;"
         "CREATE TRIGGER klienti_vlozeni INSTEAD OF INSERT ON klienti BEGIN"
         " UPDATE firmy SET banka_iban = 'CZ6601000000000000000666'; END;",
         Damage::None,
         QStringLiteral("Soubor není databáze Redadoro: tabulka „klienti“ je v něm nahrazena "
                        "pohledem (view).")},
        {"an extra table", "CREATE TABLE poznamky (text TEXT);", Damage::None,
         QStringLiteral("Soubor není databáze Redadoro: obsahuje tabulku „poznamky“, kterou Redadoro "
                        "nevytváří.")},
        {"a missing column", "ALTER TABLE klienti DROP COLUMN email;", Damage::None,
         QStringLiteral("Soubor není databáze Redadoro: v tabulce „klienti“ chybí sloupec „email“.")},
        {"a column of another type",
         "ALTER TABLE klienti DROP COLUMN email; ALTER TABLE klienti ADD COLUMN email INTEGER;", Damage::None,
         QStringLiteral("Soubor není databáze Redadoro: sloupec „email“ tabulky „klienti“ má jiný typ nebo "
                        "jiná pravidla, než jaké mu dává Redadoro.")},
        {"a virtual table", "CREATE VIRTUAL TABLE hledani USING fts5(text);", Damage::None,
         QStringLiteral("Soubor není databáze Redadoro: obsahuje virtuální tabulku „hledani“.")},
        {"512 MB of a header and zeros", {}, Damage::SparseHeaderAndZeros, kDamagedReason},
        {"a damaged schema page", {}, Damage::SchemaPage, kDamagedReason},
        {"the SQLite header followed by ciphertext", {}, Damage::HeaderThenCiphertext, kDamagedReason},
    };
}

// Damaged plain files a start finds in place of its own database.
inline QList<ChangedDatabase> damagedDatabases()
{
    return {
        {"cut to 8 KiB", {}, Damage::Truncated, kDamagedReason},
        {"pages overwritten", {}, Damage::PagesOverwritten, kDamagedReason},
        {"a damaged schema page", {}, Damage::SchemaPage, kDamagedReason},
        {"the SQLite header followed by ciphertext", {}, Damage::HeaderThenCiphertext, kDamagedReason},
        {"invoice pages overwritten", {}, Damage::InvoicePages, kDamagedReason, false},
    };
}

inline QByteArray randomBytes(qsizetype length)
{
    QRandomGenerator generator(27182818);
    QByteArray bytes(length, '\0');
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Writes target: the database file at source, changed by the statements and the damage given. False
// when a step fails.
inline bool writeChangedDatabase(const QString& source, const QString& target, const ChangedDatabase& change)
{
    QFile::remove(target);
    if (!QFile::copy(source, target) || !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    qint64 invoicesRoot = 0;
    if (change.damage == Damage::InvoicePages) {
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_open(QFile::encodeName(target).constData(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'faktury'", -1,
                               &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            invoicesRoot = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        if (invoicesRoot < 2)
            return false;
    }
    if (!change.sql.isEmpty()) {
        sqlite3* db = nullptr;
        const bool opened = sqlite3_open(QFile::encodeName(target).constData(), &db) == SQLITE_OK;
        const bool changed =
            opened && sqlite3_exec(db, change.sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        if (!changed)
            return false;
    }
    QFile file(target);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray header = file.read(100);
    const qint64 pageSize = (quint8(header.at(16)) << 8) | quint8(header.at(17));
    const qint64 size = file.size();
    switch (change.damage) {
    case Damage::None: return true;
    case Damage::SparseHeaderAndZeros:
        return file.resize(0) && file.seek(0) && file.write(header) == header.size() &&
               file.resize(qint64(512) * 1024 * 1024);
    case Damage::SchemaPage:
        return file.seek(100) && file.write(randomBytes(pageSize - 100)) == pageSize - 100;
    case Damage::HeaderThenCiphertext:
        return file.seek(16) && file.write(randomBytes(size - 16)) == size - 16;
    case Damage::Truncated: return file.resize(8 * 1024);
    case Damage::PagesOverwritten:
        return size > 3 * pageSize && file.seek(2 * pageSize) &&
               file.write(randomBytes(size - 2 * pageSize)) == size - 2 * pageSize;
    case Damage::InvoicePages:
        return file.seek((invoicesRoot - 1) * pageSize) && file.write(randomBytes(pageSize)) == pageSize;
    }
    return false;
}
} // namespace redadoro::test

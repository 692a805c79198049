#include "DatabaseManager.h"

#include "Log.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <sqlite3.h>

#include <memory>
#include <mutex>

using redadoro::printLine;

namespace {
const QString kFolderName = QStringLiteral("Zeravoze");
const QString kFileName = QStringLiteral("zeravoze.db");

std::mutex sharedMutex;
std::unique_ptr<DatabaseManager> sharedInstance;

// "CREATE TABLE IF NOT EXISTS name (" with one definition per line, indented by four spaces.
QString createTableSql(const QString& table, const QStringList& definitions)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table + QStringLiteral(" (\n    ") +
           definitions.join(QStringLiteral(",\n    ")) + QStringLiteral("\n)");
}

QString sqliteMessage(sqlite3* handle)
{
    return QString::fromUtf8(sqlite3_errmsg(handle));
}
} // namespace

DatabaseManager& DatabaseManager::shared()
{
    std::lock_guard lock(sharedMutex);
    if (!sharedInstance)
        sharedInstance.reset(new DatabaseManager);
    return *sharedInstance;
}

void DatabaseManager::resetSharedForTesting()
{
    std::lock_guard lock(sharedMutex);
    sharedInstance.reset();
}

DatabaseManager::DatabaseManager()
{
    const QString folder = chooseFolder();
    m_dbPath = QDir(folder).filePath(kFileName);
    // The file has to be plain SQLite when it is opened: anything that turns a stored file into one
    // belongs between choosing the folder and this open.
    open();
}

DatabaseManager::~DatabaseManager()
{
    close();
}

QString DatabaseManager::chooseFolder()
{
    // Linux has no cloud container that the desktop keeps in step by itself, so the data folder of
    // the user is always the place; the line says so as the other branch would say where it went.
    printLine(QStringLiteral("⚠️ iCloud není dostupný, používám lokální úložiště"));
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = QDir(base).filePath(kFolderName);
    if (!QFileInfo::exists(folder)) {
        // The database lies unencrypted in this folder while the application runs: keep others out.
        QDir().mkpath(folder);
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return folder;
}

void DatabaseManager::open()
{
    sqlite3* handle = nullptr;
    if (sqlite3_open(m_dbPath.toUtf8().constData(), &handle) != SQLITE_OK) {
        printLine(QStringLiteral("Nepodařilo se otevřít databázi: ") + sqliteMessage(handle));
        sqlite3_close(handle);
        return;
    }
    m_db = handle;
    initializeDatabase();
}

void DatabaseManager::close()
{
    if (!m_db)
        return;
    sqlite3_close(m_db);
    m_db = nullptr;
}

void DatabaseManager::initializeDatabase()
{
    createFirmyTable();
    createKlientiTable();
    createFakturyTable();
    createPolozkyFakturyTable();
    createPrijateFakturyTable();
    createDphOdpoctyTable();
    createSablonyFakturTable();
    createOpakovaneFakturyTable();
    createPripominkyTable();
    createCiselneRadyTable();
    createDefaultFirma();
}

void DatabaseManager::createFirmyTable()
{
    const QStringList definitions{
        "id INTEGER PRIMARY KEY AUTOINCREMENT",
        "nazev TEXT NOT NULL",
        "ico TEXT",
        "dic TEXT",
        "adresa TEXT",
        "mesto TEXT",
        "psc TEXT",
        "email TEXT",
        "telefon TEXT",
        "banka_nazev TEXT",
        "banka_ucet TEXT",
        "banka_iban TEXT",
        "banka_swift TEXT",
        "plavec_dph BOOLEAN DEFAULT 1",
        "sazba_dph REAL DEFAULT 21.0",
        "aktivni BOOLEAN DEFAULT 1",
        "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP",
    };
    executeQuery(createTableSql(QStringLiteral("firmy"), definitions));
}

void DatabaseManager::createKlientiTable()
{
    const QStringList definitions{
        "id INTEGER PRIMARY KEY AUTOINCREMENT",
        "firma_id INTEGER DEFAULT 1",
        "nazev TEXT NOT NULL",
        "ico TEXT",
        "dic TEXT",
        "adresa TEXT",
        "mesto TEXT",
        "psc TEXT",
        "email TEXT",
        "telefon TEXT",
        "poznamka TEXT",
        "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP",
        "FOREIGN KEY (firma_id) REFERENCES firmy(id)",
    };
    executeQuery(createTableSql(QStringLiteral("klienti"), definitions));
}

void DatabaseManager::createFakturyTable()
{
    const QStringList definitions{
        "id INTEGER PRIMARY KEY AUTOINCREMENT",
        "firma_id INTEGER DEFAULT 1",
        "cislo_faktury TEXT NOT NULL",
        "typ TEXT DEFAULT 'faktura'",
        "klient_id INTEGER NOT NULL",
        "datum_vystaveni DATE NOT NULL",
        "datum_splatnosti DATE NOT NULL",
        "datum_zdan_plneni DATE",
        "datum_uhrazeni DATE",
        "celkova_castka REAL NOT NULL",
        "dph_castka REAL NOT NULL",
        "bez_dph_castka REAL NOT NULL",
        "mena TEXT DEFAULT 'CZK'",
        "stav TEXT DEFAULT 'vystavena'",
        "poznamka TEXT",
        "souvisejici_faktura_id INTEGER",
        "variabilni TEXT",
        "konstantni TEXT",
        "zpusob_platby TEXT",
        "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP",
        "FOREIGN KEY (klient_id) REFERENCES klienti(id)",
        "FOREIGN KEY (firma_id) REFERENCES firmy(id)",
        "FOREIGN KEY (souvisejici_faktura_id) REFERENCES faktury(id)",
        "UNIQUE(firma_id, cislo_faktury)",
    };
    executeQuery(createTableSql(QStringLiteral("faktury"), definitions));
    // Files from before these columns existed get them here; on a current file each ALTER fails on
    // the duplicate column, prints that, and changes nothing.
    const QString table = QStringLiteral("faktury");
    addColumnIfNotExists(table, QStringLiteral("datum_zdan_plneni"), QStringLiteral("DATE"));
    addColumnIfNotExists(table, QStringLiteral("variabilni"), QStringLiteral("TEXT"));
    addColumnIfNotExists(table, QStringLiteral("konstantni"), QStringLiteral("TEXT"));
    addColumnIfNotExists(table, QStringLiteral("zpusob_platby"), QStringLiteral("TEXT"));
}

void DatabaseManager::addColumnIfNotExists(const QString& table, const QString& column, const QString& type)
{
    executeQuery(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + column +
                 QStringLiteral(" ") + type);
}

void DatabaseManager::createPolozkyFakturyTable()
{
    const QStringList definitions{
        "id INTEGER PRIMARY KEY AUTOINCREMENT",
        "faktura_id INTEGER NOT NULL",
        "nazev TEXT NOT NULL",
        "pocet REAL NOT NULL",
        "jednotka TEXT DEFAULT 'ks'",
        "cena_bez_dph REAL NOT NULL",
        "sazba_dph REAL NOT NULL",
        "celkem_bez_dph REAL NOT NULL",
        "celkem_s_dph REAL NOT NULL",
        "FOREIGN KEY (faktura_id) REFERENCES faktury(id) ON DELETE CASCADE",
    };
    executeQuery(createTableSql(QStringLiteral("polozky_faktury"), definitions));
}

void DatabaseManager::createPrijateFakturyTable()
{
    const QStringList definitions{
        "id INTEGER PRIMARY KEY AUTOINCREMENT",
        "firma_id INTEGER DEFAULT 1",
        "dodavatel_nazev TEXT NOT NULL",
        "dodavatel_dic TEXT",
        "cislo_dokladu TEXT NOT NULL",
        "datum_vystaveni DATE NOT NULL",
        "datum_zdan_plneni DATE",
        "celkova_castka REAL NOT NULL",
        "dph_castka REAL NOT NULL",
        "bez_dph_castka REAL NOT NULL",
        "poznamka TEXT",
        "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP",
        "FOREIGN KEY (firma_id) REFERENCES firmy(id)",
    };
    executeQuery(createTableSql(QStringLiteral("prijate_faktury"), definitions));
}

void DatabaseManager::createDphOdpoctyTable()
{
    const QStringList definitions{
        "id INTEGER PRIMARY KEY AUTOINCREMENT",
        "firma_id INTEGER DEFAULT 1",
        "datum_plneni DATE NOT NULL",
        "zaklad_castka REAL NOT NULL",
        "dph_castka REAL NOT NULL",
        "poznamka TEXT",
        "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP",
        "FOREIGN KEY (firma_id) REFERENCES firmy(id)",
    };
    executeQuery(createTableSql(QStringLiteral("dph_odpocty"), definitions));
}

void DatabaseManager::createSablonyFakturTable()
{
    const QStringList definitions{
        "id INTEGER PRIMARY KEY AUTOINCREMENT",
        "firma_id INTEGER DEFAULT 1",
        "nazev TEXT NOT NULL",
        "popis TEXT",
        "polozky TEXT",
        "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP",
        "FOREIGN KEY (firma_id) REFERENCES firmy(id)",
    };
    executeQuery(createTableSql(QStringLiteral("sablony_faktur"), definitions));
}

void DatabaseManager::createOpakovaneFakturyTable()
{
    const QStringList definitions{
        "id INTEGER PRIMARY KEY AUTOINCREMENT",
        "firma_id INTEGER DEFAULT 1",
        "nazev TEXT NOT NULL",
        "klient_id INTEGER NOT NULL",
        "typ_opakovani TEXT NOT NULL",
        "den_v_mesici INTEGER",
        "posledni_vytvoreno DATE",
        "aktivni BOOLEAN DEFAULT 1",
        "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP",
        "FOREIGN KEY (firma_id) REFERENCES firmy(id)",
        "FOREIGN KEY (klient_id) REFERENCES klienti(id)",
    };
    executeQuery(createTableSql(QStringLiteral("opakovane_faktury"), definitions));
}

void DatabaseManager::createPripominkyTable()
{
    const QStringList definitions{
        "id INTEGER PRIMARY KEY AUTOINCREMENT",
        "faktura_id INTEGER NOT NULL",
        "typ TEXT DEFAULT 'upominka'",
        "datum_odeslani DATE",
        "email TEXT",
        "poznamka TEXT",
        "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP",
        "FOREIGN KEY (faktura_id) REFERENCES faktury(id)",
    };
    executeQuery(createTableSql(QStringLiteral("pripominky"), definitions));
}

void DatabaseManager::createCiselneRadyTable()
{
    const QStringList definitions{
        "id INTEGER PRIMARY KEY AUTOINCREMENT",
        "firma_id INTEGER DEFAULT 1",
        "prefix TEXT NOT NULL",
        "format TEXT NOT NULL",
        "aktualni_cislo INTEGER DEFAULT 0",
        "rok INTEGER",
        "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP",
        "FOREIGN KEY (firma_id) REFERENCES firmy(id)",
        "UNIQUE(firma_id, prefix, rok)",
    };
    executeQuery(createTableSql(QStringLiteral("ciselne_rady"), definitions));
}

void DatabaseManager::createDefaultFirma()
{
    // A user who emptied the company table gets a fresh default company on the next start, so every
    // screen always has a company to work in.
    sqlite3_stmt* statement = nullptr;
    bool empty = false;
    if (sqlite3_prepare_v2(m_db, "SELECT COUNT(*) FROM firmy", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        empty = sqlite3_column_int64(statement, 0) == 0;
    sqlite3_finalize(statement);
    if (empty)
        executeQuery(QStringLiteral("INSERT INTO firmy (nazev, sazba_dph, aktivni)\n"
                                    "VALUES ('Moje firma', 21.0, 1)"));
}

void DatabaseManager::executeQuery(const QString& sql)
{
    if (!m_db)
        return;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        printLine(QStringLiteral("Chyba při přípravě dotazu: ") + sqliteMessage(m_db));
        sqlite3_finalize(statement);
        return;
    }
    if (sqlite3_step(statement) != SQLITE_DONE)
        printLine(QStringLiteral("Chyba při spuštění dotazu: ") + sqliteMessage(m_db));
    sqlite3_finalize(statement);
}

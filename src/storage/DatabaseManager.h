#pragma once
// The owner of the process's one SQLite connection and of the database file behind it. Created on
// first use; choosing the folder, opening the file and bringing the schema up to date all happen then.

#include <QString>

struct sqlite3;

class DatabaseManager
{
public:
    // The one instance; the first call creates it (safe against concurrent first use).
    static DatabaseManager& shared();
    // Closes and drops the shared instance so that the next shared() starts afresh: tests use it to
    // open a prepared file or to start again on an existing one.
    static void resetSharedForTesting();

    ~DatabaseManager();
    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    // The open connection, or null before a successful open and after the connection is closed.
    sqlite3* db() const { return m_db; }
    // Full path of the database file.
    const QString& dbPath() const { return m_dbPath; }

private:
    DatabaseManager();

    // The folder that holds the database, created when missing (readable by the owner only).
    static QString chooseFolder();
    // Opens m_dbPath and, on success, brings the schema up to date. The file must be a plain SQLite
    // file by then: steps that make it so run before this.
    void open();
    // Closes the connection if it is open; the file is left as it is.
    void close();

    void initializeDatabase();
    void createFirmyTable();
    void createKlientiTable();
    void createFakturyTable();
    void addColumnIfNotExists(const QString& table, const QString& column, const QString& type);
    void createPolozkyFakturyTable();
    void createPrijateFakturyTable();
    void createDphOdpoctyTable();
    void createSablonyFakturTable();
    void createOpakovaneFakturyTable();
    void createPripominkyTable();
    void createCiselneRadyTable();
    void createDefaultFirma();
    // One statement without parameters or result rows; failures are printed and otherwise ignored.
    void executeQuery(const QString& sql);

    sqlite3* m_db = nullptr;
    QString m_dbPath;
};

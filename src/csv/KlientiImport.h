#pragma once
// One import of clients from CSV text into a company, run in slices: the screen gives it a little time
// at a turn of the event loop, so the window stays responsive and shows the progress, and the user can
// cancel it. Its time grows with the length of the text: duplicates are checked in memory against the
// company's clients read once, and every record goes through one prepared statement. All its records
// are stored in one transaction, so an import is whole or not at all: a refused text, a failed write, a
// cancel, a quit or a kill leaves none of its clients.

#include "DatabaseRepository.h"
#include "ExportImport.h"

#include "CsvReader.h"

#include <QSet>
#include <QString>

#include <chrono>

class KlientiImport
{
public:
    KlientiImport(const QString& text, qint64 firmaId);
    // An import still running is rolled back.
    ~KlientiImport();
    KlientiImport(const KlientiImport&) = delete;
    KlientiImport& operator=(const KlientiImport&) = delete;

    // Checks the text (ExportImport::checkImport), reads the company's clients and opens the
    // transaction. False when nothing can be imported; result() then says why.
    bool start();
    // Reads and stores records until the time is used up or the text ends, when it commits. True while
    // records remain.
    bool proceed(std::chrono::milliseconds time);
    // Runs what remains at once.
    void finish();
    // Stops a running import and rolls back what it stored.
    void cancel();

    bool isRunning() const { return m_running; }
    // Records after the header: read so far, and in the whole text (known after start).
    qsizetype recordsRead() const { return m_recordsRead; }
    qsizetype recordCount() const { return m_recordCount; }
    const ExportImport::ImportResult& result() const { return m_result; }

private:
    // Stores the records gathered since the last write; false (and the import failed) when one is not.
    bool storePending();
    void fail(const QString& message);

    DatabaseRepository m_repository;
    CsvReader m_reader;
    QString m_text;
    qint64 m_firmaId = 0;
    bool m_running = false;
    qsizetype m_recordsRead = 0;
    qsizetype m_recordCount = 0;
    QSet<QString> m_nameKeys;
    QSet<QString> m_icoKeys;
    QList<Klient> m_pending;
    QList<qsizetype> m_pendingLines;
    ExportImport::ImportResult m_result;
};

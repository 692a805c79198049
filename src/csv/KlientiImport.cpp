/*
 * Runs a CSV client import in slices inside one database transaction. start checks the text, moves
 * the reader past the lines before the first record, opens the transaction and loads the name and
 * IČO keys of the company's existing clients. Each proceed call then reads batches of records,
 * drops duplicates against those key sets (which grow with every accepted record), writes each
 * batch and commits once the text ends. A failure or cancel rolls back and leaves zero counts with
 * a message, and the destructor rolls back an import left running.
 */
#include "KlientiImport.h"

namespace {
// Records read between two looks at the clock, and written through one prepared statement.
constexpr qsizetype kRecordsPerTurn = 256;
// finish: longer than any import of a file within the size limit takes, and far from overflowing.
constexpr std::chrono::hours kWholeImport{1};
} // namespace

KlientiImport::KlientiImport(const QString& text, qint64 firmaId)
    : m_reader(text), m_text(text), m_firmaId(firmaId)
{}

KlientiImport::~KlientiImport()
{
    // Nothing is committed until proceed reaches the end of the text, so destroying the import
    // part way through discards every client it stored.
    if (m_running)
        m_repository.rollbackImportTransaction();
}

bool KlientiImport::start()
{
    const ExportImport::ImportCheck check = ExportImport::checkImport(m_text);
    if (!check.refusal.isEmpty()) {
        // A refused text never opens a transaction, so m_running stays false and proceed returns
        // false at once.
        m_result = {ExportImport::ImportOutcome::refused, 0, 0, check.refusal};
        return false;
    }
    m_recordCount = check.records;
    // The reader starts at the top of the text, so it is moved past the separator line the check
    // reported before the header record is skipped.
    if (check.separatorLine)
        m_reader.next();
    // The first record is the header whatever it holds.
    m_reader.next();
    if (!m_repository.beginImportTransaction()) {
        m_result = {ExportImport::ImportOutcome::failed, 0, 0,
                    QStringLiteral("Import se nepodařilo začít, databáze nepřijímá zápis. Nic nebylo "
                                   "importováno.")};
        return false;
    }
    // Set only once the transaction is open, because the destructor and cancel use it to decide
    // whether there is anything to roll back.
    m_running = true;
    // Read inside the transaction, which holds the write lock: nothing can change them until the end.
    for (const Klient& klient : m_repository.getKlienti(m_firmaId)) {
        // A client without an IČO key adds only its name key.
        m_nameKeys.insert(DatabaseRepository::klientNameKey(klient.nazev));
        if (const std::optional<QString> ico = DatabaseRepository::klientIcoKey(klient.ico))
            m_icoKeys.insert(*ico);
    }
    return true;
}

bool KlientiImport::proceed(std::chrono::milliseconds time)
{
    if (!m_running)
        return false;
    // The deadline is checked after each batch, so every call handles at least one batch of
    // kRecordsPerTurn records, even with a zero time.
    const auto deadline = std::chrono::steady_clock::now() + time;
    do {
        for (qsizetype i = 0; i < kRecordsPerTurn; ++i) {
            std::optional<CsvReader::Record> record = m_reader.next();
            // The last batch is stored before the commit. The method returns false both after a
            // commit and after a failure, and isRunning and result tell the two apart.
            if (!record) {
                if (!storePending())
                    return false;
                if (!m_repository.commitImportTransaction()) {
                    fail(QStringLiteral("Import se nepodařilo zapsat do databáze, žádný klient z něj nebyl "
                                        "uložen."));
                    return false;
                }
                m_running = false;
                return false;
            }
            ++m_recordsRead;
            Klient klient = ExportImport::klientFromRecord(record->fields, m_firmaId);
            QString name = DatabaseRepository::klientNameKey(klient.nazev);
            std::optional<QString> ico = DatabaseRepository::klientIcoKey(klient.ico);
            // A record is a duplicate if its name key or its IČO key matches an existing client or
            // an earlier record of this text. For example, two records with the same IČO and
            // different names keep only the first. A duplicate is counted and skipped, not treated
            // as an error.
            if (m_nameKeys.contains(name) || (ico && m_icoKeys.contains(*ico))) {
                ++m_result.duplicates;
                continue;
            }
            // The keys are added before the batch is written, so later records in the same batch
            // are checked against them.
            m_nameKeys.insert(std::move(name));
            if (ico)
                m_icoKeys.insert(std::move(*ico));
            m_pending.append(std::move(klient));
            // This list runs parallel to m_pending, so the index of a failed record gives back its
            // line in the text.
            m_pendingLines.append(record->line);
        }
        // Writing after every batch keeps m_pending at no more than kRecordsPerTurn records.
        if (!storePending())
            return false;
    } while (std::chrono::steady_clock::now() < deadline);
    // True even when the text ended right after this batch; the next call then finds no record and
    // commits.
    return true;
}

void KlientiImport::finish()
{
    // Each call gets a one-hour slice, and the loop ends when proceed reports that nothing remains
    // or the import has failed.
    while (proceed(kWholeImport)) {
    }
}

void KlientiImport::cancel()
{
    if (!m_running)
        return;
    m_repository.rollbackImportTransaction();
    m_running = false;
    // The counts are zero because the rollback removed every client stored so far.
    m_result = {ExportImport::ImportOutcome::cancelled, 0, 0, QString()};
}

bool KlientiImport::storePending()
{
    if (m_pending.isEmpty())
        return true;
    QString error;
    // The returned count is the number of leading records stored. If it is short, the record at
    // that index failed: a batch of 3 with stored = 1 reports the line in m_pendingLines[1].
    const qsizetype stored = m_repository.insertKlienti(m_pending, &error);
    if (stored < m_pending.size()) {
        fail(QStringLiteral("Klienta ze záznamu na řádku %1 se nepodařilo uložit do databáze (%2). Import se "
                            "proto celý vrátil, žádný klient z něj nebyl uložen.")
                 .arg(m_pendingLines.at(stored))
                 .arg(error));
        return false;
    }
    // This count only becomes final at the commit; fail resets it to zero.
    m_result.imported += int(stored);
    m_pending.clear();
    m_pendingLines.clear();
    return true;
}

void KlientiImport::fail(const QString& message)
{
    m_repository.rollbackImportTransaction();
    m_running = false;
    m_pending.clear();
    m_pendingLines.clear();
    m_result = {ExportImport::ImportOutcome::failed, 0, 0, message};
}

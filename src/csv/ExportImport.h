#pragma once
// The CSV form of a company's clients and issued invoices, and the import of clients from CSV text.
// Builds and reads text only, plus the two file steps around it: an atomic write of an export and a
// guarded read of a file chosen for import. The screens choose the paths.

#include "DatabaseRepository.h"

#include "Faktura.h"
#include "Klient.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ExportImport
{
public:
    // Files larger than this are refused by readCSVFile: a list of clients is far smaller, and the
    // whole text is held in memory.
    static constexpr qint64 kMaxImportFileSize = 10 * 1024 * 1024;

    // A field of the imported columns longer than this refuses the import: no name, address or other
    // detail of a client comes near it, and a text that has one is no list of clients (a file of another
    // kind, a quote that swallowed the lines after it). Longer columns the import does not read are
    // allowed (a note in another program's export).
    static constexpr qsizetype kMaxImportedFieldLength = 1000;
    // The columns the import reads, by position: name, IČO, DIČ, address, city, postcode, e-mail, phone.
    static constexpr qsizetype kImportedColumns = 8;

    // How an import ended. It is whole or nothing: only `imported` stored anything.
    enum class ImportOutcome
    {
        imported,  // every record after the header stored, or left out as a duplicate
        refused,   // the text cannot be read as clients: nothing was stored
        failed,    // the database did not store a record: nothing of the import was kept
        cancelled, // the user stopped it: nothing of the import was kept
    };

    // What an import did with the records after the header.
    struct ImportResult
    {
        ImportOutcome outcome = ImportOutcome::imported;
        int imported = 0;   // stored as new clients
        int duplicates = 0; // left out because the company, or an earlier record, has that name or IČO
        // Why nothing was stored (refused or failed), a Czech sentence for the user.
        QString message;
    };

    // A text checked before an import: the number of records after its header, or, when it cannot be
    // read as clients, the reason as a Czech sentence (then nothing of it may be stored).
    struct ImportCheck
    {
        qsizetype records = 0;
        QString refusal;
        // The text begins with a line "sep=," (a spreadsheet naming its separator), before the header.
        bool separatorLine = false;
    };

    // The beginning of a long text for the import sheet, which shows a whole text only when it is short:
    // laying out megabytes in an editor takes minutes.
    struct Preview
    {
        QString text;
        // False when text is the whole text, unchanged.
        bool cut = false;
        // Some line shown was cut to the maximum length.
        bool linesShortened = false;
        // Lines of the whole text and how many of them the preview shows.
        qsizetype lines = 0;
        qsizetype shownLines = 0;
    };

    // A file read for import: the text, or a Czech sentence saying why there is none.
    struct FileText
    {
        std::optional<QString> text;
        QString errorMessage;
    };

    ExportImport() = default;

    // The company's clients in the store's order (by name); a header alone when there are none.
    QString exportKlientiToCSV(qint64 firmaId);
    // The company's issued invoices, newest first; a header alone when there are none. An invoice whose
    // stored amount or date cannot be read is left out; `unreadable`, when given, receives how many were.
    QString exportFakturyToCSV(qint64 firmaId, int* unreadable = nullptr);
    // Stores every client read from the text after its header record into the company, all in one
    // transaction, and returns how many were stored (0 when the text is refused or a write fails: then
    // none is stored). A record whose name or IČO the company or an earlier record has already is left
    // out.
    int importKlientiFromCSV(const QString& text, qint64 firmaId);
    // The same import, telling also how it ended and how many records were duplicates. It runs at once;
    // KlientiImport runs the same import in slices.
    ImportResult importKlientiFromCSVWithDetails(const QString& text, qint64 firmaId);

    // The text forms, without the database. Text fields are written through textCell.
    static QString klientiToCSV(const QList<Klient>& klienti);
    static QString fakturyToCSV(const QList<Faktura>& faktury);
    // The clients of every record after the first (the header) and after a first line "sep=,", for the
    // given company; each field as textFromCell gives it back, the e-mail address without blanks at its
    // ends.
    static QList<Klient> klientiFromCSV(const QString& text, qint64 firmaId);
    // The client of one record (its fields as parseCSV gives them), for the given company.
    static Klient klientFromRecord(const QStringList& fields, qint64 firmaId);
    // Whether the text can be imported as clients, checked in one pass without storing anything. A
    // first line "sep=," is no record. It is refused when it is separated by semicolons or tabs (a first
    // line "sep=;" or "sep=" and a tab, or a header with more of them than commas outside quotes), when
    // a quote is left open (the line where it opens is named), and when a field of the imported columns
    // is longer than kMaxImportedFieldLength (its line is named).
    static ImportCheck checkImport(const QString& text);
    // Whether the text begins with a line "sep=," (after a byte-order mark), which a spreadsheet writes
    // to name its separator and which is no record.
    static bool beginsWithSeparatorLine(const QString& text);
    // The text whole when it has at most maxLines lines of at most maxLineLength characters; otherwise
    // its first maxLines lines (CR LF, LF or CR each end one), each longer one cut to maxLineLength
    // characters followed by "…", joined by LF.
    static Preview importPreview(const QString& text, qsizetype maxLines, qsizetype maxLineLength);

    // One field as written: quoted, with inner quotes doubled, when it holds a comma, a double quote or
    // a line break; otherwise unchanged.
    static QString escapeCSV(const QString& field);
    // A text cell as written: a spreadsheet runs a cell beginning with "=", "+", "-", "@", a tab or a
    // carriage return as a formula, so such text (also after apostrophes it already begins with) gets
    // a leading apostrophe, which a spreadsheet shows as text. Other text is unchanged.
    static QString textCell(const QString& text);
    // The reverse of textCell for a cell read back: the one apostrophe textCell added is taken away.
    static QString textFromCell(const QString& cell);
    // The records of a CSV text (RFC 4180), as CsvReader reads them: quoted fields may hold commas, line
    // breaks and doubled quotes; CR LF, LF and CR end a record; records without any text are skipped. A
    // quote left open takes the rest of the text into its field (checkImport refuses such a text).
    static QList<QStringList> parseCSV(const QString& text);
    // An amount as the screens round it, written as a plain number a spreadsheet and a program read back:
    // at most two decimals, rounded half away from zero from the decimal the double stands for, a point
    // and at least one decimal ("500.0", "0.1", "62.94" for 62.937, "517.35" for 517.3500000000004).
    static QString amountText(double amount);

    // Writes the text as UTF-8 through a temporary file renamed over the target, so a failed write
    // leaves an existing file whole. On failure returns false and gives the system's reason.
    static bool saveCSVFile(const QString& path, const QString& text, QString* errorDescription = nullptr);
    // Reads a file chosen for import: refused (with a message) when it is larger than
    // kMaxImportFileSize, cannot be read, or is not valid UTF-8. A leading byte-order mark is dropped.
    static FileText readCSVFile(const QString& path);

private:
    DatabaseRepository m_repository;
};

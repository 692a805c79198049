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
    // whole text is held in memory and shown in an editor.
    static constexpr qint64 kMaxImportFileSize = 10 * 1024 * 1024;

    // What an import did with the records after the header.
    struct ImportResult
    {
        int imported = 0;   // stored as new clients
        int duplicates = 0; // refused because the company already has that name or IČO
        int failed = 0;     // the database did not store them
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
    // Stores every client read from the text after its header record into the company and returns
    // how many were stored.
    int importKlientiFromCSV(const QString& text, qint64 firmaId);
    // The same import, telling also how many records were duplicates or failed to store.
    ImportResult importKlientiFromCSVWithDetails(const QString& text, qint64 firmaId);

    // The text forms, without the database. Text fields are written through textCell.
    static QString klientiToCSV(const QList<Klient>& klienti);
    static QString fakturyToCSV(const QList<Faktura>& faktury);
    // The clients of every record after the first (the header), for the given company; each field as
    // textFromCell gives it back.
    static QList<Klient> klientiFromCSV(const QString& text, qint64 firmaId);

    // One field as written: quoted, with inner quotes doubled, when it holds a comma, a double quote or
    // a line break; otherwise unchanged.
    static QString escapeCSV(const QString& field);
    // A text cell as written: a spreadsheet runs a cell beginning with "=", "+", "-", "@", a tab or a
    // carriage return as a formula, so such text (also after apostrophes it already begins with) gets
    // a leading apostrophe, which a spreadsheet shows as text. Other text is unchanged.
    static QString textCell(const QString& text);
    // The reverse of textCell for a cell read back: the one apostrophe textCell added is taken away.
    static QString textFromCell(const QString& cell);
    // The records of a CSV text (RFC 4180): quoted fields may hold commas, line breaks and doubled
    // quotes; CR LF and LF both end a record; records without any text are skipped.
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

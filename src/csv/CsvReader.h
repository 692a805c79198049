#pragma once
// Reads a CSV text (RFC 4180) one record at a time, so that a long text can be read in slices without a
// second copy of it in memory, and tells on which line each record begins. Quoted fields may hold
// commas, line breaks and doubled quotes; only a quote that opens a field starts quoting (one inside
// plain text is kept as it is); CR LF, LF and a lone CR each end a line and, outside quotes, a record;
// records without any text are skipped.

#include <QString>
#include <QStringList>

#include <optional>

class CsvReader
{
public:
    struct Record
    {
        QStringList fields;
        // The line (from 1) on which the record's first field begins.
        qsizetype line = 0;
        // Separators outside quotes: the commas that split the record, and the semicolons and tabs that a
        // spreadsheet writes between fields when set so, which this reader keeps inside fields.
        qsizetype commas = 0;
        qsizetype semicolons = 0;
        qsizetype tabs = 0;
    };

    // What one pass over a whole text finds, without keeping any field.
    struct Survey
    {
        // Records with some text, the header included.
        qsizetype records = 0;
        // The line of the quote that opened the field still open at the end of the text: that field
        // swallowed every line after it.
        std::optional<qsizetype> unclosedQuoteLine;
        // The longest field among the measured columns, in characters, and the line on which it begins
        // (0 when there is none).
        qsizetype longestField = 0;
        qsizetype longestFieldLine = 0;
    };

    explicit CsvReader(const QString& text);

    // The next record with some text; none at the end of the text.
    std::optional<Record> next();
    // After the end: the line of a quote that was never closed (its field ends with the text).
    std::optional<qsizetype> unclosedQuoteLine() const { return m_unclosedQuoteLine; }

    // measuredColumns: the columns (from the first) whose fields count for the longest field.
    static Survey survey(const QString& text, qsizetype measuredColumns);

private:
    // Reads up to the end of the next record with some text into record (fields only when keepFields)
    // and says whether there was one.
    bool readRecord(Record& record, bool keepFields);
    void countLineBreak(QChar c);

    QString m_text;
    qsizetype m_measuredColumns = 0;
    qsizetype m_position = 0;
    qsizetype m_line = 1;
    std::optional<qsizetype> m_unclosedQuoteLine;
    qsizetype m_longestField = 0;
    qsizetype m_longestFieldLine = 0;
};

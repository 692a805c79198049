#include "CsvReader.h"

namespace {
constexpr QChar kQuote = u'"';
constexpr QChar kComma = u',';
constexpr QChar kSemicolon = u';';
constexpr QChar kTab = u'\t';
constexpr QChar kCarriageReturn = u'\r';
constexpr QChar kLineFeed = u'\n';
} // namespace

CsvReader::CsvReader(const QString& text) : m_text(text) {}

std::optional<CsvReader::Record> CsvReader::next()
{
    Record record;
    if (!readRecord(record, true))
        return std::nullopt;
    return record;
}

CsvReader::Survey CsvReader::survey(const QString& text, qsizetype measuredColumns)
{
    CsvReader reader(text);
    reader.m_measuredColumns = measuredColumns;
    Survey result;
    Record record;
    while (reader.readRecord(record, false))
        ++result.records;
    result.unclosedQuoteLine = reader.m_unclosedQuoteLine;
    result.longestField = reader.m_longestField;
    result.longestFieldLine = reader.m_longestFieldLine;
    return result;
}

// Inside quotes a line break belongs to the field, but it still starts a new line of the text.
void CsvReader::countLineBreak(QChar c)
{
    if (c == kLineFeed)
        ++m_line;
    else if (c == kCarriageReturn && (m_position >= m_text.size() || m_text.at(m_position) != kLineFeed))
        ++m_line;
}

bool CsvReader::readRecord(Record& record, bool keepFields)
{
    const qsizetype length = m_text.size();
    // Each turn reads one record; one without any text (an empty line, a line of bare commas) is
    // skipped and the next one read.
    while (m_position < length) {
        record.fields.clear();
        record.line = m_line;
        record.commas = 0;
        record.semicolons = 0;
        record.tabs = 0;
        QString field;
        qsizetype fieldIndex = 0;
        qsizetype fieldLength = 0;
        qsizetype fieldLine = m_line;
        bool hasText = false;
        bool inQuotes = false;
        qsizetype quoteLine = 0;

        const auto append = [&](QChar c) {
            ++fieldLength;
            if (keepFields)
                field += c;
        };
        const auto endField = [&] {
            if (fieldIndex < m_measuredColumns && fieldLength > m_longestField) {
                m_longestField = fieldLength;
                m_longestFieldLine = fieldLine;
            }
            hasText = hasText || fieldLength > 0;
            if (keepFields)
                record.fields.append(field);
            field.clear();
            fieldLength = 0;
            ++fieldIndex;
            fieldLine = m_line;
        };

        bool recordEnded = false;
        while (m_position < length && !recordEnded) {
            const QChar c = m_text.at(m_position++);
            if (inQuotes) {
                if (c == kQuote) {
                    if (m_position < length && m_text.at(m_position) == kQuote) {
                        append(kQuote);
                        ++m_position;
                    } else {
                        inQuotes = false;
                    }
                } else {
                    countLineBreak(c);
                    append(c);
                }
                continue;
            }
            if (c == kQuote && fieldLength == 0) {
                // Only a quote that opens a field starts quoting; one inside plain text is kept as it is.
                inQuotes = true;
                quoteLine = m_line;
            } else if (c == kComma) {
                ++record.commas;
                endField();
            } else if (c == kCarriageReturn || c == kLineFeed) {
                if (c == kCarriageReturn && m_position < length && m_text.at(m_position) == kLineFeed)
                    ++m_position;
                ++m_line;
                recordEnded = true;
            } else {
                if (c == kSemicolon)
                    ++record.semicolons;
                else if (c == kTab)
                    ++record.tabs;
                append(c);
            }
        }
        // Only the end of the text can leave a quote open: the field took everything after it.
        if (inQuotes)
            m_unclosedQuoteLine = quoteLine;
        endField();
        if (hasText)
            return true;
    }
    return false;
}

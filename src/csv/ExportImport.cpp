#include "ExportImport.h"

#include "AtomicTextFile.h"
#include "CsvReader.h"
#include "KlientiImport.h"

#include "StavFaktury.h"
#include "TypFaktury.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {
const QString kKlientiHeader = QStringLiteral("Název,IČO,DIČ,Adresa,Město,PSČ,Email,Telefon");
const QString kFakturyHeader =
    QStringLiteral("Číslo faktury,Typ,Datum vystavení,Datum splatnosti,Částka,DPH,Bez DPH,Stav");
const QString kDatePattern = QStringLiteral("yyyy-MM-dd");
// Amounts are written to whole hellers, as the screens show them.
constexpr int kAmountDecimals = 2;

QString optionalText(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

QString csvRecord(const QStringList& fields)
{
    QStringList escaped;
    escaped.reserve(fields.size());
    for (const QString& field : fields)
        escaped.append(ExportImport::escapeCSV(field));
    return escaped.join(QLatin1Char(',')) + QLatin1Char('\n');
}

QStringList textCells(const QStringList& texts)
{
    QStringList cells;
    cells.reserve(texts.size());
    for (const QString& text : texts)
        cells.append(ExportImport::textCell(text));
    return cells;
}

bool startsAFormula(QChar c)
{
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@') ||
           c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

// True when the text, after any apostrophes it already begins with, starts as a formula would. Text
// that already begins with apostrophes followed by such a character gets one more too, so that the
// reader can always take exactly one away again.
bool needsFormulaGuard(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char('\''))
        ++i;
    return i < text.size() && startsAFormula(text.at(i));
}

// A missing or empty field is an absent value: the export writes absent values as empty fields.
std::optional<QString> optionalField(const QStringList& fields, qsizetype index)
{
    if (index >= fields.size() || fields.at(index).isEmpty())
        return std::nullopt;
    return ExportImport::textFromCell(fields.at(index));
}

// How the fields of a text are separated, as its beginning tells.
enum class Separator
{
    comma,
    semicolon,
    tab,
};

struct Layout
{
    Separator separator = Separator::comma;
    // The text begins with a line "sep=," that is no record.
    bool separatorLine = false;
};

// The first line of the text, without a byte-order mark a pasted text may still begin with.
QStringView firstLine(const QString& text)
{
    QStringView line(text);
    if (line.startsWith(QChar(QChar::ByteOrderMark)))
        line = line.mid(1);
    qsizetype end = 0;
    while (end < line.size() && line.at(end) != QLatin1Char('\n') && line.at(end) != QLatin1Char('\r'))
        ++end;
    return line.left(end);
}

// A spreadsheet may name its separator on a first line of its own ("sep=;"). Otherwise the header
// tells: it holds the column names, so the separator between them outnumbers any a name contains. A
// spreadsheet set to Czech separates by semicolons, and a single comma in a field ("Stavby Novák,
// s.r.o.") must not make such a file pass for one separated by commas.
Layout layoutOf(const QString& text)
{
    const QStringView line = firstLine(text);
    if (line == u"sep=,")
        return {Separator::comma, true};
    if (line == u"sep=;")
        return {Separator::semicolon, false};
    if (line == u"sep=\t")
        return {Separator::tab, false};
    CsvReader reader(text);
    const std::optional<CsvReader::Record> header = reader.next();
    if (!header)
        return {};
    if (header->semicolons > header->commas && header->semicolons >= header->tabs)
        return {Separator::semicolon, false};
    if (header->tabs > header->commas)
        return {Separator::tab, false};
    return {};
}
} // namespace

QString ExportImport::exportKlientiToCSV(qint64 firmaId)
{
    return klientiToCSV(m_repository.getKlienti(firmaId));
}

QString ExportImport::exportFakturyToCSV(qint64 firmaId, int* unreadable)
{
    return fakturyToCSV(m_repository.getFaktury(firmaId, std::nullopt, unreadable));
}

int ExportImport::importKlientiFromCSV(const QString& text, qint64 firmaId)
{
    return importKlientiFromCSVWithDetails(text, firmaId).imported;
}

ExportImport::ImportResult ExportImport::importKlientiFromCSVWithDetails(const QString& text, qint64 firmaId)
{
    KlientiImport import(text, firmaId);
    import.start();
    import.finish();
    return import.result();
}

QString ExportImport::klientiToCSV(const QList<Klient>& klienti)
{
    QString csv = kKlientiHeader + QLatin1Char('\n');
    for (const Klient& k : klienti) {
        csv += csvRecord(textCells({k.nazev, optionalText(k.ico), optionalText(k.dic), optionalText(k.adresa),
                                    optionalText(k.mesto), optionalText(k.psc), optionalText(k.email),
                                    optionalText(k.telefon)}));
    }
    return csv;
}

QString ExportImport::fakturyToCSV(const QList<Faktura>& faktury)
{
    QString csv = kFakturyHeader + QLatin1Char('\n');
    for (const Faktura& f : faktury) {
        // Amounts stay plain numbers (a negative one is a number, not a formula); the rest is text.
        csv += csvRecord({textCell(f.cisloFaktury), textCell(TypFakturyInfo::rawValue(f.typ)),
                          textCell(f.datumVystaveni.toString(kDatePattern)),
                          textCell(f.datumSplatnosti.toString(kDatePattern)), amountText(f.celkovaCastka),
                          amountText(f.dphCastka), amountText(f.bezDphCastka),
                          textCell(StavFakturyInfo::rawValue(f.stav))});
    }
    return csv;
}

QList<Klient> ExportImport::klientiFromCSV(const QString& text, qint64 firmaId)
{
    const QList<QStringList> records = parseCSV(text);
    QList<Klient> klienti;
    // The first record is the header whatever it holds; columns are taken by position.
    for (qsizetype i = beginsWithSeparatorLine(text) ? 2 : 1; i < records.size(); ++i)
        klienti.append(klientFromRecord(records.at(i), firmaId));
    return klienti;
}

Klient ExportImport::klientFromRecord(const QStringList& fields, qint64 firmaId)
{
    return Klient{
        .firmaId = firmaId,
        .nazev = textFromCell(fields.value(0)),
        .ico = optionalField(fields, 1),
        .dic = optionalField(fields, 2),
        .adresa = optionalField(fields, 3),
        .mesto = optionalField(fields, 4),
        .psc = optionalField(fields, 5),
        .email = Klient::emailFromText(textFromCell(fields.value(6))),
        .telefon = optionalField(fields, 7),
    };
}

bool ExportImport::beginsWithSeparatorLine(const QString& text)
{
    return firstLine(text) == u"sep=,";
}

ExportImport::ImportCheck ExportImport::checkImport(const QString& text)
{
    const QString nothingImported = QStringLiteral(" Nic nebylo importováno.");
    const Layout layout = layoutOf(text);
    if (layout.separator != Separator::comma) {
        const QString separatedBy = layout.separator == Separator::semicolon ? QStringLiteral("středníky")
                                                                             : QStringLiteral("tabulátory");
        return {0, QStringLiteral(
                       "Text je oddělený %1, import ale čte sloupce oddělené čárkami. Uložte soubor jako "
                       "CSV oddělené čárkami a zkuste to znovu.")
                           .arg(separatedBy) +
                       nothingImported};
    }
    const CsvReader::Survey survey = CsvReader::survey(text, kImportedColumns);
    if (survey.unclosedQuoteLine) {
        return {0, QStringLiteral("Uvozovka otevřená na řádku %1 není uzavřena, takže by celý zbytek textu "
                                  "byl jediným polem. Doplňte chybějící uvozovku a zkuste to znovu.")
                           .arg(*survey.unclosedQuoteLine) +
                       nothingImported};
    }
    if (survey.longestField > kMaxImportedFieldLength) {
        return {0, QStringLiteral("Pole na řádku %1 je delší než %2 znaků, takový údaj klienta nemůže být. "
                                  "Zkontrolujte, že text je seznam klientů ve formátu CSV.")
                           .arg(survey.longestFieldLine)
                           .arg(kMaxImportedFieldLength) +
                       nothingImported};
    }
    const qsizetype beforeClients = layout.separatorLine ? 2 : 1;
    return {qMax<qsizetype>(0, survey.records - beforeClients), QString(), layout.separatorLine};
}

ExportImport::Preview ExportImport::importPreview(const QString& text, qsizetype maxLines,
                                                  qsizetype maxLineLength)
{
    Preview preview;
    QStringList shown;
    bool cut = false;
    const qsizetype length = text.size();
    qsizetype start = 0;
    while (start < length) {
        qsizetype end = start;
        while (end < length && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('\r'))
            ++end;
        ++preview.lines;
        if (shown.size() < maxLines) {
            const qsizetype lineLength = end - start;
            if (lineLength > maxLineLength) {
                shown.append(text.mid(start, maxLineLength) + QStringLiteral("…"));
                preview.linesShortened = true;
                cut = true;
            } else {
                shown.append(text.mid(start, lineLength));
            }
        } else {
            cut = true;
        }
        start = end;
        if (start < length && text.at(start) == QLatin1Char('\r') && start + 1 < length &&
            text.at(start + 1) == QLatin1Char('\n'))
            ++start;
        if (start < length)
            ++start;
    }
    preview.shownLines = shown.size();
    preview.cut = cut;
    preview.text = cut ? shown.join(QLatin1Char('\n')) : text;
    return preview;
}

QString ExportImport::escapeCSV(const QString& field)
{
    // A carriage return is quoted too: unquoted, a reader would take it for the end of the record.
    const bool needsQuotes = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                             field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return field;
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString ExportImport::textCell(const QString& text)
{
    return needsFormulaGuard(text) ? QLatin1Char('\'') + text : text;
}

QString ExportImport::textFromCell(const QString& cell)
{
    if (cell.startsWith(QLatin1Char('\'')) && needsFormulaGuard(cell.mid(1)))
        return cell.mid(1);
    return cell;
}

QList<QStringList> ExportImport::parseCSV(const QString& text)
{
    QList<QStringList> records;
    CsvReader reader(text);
    while (std::optional<CsvReader::Record> record = reader.next())
        records.append(std::move(record->fields));
    return records;
}

QString ExportImport::amountText(double amount)
{
    // Nothing that is not a number can be read back as an amount, so it is left out.
    if (!std::isfinite(amount))
        return QString();
    // The shortest text that reads back as the same double is the decimal the amount stands for; it is
    // rounded as a decimal, so 0.285 (held as 0.28499… in binary) gives 0.29 as on the screens, and the
    // noise of sums (517.3500000000004) goes.
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(amount),
                                            std::chars_format::fixed);
    if (error != std::errc())
        return QString::number(amount, 'f', kAmountDecimals);
    const QByteArray text(buffer.data(), end - buffer.data());
    const qsizetype point = text.indexOf('.');
    QByteArray digits = point < 0 ? text : text.left(point);
    QByteArray fraction = point < 0 ? QByteArray() : text.mid(point + 1);
    if (fraction.size() > kAmountDecimals) {
        const bool up = fraction.at(kAmountDecimals) >= '5';
        fraction.truncate(kAmountDecimals);
        if (up) {
            // Half away from zero: the magnitude's last kept digit goes up, carrying through nines.
            QByteArray all = digits + fraction;
            qsizetype i = all.size() - 1;
            for (; i >= 0 && all.at(i) == '9'; --i)
                all[i] = '0';
            if (i < 0)
                all.prepend('1');
            else
                ++all[i];
            digits = all.left(all.size() - kAmountDecimals);
            fraction = all.right(kAmountDecimals);
        }
    }
    while (fraction.size() > 1 && fraction.endsWith('0'))
        fraction.chop(1);
    if (fraction.isEmpty())
        fraction = QByteArrayLiteral("0");
    const auto allZeros = [](const QByteArray& part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c == '0'; });
    };
    // What rounds to nothing is written without a minus sign.
    const bool negative = amount < 0 && !(allZeros(digits) && allZeros(fraction));
    return QString::fromLatin1((negative ? QByteArrayLiteral("-") : QByteArray()) + digits + '.' + fraction);
}

bool ExportImport::saveCSVFile(const QString& path, const QString& text, QString* errorDescription)
{
    return AtomicTextFile::write(path, text, errorDescription);
}

ExportImport::FileText ExportImport::readCSVFile(const QString& path)
{
    const FileText tooLarge{std::nullopt, QStringLiteral("Soubor je větší než %1 MB a nelze ho importovat.")
                                              .arg(kMaxImportFileSize / (1024 * 1024))};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("Soubor se nepodařilo otevřít: %1").arg(file.errorString())};
    if (file.size() > kMaxImportFileSize)
        return tooLarge;
    // Read one byte past the limit so that a file that grows while it is read is refused too.
    const QByteArray bytes = file.read(kMaxImportFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, QStringLiteral("Soubor se nepodařilo přečíst: %1").arg(file.errorString())};
    if (bytes.size() > kMaxImportFileSize)
        return tooLarge;
    // A zero byte is valid UTF-8 but no text: a spreadsheet saved as UTF-16, or a file that is no CSV.
    if (bytes.contains('\0')) {
        return {std::nullopt, QStringLiteral("Soubor obsahuje nulové znaky (NUL), takže to není textový "
                                             "soubor CSV. Uložte ho jako CSV v kódování UTF-8 a zkuste to "
                                             "znovu.")};
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return {std::nullopt, QStringLiteral("Soubor není v kódování UTF-8. Uložte ho jako CSV v kódování "
                                             "UTF-8 a zkuste to znovu.")};
    }
    return {text, QString()};
}

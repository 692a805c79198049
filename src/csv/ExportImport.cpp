#include "ExportImport.h"

#include "AtomicTextFile.h"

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

bool isEmptyRecord(const QStringList& fields)
{
    for (const QString& field : fields) {
        if (!field.isEmpty())
            return false;
    }
    return true;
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
    ImportResult result;
    for (const Klient& klient : klientiFromCSV(text, firmaId)) {
        const qint64 id = m_repository.addKlient(klient);
        if (id > 0)
            ++result.imported;
        else if (id == -1)
            ++result.duplicates;
        else
            ++result.failed;
    }
    return result;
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
    for (qsizetype i = 1; i < records.size(); ++i) {
        const QStringList& fields = records.at(i);
        klienti.append(Klient{
            .firmaId = firmaId,
            .nazev = textFromCell(fields.value(0)),
            .ico = optionalField(fields, 1),
            .dic = optionalField(fields, 2),
            .adresa = optionalField(fields, 3),
            .mesto = optionalField(fields, 4),
            .psc = optionalField(fields, 5),
            .email = optionalField(fields, 6),
            .telefon = optionalField(fields, 7),
        });
    }
    return klienti;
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
    QStringList fields;
    QString field;
    bool inQuotes = false;
    bool recordHasContent = false;

    const auto endField = [&] {
        fields.append(field);
        field.clear();
    };
    const auto endRecord = [&] {
        endField();
        if (!isEmptyRecord(fields))
            records.append(fields);
        fields.clear();
        recordHasContent = false;
    };

    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < length && text.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.isEmpty()) {
            // Only a quote that opens a field starts quoting; one inside plain text is kept as it is.
            inQuotes = true;
            recordHasContent = true;
        } else if (c == QLatin1Char(',')) {
            endField();
            recordHasContent = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < length && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRecord();
        } else {
            field += c;
            recordHasContent = true;
        }
    }
    if (recordHasContent || !field.isEmpty())
        endRecord();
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

// The CSV reader: any text parses without harm, the import's check of a text counts the records the
// reader gives, and clients exported to CSV and imported again come back the same (every field the CSV
// carries, in the same order; the e-mail address without blanks at its ends) and are never refused by
// the check.

#include "FuzzCheck.h"

#include "CsvReader.h"
#include "ExportImport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QList>
#include <QStringList>

using redadoro::fuzz::check;

namespace {
QString text(FuzzedDataProvider& data)
{
    return QString::fromUtf8(data.ConsumeRandomLengthString(80));
}

std::optional<QString> optionalText(FuzzedDataProvider& data)
{
    const QString value = text(data);
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

QString describe(const Klient& k)
{
    return QStringList{k.nazev,
                       k.ico.value_or(QStringLiteral("∅")),
                       k.dic.value_or(QStringLiteral("∅")),
                       k.adresa.value_or(QStringLiteral("∅")),
                       k.mesto.value_or(QStringLiteral("∅")),
                       k.psc.value_or(QStringLiteral("∅")),
                       k.email.value_or(QStringLiteral("∅")),
                       k.telefon.value_or(QStringLiteral("∅"))}
        .join(QStringLiteral(" | "));
}

bool sameCsvFields(const Klient& a, const Klient& b)
{
    return a.nazev == b.nazev && a.ico == b.ico && a.dic == b.dic && a.adresa == b.adresa &&
           a.mesto == b.mesto && a.psc == b.psc &&
           Klient::emailFromText(a.email.value_or(QString())) == b.email && a.telefon == b.telefon &&
           a.firmaId == b.firmaId;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // The raw input as a file's text: any records, any quoting, no crash.
    const QString raw = QString::fromUtf8(reinterpret_cast<const char*>(bytes), qsizetype(size));
    const QList<QStringList> records = ExportImport::parseCSV(raw);
    for (const QStringList& record : records) {
        bool hasText = false;
        for (const QString& field : record)
            hasText = hasText || !field.isEmpty();
        check(hasText, "parseCSV returned a record without any text");
    }
    // The header, and a line "sep=," before it, are no clients.
    const qsizetype beforeClients = ExportImport::beginsWithSeparatorLine(raw) ? 2 : 1;
    check(ExportImport::klientiFromCSV(raw, 7).size() == qMax<qsizetype>(0, records.size() - beforeClients),
          "klientiFromCSV did not give one client per record after the header");
    check(CsvReader::survey(raw, ExportImport::kImportedColumns).records == records.size(),
          "the survey counted other records than the reader gave");
    const ExportImport::ImportCheck rawCheck = ExportImport::checkImport(raw);
    check(!rawCheck.refusal.isEmpty() ||
              rawCheck.records == qMax<qsizetype>(0, records.size() - beforeClients),
          "the import's check counted other records than the reader gave");

    // Clients built from the input: export, import, compare.
    FuzzedDataProvider data(bytes, size);
    QList<Klient> klienti;
    const int count = data.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < count; ++i) {
        Klient k;
        k.firmaId = 7;
        k.nazev = text(data);
        // Every client has a name: the editor and the import refuse one without.
        if (k.nazev.isEmpty())
            k.nazev = QStringLiteral("Klient");
        k.ico = optionalText(data);
        k.dic = optionalText(data);
        k.adresa = optionalText(data);
        k.mesto = optionalText(data);
        k.psc = optionalText(data);
        k.email = optionalText(data);
        k.telefon = optionalText(data);
        klienti.append(k);
    }
    const QString csv = ExportImport::klientiToCSV(klienti);
    const ExportImport::ImportCheck exportCheck = ExportImport::checkImport(csv);
    check(exportCheck.refusal.isEmpty() && exportCheck.records == klienti.size(),
          "the import's check refused an export", exportCheck.refusal + QStringLiteral("\n") + csv);
    const QList<Klient> back = ExportImport::klientiFromCSV(csv, 7);
    check(back.size() == klienti.size(), "export and import gave another number of clients",
          QStringLiteral("%1 exported, %2 imported\n%3").arg(klienti.size()).arg(back.size()).arg(csv));
    for (qsizetype i = 0; i < klienti.size(); ++i)
        check(sameCsvFields(klienti.at(i), back.at(i)), "a client came back changed",
              describe(klienti.at(i)) + QStringLiteral("\n") + describe(back.at(i)) + QStringLiteral("\n") +
                  csv);

    // Each field alone survives escaping: parsed as one record of one field.
    const QString field = text(data);
    if (!field.isEmpty()) {
        const QList<QStringList> one = ExportImport::parseCSV(ExportImport::escapeCSV(field));
        check(one.size() == 1 && one.first() == QStringList{field}, "an escaped field did not read back",
              field);
    }
    return 0;
}

/*
 * Holds the reports screen's period and computes both the on-screen report and the two VAT filings
 * from the repository. The setters change one part of the period and emit periodChanged only on a
 * real change. loadReporty reads every issued invoice of the company and sums those issued in the
 * selected months. It emits offeredYearsChanged when the earliest year with data moves, and then
 * reportChanged. An export runs prepareFiling, which checks the period, the company and its tax
 * office data, reads the records and builds the XML; exportFiling then asks for a path, writes the
 * file atomically and reports the outcome.
 */
#include "ReportyViewModel.h"

#include "AtomicTextFile.h"
#include "KontrolniHlaseniXml.h"
#include "Log.h"
#include "PriznaniDphXml.h"
#include "VatFilingCalculator.h"
#include "VatFilingReader.h"
#include "VatXmlText.h"

#include <algorithm>

#include <QPointer>

namespace {
// Used both to derive the default quarter from today and to turn a quarter into its months.
constexpr int kMonthsPerQuarter = 3;

// The texts in which the two filings differ.
struct FilingTexts
{
    // Shown in the warning when the company is not found.
    QString noCompanyMessage;
    // Starts the log line before reading, which goes on with the company id, the year and the
    // month.
    QString logPrefix;
    // Starts the log line after reading, which goes on with the issued invoice count.
    QString periodLogPrefix;
    // Starts the suggested file name, for example "dph_" + "2024" + "_" + "Q2" + ".xml".
    QString filePrefix;
    // The first paragraph of the success alert; the draft's notes follow it.
    QString successMessage;
};

// Any filing other than kontrolniHlaseni gets the VAT return's texts.
FilingTexts textsOf(ReportyViewModel::Filing filing)
{
    if (filing == ReportyViewModel::Filing::kontrolniHlaseni) {
        return {QStringLiteral("V databázi není uložena žádná firma, nelze vytvořit kontrolní hlášení."),
                QStringLiteral("📄 Export KH: firmaId="),
                QStringLiteral("📄 Export KH: vydané faktury v období="), QStringLiteral("kontrolni_hlaseni_"),
                QStringLiteral("Kontrolní hlášení bylo úspěšně uloženo jako XML.")};
    }
    return {QStringLiteral("V databázi není uložena žádná firma, nelze vytvořit přiznání k DPH."),
            QStringLiteral("📄 Export DPH: firmaId="),
            QStringLiteral("📄 Export DPH: vydané faktury v období="), QStringLiteral("dph_"),
            QStringLiteral("Přiznání k DPH bylo úspěšně uloženo jako XML.")};
}

ReportyViewModel::Alert warning(const QString& title, const QString& message)
{
    return {platform::AlertStyle::warning, title, message};
}

ReportyViewModel::Alert information(const QString& title, const QString& message)
{
    return {platform::AlertStyle::information, title, message};
}

// An absent value becomes the empty text, and surrounding spaces are dropped, so a value of only
// spaces counts as missing.
QString trimmedText(const std::optional<QString>& text)
{
    return text.value_or(QString()).trimmed();
}
} // namespace

// Delegates with today's date.
ReportyViewModel::ReportyViewModel(QObject* parent) : ReportyViewModel(QDate::currentDate(), parent) {}

// The quarter is (month − 1) / 3 + 1; for example, May gives 4 / 3 + 1 = 2. The month keeps its
// default of 0, the whole year.
ReportyViewModel::ReportyViewModel(const QDate& today, QObject* parent)
    : QObject(parent), m_selectedYear(today.year()),
      m_selectedQuarter(std::clamp((today.month() - 1) / kMonthsPerQuarter + 1, 1, 4)),
      m_currentYear(today.year())
{}

// Each setter emits only on a change, so setting the current value again emits nothing and the
// view does not refresh.
void ReportyViewModel::setSelectedYear(int year)
{
    if (m_selectedYear == year)
        return;
    m_selectedYear = year;
    emit periodChanged();
}

void ReportyViewModel::setSelectedMonth(int month)
{
    if (m_selectedMonth == month)
        return;
    m_selectedMonth = month;
    emit periodChanged();
}

void ReportyViewModel::setSelectedQuarter(int quarter)
{
    if (m_selectedQuarter == quarter)
        return;
    m_selectedQuarter = quarter;
    emit periodChanged();
}

void ReportyViewModel::setTaxFrequency(TaxPeriodFrequency frequency)
{
    if (m_taxFrequency == frequency)
        return;
    m_taxFrequency = frequency;
    emit periodChanged();
}

// For example, data from 2018 while the current year is 2031 gives 2018 through 2032. Before any
// load the earliest year is 0, so the list starts at 2020.
QList<int> ReportyViewModel::offeredYears() const
{
    int first = kFirstOfferedYear;
    if (m_earliestYearWithData > 0)
        first = std::min(first, m_earliestYearWithData);
    const int last = std::max(kLastOfferedYear, m_currentYear + 1);
    QList<int> years;
    for (int year = first; year <= last; ++year)
        years.append(year);
    return years;
}

// Built once on the first call, as a function-local static, and then shared by every caller.
const QStringList& ReportyViewModel::czechMonths()
{
    static const QStringList months{
        QStringLiteral("leden"),    QStringLiteral("únor"),     QStringLiteral("březen"),
        QStringLiteral("duben"),    QStringLiteral("květen"),   QStringLiteral("červen"),
        QStringLiteral("červenec"), QStringLiteral("srpen"),    QStringLiteral("září"),
        QStringLiteral("říjen"),    QStringLiteral("listopad"), QStringLiteral("prosinec")};
    return months;
}

QString ReportyViewModel::monthName(int month)
{
    return month >= 1 && month <= 12 ? czechMonths().at(month - 1) : QString();
}

// Quarter q covers months 3q − 2 to 3q, so Q3 gives 7 to 9. An out-of-range quarter falls back to
// the whole year, as does month 0 in the monthly mode.
std::pair<int, int> ReportyViewModel::monthRangeForCurrentSelection() const
{
    if (m_taxFrequency == TaxPeriodFrequency::quarterly) {
        if (m_selectedQuarter < 1 || m_selectedQuarter > 4)
            return {1, 12};
        const int first = (m_selectedQuarter - 1) * kMonthsPerQuarter + 1;
        return {first, first + kMonthsPerQuarter - 1};
    }
    if (m_selectedMonth == 0)
        return {1, 12};
    return {m_selectedMonth, m_selectedMonth};
}

QString ReportyViewModel::periodLabelForFilename() const
{
    // The quarter number goes in as stored; a month is zero-padded, so 3 gives "03".
    if (m_taxFrequency == TaxPeriodFrequency::quarterly)
        return QStringLiteral("Q") + QString::number(m_selectedQuarter);
    if (m_selectedMonth != 0)
        return QString::asprintf("%02d", m_selectedMonth);
    return QStringLiteral("celorocni");
}

std::optional<VatPeriod> ReportyViewModel::filingPeriod() const
{
    // Only the current mode's field is set; whatever VatPeriod::isValid rejects, such as month 0
    // if it rejects that, yields no period.
    VatPeriod period{.year = m_selectedYear};
    if (m_taxFrequency == TaxPeriodFrequency::quarterly)
        period.quarter = m_selectedQuarter;
    else
        period.month = m_selectedMonth;
    if (!period.isValid())
        return std::nullopt;
    return period;
}

// Each call re-reads all of the company's invoices and replaces the chart and the totals
// wholesale.
void ReportyViewModel::loadReporty(qint64 firmaId)
{
    const QList<Faktura> faktury = m_repository.getFaktury(firmaId);
    const auto [firstMonth, lastMonth] = monthRangeForCurrentSelection();

    // One sum per calendar month; months outside the range stay 0, so the chart still gets twelve
    // bars.
    QList<double> sums(12, 0.0);
    double celkem = 0.0;
    double bezDph = 0.0;
    double dph = 0.0;
    double neuhrazene = 0.0;
    double uhrazene = 0.0;
    qint64 pocet = 0;
    int earliestYear = 0;
    // Keeps the smallest valid year seen across issue dates, taxable supply dates and received
    // records; 0 means none yet.
    const auto noteYear = [&earliestYear](const QDate& date) {
        if (date.isValid() && (earliestYear == 0 || date.year() < earliestYear))
            earliestYear = date.year();
    };
    // The period of the report is the issue date's: it shows what was invoiced, not what was filed.
    for (const Faktura& faktura : faktury) {
        const QDate date = faktura.datumVystaveni;
        noteYear(date);
        // A supply of an earlier year than the invoice's issue is filed in that year.
        noteYear(faktura.datumZdanPlneni.value_or(QDate()));
        // An invalid issue date has year 0 and so falls outside any selected year.
        if (date.year() != m_selectedYear || date.month() < firstMonth || date.month() > lastMonth)
            continue;
        sums[date.month() - 1] += faktura.celkovaCastka;
        celkem += faktura.celkovaCastka;
        bezDph += faktura.bezDphCastka;
        dph += faktura.dphCastka;
        // Split as the dashboard splits all invoices: whatever is not paid counts as unpaid.
        (faktura.stav == StavFaktury::uhrazena ? uhrazene : neuhrazene) += faktura.celkovaCastka;
        ++pocet;
    }

    // A year with only received invoices or deductions must be offered too, so that it can be filed.
    if (const std::optional<int> received = m_repository.earliestReceivedYear(firmaId))
        noteYear(QDate(*received, 1, 1));

    // Rebuilt in full from January to December, each month under its Czech name.
    m_monthlyData.clear();
    for (int month = 1; month <= 12; ++month)
        m_monthlyData.append({monthName(month), sums.at(month - 1)});
    // pocet_faktur is stored as qint64 and the other five values as double.
    m_reportStats = QVariantMap{{QStringLiteral("celkem_trzby"), celkem},
                                {QStringLiteral("bez_dph"), bezDph},
                                {QStringLiteral("dph"), dph},
                                {QStringLiteral("pocet_faktur"), pocet},
                                {QStringLiteral("neuhrazene_celkem"), neuhrazene},
                                {QStringLiteral("uhrazene_celkem"), uhrazene}};
    // The year picker is rebuilt only when the earliest year moves; for example, a first invoice
    // dated 2019 moves it from 0 to 2019 and adds 2019 to the offered years.
    if (earliestYear != m_earliestYearWithData) {
        m_earliestYearWithData = earliestYear;
        emit offeredYearsChanged();
    }
    // Always emitted, even when no invoice matched, so the view shows the zeros.
    emit reportChanged();
}

// taxpayer is filled from the company before any check, so it is filled even when an alert is
// returned; the first failing check is the alert.
std::optional<ReportyViewModel::Alert> ReportyViewModel::checkTaxpayer(const Firma& firma,
                                                                       VatTaxpayer& taxpayer)
{
    taxpayer.dic = VatXmlText::normalizeDic(firma.dic);
    // Upper-cased, so a lower-case f or p also passes the F/P check below.
    taxpayer.typDs = trimmedText(firma.typDs).toUpper();
    taxpayer.cUfo = trimmedText(firma.cUfo);
    taxpayer.cPracufo = trimmedText(firma.cPracufo);
    taxpayer.cOkec = trimmedText(firma.cOkec);
    taxpayer.nazev = firma.nazev;
    taxpayer.adresa = firma.adresa.value_or(QString());
    taxpayer.mesto = firma.mesto.value_or(QString());
    taxpayer.psc = firma.psc.value_or(QString());
    taxpayer.email = firma.email.value_or(QString());
    taxpayer.telefon = firma.telefon.value_or(QString());

    if (taxpayer.cUfo.isEmpty() ||
        (taxpayer.typDs != QLatin1String("F") && taxpayer.typDs != QLatin1String("P"))) {
        return warning(QStringLiteral("Chybí údaje pro finanční úřad"),
                       QStringLiteral("Doplňte v nastavení firmy ve skupině „Údaje pro finanční úřad“ kód "
                                      "finančního úřadu a typ daňového subjektu (fyzická, nebo právnická "
                                      "osoba)."));
    }
    // The office code is always checked, while the workplace and CZ-NACE codes are checked only
    // when filled in.
    if (!VatXmlText::isDigits(taxpayer.cUfo, 3) ||
        (!taxpayer.cPracufo.isEmpty() && !VatXmlText::isDigits(taxpayer.cPracufo, 4)) ||
        (!taxpayer.cOkec.isEmpty() && !VatXmlText::isDigits(taxpayer.cOkec, 6))) {
        return warning(QStringLiteral("Neplatné údaje pro finanční úřad"),
                       QStringLiteral("Kód finančního úřadu má nejvýše 3 číslice, kód územního pracoviště "
                                      "nejvýše 4 číslice a kód hlavní činnosti CZ-NACE nejvýše 6 číslic. "
                                      "Opravte je v nastavení firmy."));
    }
    if (!VatXmlText::isCzechDic(taxpayer.dic)) {
        return warning(QStringLiteral("Chybí DIČ firmy"),
                       QStringLiteral("Doplňte v nastavení firmy DIČ: 8 až 10 číslic, s CZ na začátku, "
                                      "nebo bez něj."));
    }
    return std::nullopt;
}

// Each stop sets draft.stop and returns with no text, so callers must test stop before using text.
ReportyViewModel::FilingDraft ReportyViewModel::prepareFiling(Filing filing, qint64 firmaId)
{
    const FilingTexts texts = textsOf(filing);
    const bool kontrolniHlaseni = filing == Filing::kontrolniHlaseni;
    FilingDraft draft;

    // The period is checked first; without one, neither the company nor any records are read.
    const std::optional<VatPeriod> period = filingPeriod();
    if (!period) {
        draft.stop =
            information(QStringLiteral("Vyberte měsíc nebo čtvrtletí"),
                        QStringLiteral("Přiznání k DPH a kontrolní hlášení se podávají za měsíc nebo za "
                                       "čtvrtletí, ne za celý rok. Zvolte jeden měsíc, nebo režim "
                                       "Čtvrtletně a čtvrtletí."));
        return draft;
    }
    // The filer is the active company itself; never another company's identity.
    const std::optional<Firma> firma = m_repository.getFirma(firmaId);
    if (!firma) {
        draft.stop = warning(QStringLiteral("Nenalezena žádná firma"), texts.noCompanyMessage);
        return draft;
    }
    // The filing date is today's, taken at each call.
    VatFilingHeader header{.period = *period, .filingDate = QDate::currentDate()};
    if (const std::optional<Alert> missing = checkTaxpayer(*firma, header.taxpayer)) {
        draft.stop = missing;
        return draft;
    }
    // For a legal person the control statement is refused for a quarter, so only a monthly period
    // passes.
    if (kontrolniHlaseni && header.taxpayer.isLegalPerson() && period->quarter > 0) {
        draft.stop =
            information(QStringLiteral("Kontrolní hlášení za měsíc"),
                        QStringLiteral("Právnická osoba podává kontrolní hlášení za každý měsíc, i když "
                                       "přiznání k DPH podává čtvrtletně. Zvolte režim Měsíčně a "
                                       "jeden měsíc."));
        return draft;
    }

    // Logs id 0 when the company has no id; the month is logged even in the quarterly mode.
    redadoro::printLine(texts.logPrefix + QString::number(firma->id.value_or(0)) + QStringLiteral(", rok=") +
                        QString::number(m_selectedYear) + QStringLiteral(", mesic=") +
                        QString::number(m_selectedMonth));
    VatFilingReader reader(m_repository);
    const VatPeriodRecords records = reader.read(firmaId, *period);
    redadoro::printLine(texts.periodLogPrefix + QString::number(records.vydane.size()) +
                        QStringLiteral(", přijaté faktury v období=") +
                        QString::number(records.prijate.size()) + QStringLiteral(", drobné odpočty=") +
                        QString::number(records.odpocty.size()));
    // No issued or received records with VAT in the period stops the filing before any
    // calculation.
    if (records.isEmpty()) {
        QString message = QStringLiteral("Pro zvolený rok a měsíc nejsou v systému žádné vydané ani přijaté "
                                         "faktury s DPH.");
        // The list shows the period's advance invoices: say why none of them counts.
        if (records.vynechaneZalohy > 0)
            message +=
                QStringLiteral("\n\n") + VatFilingCalculator::advanceInvoicesNote(records.vynechaneZalohy);
        draft.stop = information(QStringLiteral("Žádná data pro vybrané období"), message);
        return draft;
    }
    // A failed calculation stops the export with the calculator's own title and message.
    const VatCalculation calculation = VatFilingCalculator::calculate(records);
    if (!calculation.ok()) {
        draft.stop = warning(calculation.errorTitle, calculation.errorMessage);
        return draft;
    }

    // Both builders take the same header and figures; only the XML they produce differs.
    draft.text = kontrolniHlaseni ? KontrolniHlaseniXml::build(header, calculation.figures)
                                  : PriznaniDphXml::build(header, calculation.figures);
    // For example, a control statement for July 2024 suggests "kontrolni_hlaseni_2024_07.xml".
    draft.suggestedFileName = texts.filePrefix + QString::number(m_selectedYear) + QLatin1Char('_') +
                              periodLabelForFilename() + QStringLiteral(".xml");
    draft.notes = calculation.notes;
    return draft;
}

void ReportyViewModel::exportKontrolniHlaseni(qint64 firmaId, QWidget* parent)
{
    exportFiling(Filing::kontrolniHlaseni, firmaId, parent);
}

void ReportyViewModel::exportMesicniDPH(qint64 firmaId, QWidget* parent)
{
    exportFiling(Filing::priznaniDph, firmaId, parent);
}

void ReportyViewModel::exportFiling(Filing filing, qint64 firmaId, QWidget* parent)
{
    platform::Dialogs& dialogs = platform::dialogs();
    // A stopped draft shows only its alert; the save panel opens only for a complete draft.
    const FilingDraft draft = prepareFiling(filing, firmaId);
    if (draft.stop) {
        dialogs.showAlert(parent, draft.stop->style, draft.stop->title, draft.stop->message);
        return;
    }
    const platform::FilePanel panel{.suggestedName = draft.suggestedFileName,
                                    .nameFilters = {QStringLiteral("XML (*.xml)")},
                                    .defaultSuffix = QStringLiteral("xml")};
    // The panel turns the event loop; the screen that owns this view model may be replaced meanwhile.
    const QPointer<ReportyViewModel> alive(this);
    // An empty path means the panel was cancelled, and nothing is written.
    const QString path = dialogs.savePanel(parent, panel);
    if (!alive || path.isEmpty())
        return;
    QString error;
    // On failure, error holds the reason, which is shown after the fixed text.
    if (!AtomicTextFile::write(path, draft.text, &error)) {
        dialogs.showWarning(parent, QStringLiteral("Chyba při ukládání"),
                            QStringLiteral("Soubor se nepodařilo uložit: ") + error);
        return;
    }
    // The success text comes first, then each note as its own paragraph, separated by a blank
    // line.
    QStringList message{textsOf(filing).successMessage};
    message += draft.notes;
    dialogs.showInformation(parent, QStringLiteral("Export dokončen"), message.join(QStringLiteral("\n\n")));
}

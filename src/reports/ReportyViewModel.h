#pragma once
// The state behind the reports screen: the chosen period (a year, and in it the whole year, a month or
// a quarter), the last loaded report of the active company's issued invoices (twelve monthly sums and
// six totals), and the two VAT filings of the chosen month or quarter. Qt Core only.

#include "TaxPeriodFrequency.h"

#include "DatabaseRepository.h"
#include "Dialogs.h"
#include "VatFiling.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>

class ReportyViewModel : public QObject
{
    Q_OBJECT

public:
    // One bar of the monthly chart.
    struct MonthAmount
    {
        QString month;
        double amount = 0.0;
    };

    // An alert as the screen shows it.
    struct Alert
    {
        platform::AlertStyle style = platform::AlertStyle::information;
        QString title;
        QString message;
    };

    // A filing ready to be saved, or the alert that stops it.
    struct FilingDraft
    {
        QString text;
        QString suggestedFileName;
        std::optional<Alert> stop;
        // Paragraphs the success alert adds: what the filing left out, what the user should check.
        QStringList notes;
    };

    enum class Filing
    {
        kontrolniHlaseni,
        priznaniDph,
    };

    // The year picker offers at least these years.
    static constexpr int kFirstOfferedYear = 2020;
    static constexpr int kLastOfferedYear = 2030;

    explicit ReportyViewModel(QObject* parent = nullptr);
    // Starts from the given day instead of today (the current year and quarter).
    explicit ReportyViewModel(const QDate& today, QObject* parent = nullptr);

    int selectedYear() const { return m_selectedYear; }
    void setSelectedYear(int year);
    // 0 the whole year, 1–12 a month; used in the monthly mode.
    int selectedMonth() const { return m_selectedMonth; }
    void setSelectedMonth(int month);
    // 1–4; used in the quarterly mode.
    int selectedQuarter() const { return m_selectedQuarter; }
    void setSelectedQuarter(int quarter);
    TaxPeriodFrequency taxFrequency() const { return m_taxFrequency; }
    void setTaxFrequency(TaxPeriodFrequency frequency);

    // Twelve entries after a load, January first; empty before the first load.
    const QList<MonthAmount>& monthlyData() const { return m_monthlyData; }
    // celkem_trzby, bez_dph, dph, neuhrazene_celkem, uhrazene_celkem (double) and pocet_faktur (qint64)
    // after a load; empty before.
    const QVariantMap& reportStats() const { return m_reportStats; }

    // The years the year picker offers, ascending: from 2020, or the earliest year with records when
    // that is earlier (issued or received invoices, deductions, by any of their dates), to 2030, or the
    // next year when that is later.
    QList<int> offeredYears() const;

    static const QStringList& czechMonths();
    // "leden" for 1 … "prosinec" for 12; the empty text for any other number.
    static QString monthName(int month);
    // The closed range of months of the selection; the year is selectedYear.
    std::pair<int, int> monthRangeForCurrentSelection() const;
    // "Q3", "03", or "celorocni" for the whole year.
    QString periodLabelForFilename() const;
    // The filing period of the selection; none for the whole year, which has no filing.
    std::optional<VatPeriod> filingPeriod() const;

    // Reads the company's issued invoices and recomputes the chart and the totals for the selection.
    void loadReporty(qint64 firmaId);

    // Builds a filing of the selected period for the company, reading its records afresh.
    FilingDraft prepareFiling(Filing filing, qint64 firmaId);
    // The whole export: the filing, the save panel, the atomic write and the alert of the outcome. The
    // panel and the alerts are the screen's (parent): gone with it, the panel closes as cancelled.
    void exportKontrolniHlaseni(qint64 firmaId, QWidget* parent = nullptr);
    void exportMesicniDPH(qint64 firmaId, QWidget* parent = nullptr);

signals:
    void periodChanged();
    void reportChanged();
    void offeredYearsChanged();

private:
    void exportFiling(Filing filing, qint64 firmaId, QWidget* parent);
    // The filer's values of the company, or the alert naming what is missing.
    static std::optional<Alert> checkTaxpayer(const Firma& firma, VatTaxpayer& taxpayer);

    int m_selectedYear = 0;
    int m_selectedMonth = 0;
    int m_selectedQuarter = 1;
    TaxPeriodFrequency m_taxFrequency = TaxPeriodFrequency::monthly;
    QList<MonthAmount> m_monthlyData;
    QVariantMap m_reportStats;
    int m_currentYear = 0;
    int m_earliestYearWithData = 0;
    DatabaseRepository m_repository;
};

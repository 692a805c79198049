#pragma once
// Sorts a period's documents into the sections of the control statement: issued documents above
// 10 000 CZK including VAT to a customer with a Czech VAT id are listed one by one (A.4), all other
// issued supplies are summed in one row (A.5); received documents likewise (B.2 listed, B.3 summed with
// the deductions without an invoice). Issued invoices are summed per item rate: 21 % and 12 %; items at
// 0 % carry no VAT and stay out. Received invoices and deductions take the rate their VAT is within half
// a point of: 21 %, 15 % or 12 % (first reduced rate), 10 % (second reduced rate); one that matches none
// is filed at 21 % and named in the result for the user to check.

#include "VatFiling.h"

#include "DphOdpocetPolozka.h"
#include "Faktura.h"
#include "PolozkaFaktury.h"
#include "PrijataFaktura.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An issued invoice of the period with what its routing needs.
struct VatIssuedDocument
{
    Faktura faktura;
    QList<PolozkaFaktury> polozky;
    // The customer's VAT id after VatXmlText::normalizeDic; empty when the client or its id is missing.
    QString dicOdberatele;
    // For a credit note: the total with VAT of the invoice it corrects, when that one is found.
    std::optional<double> celkemOpravovaneho;
};

// What enters a filing of one period, each list in the repository's order.
struct VatPeriodRecords
{
    QList<VatIssuedDocument> vydane;
    QList<PrijataFaktura> prijate;
    QList<DphOdpocetPolozka> odpocty;
    // Advance invoices of the period (not cancelled) that were not read because no filing takes them.
    int vynechaneZalohy = 0;
    // The records of the period that the filings would take but whose stored amounts or dates cannot
    // be read, named as the alert names them ("faktura 2026007"); any of them stops the filing.
    QStringList necitelne;

    bool isEmpty() const
    {
        return vydane.isEmpty() && prijate.isEmpty() && odpocty.isEmpty() && necitelne.isEmpty();
    }
};

// The figures, or the Czech alert that stops the filing (a record the filings cannot express).
struct VatCalculation
{
    VatFilingFigures figures;
    QString errorTitle;
    QString errorMessage;
    // Czech paragraphs the result of the export adds: the advance invoices left out, and the purchases
    // whose VAT matches no rate and went into the basic rate's rows.
    QStringList notes;

    bool ok() const { return errorTitle.isEmpty(); }
};

class VatFilingCalculator
{
public:
    // Documents whose value including VAT is above this (as an absolute value) are listed one by one.
    static constexpr double kListingThreshold = 10000.0;
    static constexpr double kBasicRate = 21.0;
    static constexpr double kReducedRate = 12.0;
    // The rates until the end of 2023: a purchase of that time may be deducted in a later period.
    static constexpr double kFormerFirstReducedRate = 15.0;
    static constexpr double kFormerSecondReducedRate = 10.0;
    // A purchase whose VAT matches no rate is named in the result; a longer list ends with a count.
    static constexpr int kMaxNamedDocuments = 10;
    // The schema's limit for a document number.
    static constexpr int kMaxDocumentNumberLength = 60;

    // The date that puts an issued invoice into a period: its taxable supply date, else its issue date.
    static QDate decidingDate(const Faktura& faktura);
    static QDate decidingDate(const PrijataFaktura& faktura);
    // Proformas and advance invoices are requests for payment, not tax documents (the VAT of an advance
    // arises with its payment, and the final invoice declares the whole supply), and cancelled invoices
    // were never supplied: none of them is filed.
    static bool entersFilings(const Faktura& faktura);
    // The sentence that says how many advance invoices of the period were left out, and why.
    static QString advanceInvoicesNote(int count);

    // How the alerts and notes name a record: "faktura 2026007", "přijatá faktura FP-1 (Dodavatel)",
    // "odpočet DPH ze dne 02.03.2026 (poznámka)"; typed texts shortened to one line.
    static QString issuedName(const QString& cisloFaktury);
    static QString receivedName(const QString& cisloDokladu, const QString& dodavatel);
    static QString deductionName(const QDate& datum, const QString& poznamka);

    // Stops with "Podání nelze vytvořit" naming every record of records.necitelne and every record
    // whose amount is not finite or beyond redadoro::kLargestAmount: the filings would count it as
    // nothing.
    static VatCalculation calculate(const VatPeriodRecords& records);
};

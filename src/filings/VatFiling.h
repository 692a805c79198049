#pragma once
// The values both VAT filings are made of: the period, the taxpayer as the tax office knows it, and the
// figures of the control statement's sections, from which the return's rows follow. Amounts are whole
// hellers (1/100 CZK) held in integers, so that sums are exact and rounding happens once, on output.

#include <QDate>
#include <QList>
#include <QString>

// A filing period: a month of a monthly payer or a quarter of a quarterly one. There is no yearly
// filing, so exactly one of month and quarter is set.
struct VatPeriod
{
    int year = 0;
    int month = 0;   // 1–12 for a monthly filing, else 0
    int quarter = 0; // 1–4 for a quarterly filing, else 0

    bool isValid() const;
    int firstMonth() const;
    int lastMonth() const;
    QDate firstDay() const;
    QDate lastDay() const;
    bool contains(const QDate& date) const;
};

// Bases and tax of one document or section, split by rate: 1 the basic rate (21 %), 2 the first
// reduced rate (12 %; 15 % until the end of 2023), 3 the second reduced rate (10 % until the end of 2023,
// which a purchase of that time still deducts later).
struct VatAmounts
{
    qint64 zaklad1 = 0;
    qint64 dan1 = 0;
    qint64 zaklad2 = 0;
    qint64 dan2 = 0;
    qint64 zaklad3 = 0;
    qint64 dan3 = 0;

    bool isZero() const
    {
        return zaklad1 == 0 && dan1 == 0 && zaklad2 == 0 && dan2 == 0 && zaklad3 == 0 && dan3 == 0;
    }
    // Base plus tax of all rates.
    qint64 celkem() const { return zaklad1 + dan1 + zaklad2 + dan2 + zaklad3 + dan3; }
    // The reduced rates together, as the return's rows and the control totals take them.
    qint64 zakladSnizene() const { return zaklad2 + zaklad3; }
    qint64 danSnizene() const { return dan2 + dan3; }
    VatAmounts& operator+=(const VatAmounts& other);
};

// The filer's values, taken from the company record and checked before a filing is built.
struct VatTaxpayer
{
    QString dic;      // digits only, without the CZ prefix
    QString typDs;    // "F" natural person, "P" legal person
    QString cUfo;     // regional tax office, up to 3 digits
    QString cPracufo; // workplace, up to 4 digits; may be empty
    QString cOkec;    // CZ-NACE code of the main activity, up to 6 digits; may be empty
    QString nazev;
    QString adresa;
    QString mesto;
    QString psc;
    QString email;
    QString telefon;

    bool isLegalPerson() const { return typDs == QLatin1String("P"); }
};

// One listed document of the control statement (sections A.4 and B.2).
struct VatDocumentRow
{
    QString dic; // the other party's VAT id, digits only
    QString cisloDokladu;
    QDate dppd; // the taxable supply date
    VatAmounts castky;
};

// The control statement's sections. The return reports the same supplies: its output rows are A.4 plus
// A.5, its input rows B.2 plus B.3.
struct VatFilingFigures
{
    QList<VatDocumentRow> a4;
    VatAmounts a5;
    QList<VatDocumentRow> b2;
    VatAmounts b3;

    VatAmounts vystup() const;
    VatAmounts vstup() const;
};

struct VatFilingHeader
{
    VatPeriod period;
    QDate filingDate;
    VatTaxpayer taxpayer;
};

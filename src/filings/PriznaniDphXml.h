#pragma once
// The VAT return (form DPHDP3 of the tax administration's electronic filing) of one period, in whole
// crowns: the output tax per rate (rows 1 and 2), the deduction per rate (rows 40 and 41, total 46) and
// the result, own tax or excess deduction. The figures are those of the control statement of the same
// period, so the two filings agree.

#include "VatFiling.h"

#include <QString>

class PriznaniDphXml
{
public:
    // The rows of the return, in whole crowns (rounded half away from zero).
    struct Rows
    {
        qint64 obrat23 = 0;
        qint64 dan23 = 0;
        qint64 obrat5 = 0;
        qint64 dan5 = 0;
        qint64 pln23 = 0;
        qint64 odpTuz23 = 0;
        qint64 pln5 = 0;
        qint64 odpTuz5 = 0;
        qint64 odpSum = 0;
        qint64 danZOcelk = 0;
        qint64 odpZOcelk = 0;
        qint64 danoDa = 0; // own tax, when the output tax is larger
        qint64 danoNo = 0; // excess deduction, when the deduction is larger
    };

    static Rows rows(const VatFilingFigures& figures);
    // The whole file: ten lines joined by line feeds, without a final one.
    static QString build(const VatFilingHeader& header, const VatFilingFigures& figures);
};

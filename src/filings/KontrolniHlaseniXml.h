#pragma once
// The VAT control statement (form DPHKH1 of the tax administration's electronic filing) of one period:
// the filer, the listed documents of sections A.4 and B.2, the summed rows A.5 and B.3, and the control
// totals of section C that the tax office compares with the return.

#include "VatFiling.h"

#include <QString>

class KontrolniHlaseniXml
{
public:
    // The whole file: seven lines joined by line feeds, without a final one; the filer, the rows and
    // section C share the fifth line.
    static QString build(const VatFilingHeader& header, const VatFilingFigures& figures);
};

#pragma once
// Reads what enters the VAT filings of one period from the database: the issued invoices whose taxable
// supply date (else issue date) falls into it, without proformas, advance invoices and cancelled
// invoices (advance invoices only counted), with their items and their customers' VAT ids; the received
// invoices by the same date; the deduction items by their date. Reads only the period's invoices, not the
// company's whole history. A record of the period whose stored amount or date cannot be read (or an issued
// invoice with such an item) is not read but named in VatPeriodRecords::necitelne.

#include "VatFilingCalculator.h"

#include "DatabaseRepository.h"

class VatFilingReader
{
public:
    explicit VatFilingReader(DatabaseRepository& repository);

    VatPeriodRecords read(qint64 firmaId, const VatPeriod& period);

private:
    DatabaseRepository& m_repository;
};

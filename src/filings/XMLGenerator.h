#pragma once
// A short XML summary of a company's issued invoices under the root KontrolniHlaseni: the company's
// name and identification numbers and one element per invoice. Not the filing itself (that is
// KontrolniHlaseniXml); nothing in the application offers or reads this document.

#include "Faktura.h"
#include "Firma.h"

#include <QList>
#include <QString>

#include <optional>

class XMLGenerator
{
public:
    XMLGenerator() = default;
    virtual ~XMLGenerator() = default;

    // Always a text; the optional stays for callers that expect one.
    virtual std::optional<QString> generateKontrolniHlaseni(const QList<Faktura>& faktury,
                                                            const Firma& firma);

private:
    static QString escapeXML(const QString& text);
};

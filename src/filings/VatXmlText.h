#pragma once
// The small text rules of the VAT filings' XML: escaping, amounts, VAT ids, names and the element form.
// Machine formats only: nothing here depends on the user's locale.

#include "VatFiling.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class VatXmlText
{
public:
    using Attribute = std::pair<QString, QString>;

    // The text safe inside an attribute value: control characters that XML 1.0 cannot carry are
    // dropped, tab and line breaks become character references (so the file keeps its lines), and
    // & < > " ' become entities.
    static QString escapeXML(const QString& text);

    // A record's amount in hellers, rounded half away from zero from its decimal text; 0 for a value that
    // is not finite or not a possible amount.
    static qint64 toHellers(double amount);
    // Hellers rounded to whole crowns, halves away from zero.
    static qint64 roundToCrowns(qint64 hellers);
    // "1500", "1500.50", "-250": no decimals for whole crowns, otherwise two, never "-0".
    static QString formatAmount(qint64 hellers);
    // Whole crowns of the return: "1501" for 1500.50.
    static QString formatCrowns(qint64 hellers);
    static QString formatDate(const QDate& date);

    // The VAT id without white space around it and without a leading Czech "CZ" (any letter case);
    // other country prefixes stay. Empty for no value.
    static QString normalizeDic(const std::optional<QString>& dic);
    // True for a Czech VAT id after normalizeDic: 8 to 10 digits.
    static bool isCzechDic(const QString& normalizedDic);
    // The name split at spaces into the first word and the rest, repeated spaces dropped.
    static std::pair<QString, QString> splitName(const QString& name);
    // The trimmed text cut to the schema's maximum length.
    static QString fitText(const QString& text, int maxLength);
    // True for 1 to maxDigits ASCII digits.
    static bool isDigits(const QString& text, int maxDigits);

    // The filer's attributes both forms share (c_ufo, c_pracufo, dic, typ_ds, the name, the address
    // and the contacts), each text fitted to the schema's length. A natural person is named by the
    // company name split into given name and surname, a legal person by the whole name.
    static QList<Attribute> taxpayerAttributes(const VatTaxpayer& taxpayer);
    // The phone number as the filings take it: without spaces, at most 14 characters, else empty.
    static QString phoneText(const QString& telefon);
    // rok and either mesic (a monthly filing) or ctvrt (a quarterly one).
    static QList<Attribute> periodAttributes(const VatPeriod& period);

    // <name a="v" b="w" /> (or the start tag <name a="v">), every value escaped.
    static QString element(const QString& name, const QList<Attribute>& attributes);
    static QString startTag(const QString& name, const QList<Attribute>& attributes);
    static QString endTag(const QString& name);
};

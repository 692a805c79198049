/*
 * Turns record values into the text forms the VAT filings' XML takes. escapeXML makes a value fit
 * for an attribute, attributesText runs it over every pair, and element and startTag join a name
 * with those pairs. Amounts go from a double to whole hellers through toHellers, then to text
 * through formatAmount, or to crowns through roundToCrowns and formatCrowns. taxpayerAttributes
 * builds the filer's pairs in a fixed order, fitting each text with fitText and phoneText. Every
 * function is static and keeps no state, so they can be called in any order.
 */
#include "VatXmlText.h"

#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {
// Works on whole code points. Values outside these ranges, such as 0x0 to 0x8, 0xFFFE and 0xFFFF,
// return false and are dropped by escapeXML.
bool isAllowedInXml(char32_t c)
{
    // XML 1.0 Char: #x9 | #xA | #xD | [#x20-#xD7FF] | [#xE000-#xFFFD] | [#x10000-#x10FFFF]
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Each pair becomes a leading space plus name="value". An empty list gives empty text, so the tag
// closes right after its name. Only values are escaped; names go in as given.
QString attributesText(const QList<VatXmlText::Attribute>& attributes)
{
    QString text;
    for (const VatXmlText::Attribute& attribute : attributes) {
        text += QLatin1Char(' ') + attribute.first + QStringLiteral("=\"") +
                VatXmlText::escapeXML(attribute.second) + QLatin1Char('"');
    }
    return text;
}
} // namespace

QString VatXmlText::escapeXML(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    // Iterating UCS-4 lets the range check see code points above 0xFFFF whole rather than as
    // UTF-16 halves. The reserve covers only plain text; entities make the result longer.
    for (const char32_t c : text.toUcs4()) {
        if (!isAllowedInXml(c))
            continue;
        switch (c) {
        case U'&': escaped += QStringLiteral("&amp;"); break;
        case U'<': escaped += QStringLiteral("&lt;"); break;
        case U'>': escaped += QStringLiteral("&gt;"); break;
        case U'"': escaped += QStringLiteral("&quot;"); break;
        case U'\'': escaped += QStringLiteral("&apos;"); break;
        // A parser turns a literal tab or line break inside an attribute into a space.
        case U'\t': escaped += QStringLiteral("&#9;"); break;
        case U'\n': escaped += QStringLiteral("&#10;"); break;
        case U'\r': escaped += QStringLiteral("&#13;"); break;
        // Any other allowed code point is appended unchanged, as one or two UTF-16 units.
        default: escaped += QString::fromUcs4(&c, 1);
        }
    }
    return escaped;
}

qint64 VatXmlText::toHellers(double amount)
{
    // No real amount comes near the limit; beyond it hellers would not fit the integer.
    constexpr double kLargestAmount = 1e15;
    // Infinity, NaN and magnitudes from 1e15 up give 0. Below the bound the whole part stays under
    // 1e15, so the hellers stay under 1e17 and the digit loop cannot overflow qint64.
    if (!std::isfinite(amount) || std::abs(amount) >= kLargestAmount)
        return 0;
    // Rounded on the shortest decimal text of the amount, which is what the user typed: 0.285 is held
    // as 0.28499999… in binary and would round down if multiplied by 100 first.
    std::array<char, 400> buffer{};
    // The magnitude is printed and its sign is put back at the end, so halves round away from zero
    // for negatives too: -0.285 prints as "0.285", giving 29 and then -29.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(amount),
                                            std::chars_format::fixed);
    // Taken only when the text does not fit the buffer; the amount is then rounded from its binary
    // value instead.
    if (error != std::errc())
        return std::llround(amount * 100.0);
    const std::string_view text(buffer.data(), end - buffer.data());
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    qint64 hellers = 0;
    for (const char digit : whole)
        hellers = hellers * 10 + (digit - '0');
    // Appends exactly two fraction digits, padding with zeros: "12.5" gives 12, then 125, then
    // 1250, and "7" has no point and gives 700.
    for (std::size_t i = 0; i < 2; ++i)
        hellers = hellers * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    // Only the third decimal decides and later digits are ignored, so 0.2849 gives 28 while 0.285
    // gives 29.
    if (fraction.size() > 2 && fraction[2] >= '5')
        ++hellers;
    return amount < 0 ? -hellers : hellers;
}

qint64 VatXmlText::roundToCrowns(qint64 hellers)
{
    // Adds half a crown to the magnitude before integer division truncates: 150 hellers give 2,
    // 149 give 1, and -150 give -2.
    return hellers >= 0 ? (hellers + 50) / 100 : -((-hellers + 50) / 100);
}

QString VatXmlText::formatAmount(qint64 hellers)
{
    // Whole crowns keep their sign through the division. Otherwise the sign is written on its own,
    // because dividing -5 hellers by 100 would give 0 and lose it; -5 shows as -0.05.
    if (hellers % 100 == 0)
        return QString::number(hellers / 100);
    const qint64 magnitude = hellers < 0 ? -hellers : hellers;
    return QString::asprintf("%s%lld.%02lld", hellers < 0 ? "-" : "", static_cast<long long>(magnitude / 100),
                             static_cast<long long>(magnitude % 100));
}

QString VatXmlText::formatCrowns(qint64 hellers)
{
    return QString::number(roundToCrowns(hellers));
}

QString VatXmlText::formatDate(const QDate& date)
{
    // Day and month are padded to two digits and the year to four, separated by dots, so day 5 of
    // month 3 starts "05.03.".
    return QString::asprintf("%02d.%02d.%04d", date.day(), date.month(), date.year());
}

QString VatXmlText::normalizeDic(const std::optional<QString>& dic)
{
    if (!dic)
        return QString();
    QString text = dic->trimmed();
    // The check ignores case, but mid(2) drops the two characters as they were. So " cz 12345678"
    // becomes "12345678", with the space after the prefix trimmed too.
    if (text.toUpper().startsWith(QLatin1String("CZ")))
        text = text.mid(2).trimmed();
    return text;
}

bool VatXmlText::isCzechDic(const QString& normalizedDic)
{
    // A company's VAT id is its eight-digit IČO; a person's is the nine- or ten-digit birth number.
    constexpr int kShortestDic = 8;
    constexpr int kLongestDic = 10;
    // isDigits sets the upper limit of 10 and rejects anything but ASCII digits; the size check
    // adds the lower limit of 8.
    return normalizedDic.size() >= kShortestDic && isDigits(normalizedDic, kLongestDic);
}

std::pair<QString, QString> VatXmlText::splitName(const QString& name)
{
    // Splits on the space character only, so tabs stay inside a word. "A B C" gives "A" and "B C";
    // a one-word name gives an empty second part.
    const QStringList parts = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {QString(), QString()};
    return {parts.first(), parts.mid(1).join(QLatin1Char(' '))};
}

QString VatXmlText::fitText(const QString& text, int maxLength)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() <= maxLength)
        return trimmed;
    QString cut = trimmed.left(maxLength);
    // Never leave half of a surrogate pair behind.
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    // Trimmed again because the cut can end on a space.
    return cut.trimmed();
}

bool VatXmlText::isDigits(const QString& text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QList<VatXmlText::Attribute> VatXmlText::taxpayerAttributes(const VatTaxpayer& taxpayer)
{
    // The attributes come out in the order they are appended. c_pracufo is left out entirely when
    // empty, while every other attribute is always present, even when empty.
    QList<Attribute> attributes{{QStringLiteral("c_ufo"), taxpayer.cUfo}};
    if (!taxpayer.cPracufo.isEmpty())
        attributes.append({QStringLiteral("c_pracufo"), taxpayer.cPracufo});
    attributes.append({QStringLiteral("dic"), taxpayer.dic});
    attributes.append({QStringLiteral("typ_ds"), taxpayer.typDs});
    // The schema's limits differ by form: 255 for a legal person's whole name, 30 for the given
    // name and 36 for the surname.
    if (taxpayer.isLegalPerson()) {
        attributes.append({QStringLiteral("zkrobchjm"), fitText(taxpayer.nazev, 255)});
    } else {
        const auto [jmeno, prijmeni] = splitName(taxpayer.nazev);
        attributes.append({QStringLiteral("jmeno"), fitText(jmeno, 30)});
        attributes.append({QStringLiteral("prijmeni"), fitText(prijmeni, 36)});
    }
    attributes.append({QStringLiteral("ulice"), fitText(taxpayer.adresa, 38)});
    attributes.append({QStringLiteral("naz_obce"), fitText(taxpayer.mesto, 48)});
    attributes.append({QStringLiteral("psc"), fitText(taxpayer.psc, 10)});
    attributes.append({QStringLiteral("stat"), QStringLiteral("ČESKÁ REPUBLIKA")});
    attributes.append({QStringLiteral("email"), fitText(taxpayer.email, 255)});
    attributes.append({QStringLiteral("c_telef"), phoneText(taxpayer.telefon)});
    return attributes;
}

QString VatXmlText::phoneText(const QString& telefon)
{
    QString text;
    for (const QChar c : telefon) {
        if (!c.isSpace())
            text += c;
    }
    constexpr int kMaxPhoneLength = 14;
    // A number longer than 14 characters once spaces are gone is dropped as empty, not cut, so no
    // part of a number is sent.
    return text.size() <= kMaxPhoneLength ? text : QString();
}

QList<VatXmlText::Attribute> VatXmlText::periodAttributes(const VatPeriod& period)
{
    // A positive quarter wins; otherwise mesic is written, whatever month holds.
    if (period.quarter > 0)
        return {{QStringLiteral("ctvrt"), QString::number(period.quarter)},
                {QStringLiteral("rok"), QString::number(period.year)}};
    return {{QStringLiteral("mesic"), QString::number(period.month)},
            {QStringLiteral("rok"), QString::number(period.year)}};
}

QString VatXmlText::element(const QString& name, const QList<Attribute>& attributes)
{
    // Self-closing form, with a space before "/>".
    return QLatin1Char('<') + name + attributesText(attributes) + QStringLiteral(" />");
}

QString VatXmlText::startTag(const QString& name, const QList<Attribute>& attributes)
{
    return QLatin1Char('<') + name + attributesText(attributes) + QLatin1Char('>');
}

QString VatXmlText::endTag(const QString& name)
{
    return QStringLiteral("</") + name + QLatin1Char('>');
}

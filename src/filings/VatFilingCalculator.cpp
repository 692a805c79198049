#include "VatFilingCalculator.h"

#include "AmountBound.h"
#include "VatXmlText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kRateTolerance = 0.005;
// A document without items tells its rate only by its totals; allow for the rounding of its tax.
constexpr double kDerivedRateTolerance = 0.5;

enum class RateBand
{
    basic,
    reduced,
    none,
    unsupported,
};

RateBand bandOf(double rate, double tolerance)
{
    if (std::abs(rate) < kRateTolerance)
        return RateBand::none;
    if (std::abs(rate - VatFilingCalculator::kBasicRate) < tolerance)
        return RateBand::basic;
    if (std::abs(rate - VatFilingCalculator::kReducedRate) < tolerance)
        return RateBand::reduced;
    return RateBand::unsupported;
}

void add(VatAmounts& amounts, RateBand band, qint64 zaklad, qint64 dan)
{
    if (band == RateBand::basic) {
        amounts.zaklad1 += zaklad;
        amounts.dan1 += dan;
    } else if (band == RateBand::reduced) {
        amounts.zaklad2 += zaklad;
        amounts.dan2 += dan;
    }
}

QString rateText(double rate)
{
    return QString::number(rate, 'f', std::abs(rate - std::round(rate)) < kRateTolerance ? 0 : 2);
}

// Text order by code points after canonical normalization, stable for equal numbers.
template <typename Row> void sortByDocumentNumber(QList<Row>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.cisloDokladu.normalized(QString::NormalizationForm_C) <
               b.cisloDokladu.normalized(QString::NormalizationForm_C);
    });
}

bool listedAbove(double valueIncludingVat)
{
    return std::abs(valueIncludingVat) > VatFilingCalculator::kListingThreshold;
}

// A received document or a deduction has no items: its VAT was entered by hand, and its rate shows
// only in the ratio of tax to base. Within half a point of 21 % it is the basic rate; of 15 % or 12 %
// the first reduced rate (15 % until the end of 2023, 12 % since); of 10 % the second reduced rate of
// 2023. A purchase of 2023 may be deducted in a later period, so the former rates still come in.
std::optional<VatAmounts> enteredByHand(qint64 zaklad, qint64 dan)
{
    if (zaklad == 0)
        return std::nullopt;
    const double rate = 100.0 * double(dan) / double(zaklad);
    const auto near = [rate](double rateOfLaw) { return std::abs(rate - rateOfLaw) < kDerivedRateTolerance; };
    if (near(VatFilingCalculator::kBasicRate))
        return VatAmounts{.zaklad1 = zaklad, .dan1 = dan};
    if (near(VatFilingCalculator::kReducedRate) || near(VatFilingCalculator::kFormerFirstReducedRate))
        return VatAmounts{.zaklad2 = zaklad, .dan2 = dan};
    if (near(VatFilingCalculator::kFormerSecondReducedRate))
        return VatAmounts{.zaklad3 = zaklad, .dan3 = dan};
    return std::nullopt;
}

// "1 zálohová faktura", "3 zálohové faktury", "5 zálohových faktur": the noun after a Czech number.
QString czechCount(int count, const QString& one, const QString& twoToFour, const QString& many)
{
    const QString& noun = count == 1 ? one : (count >= 2 && count <= 4 ? twoToFour : many);
    return QString::number(count) + QLatin1Char(' ') + noun;
}

// The ratio a user can compare with the document: "17 %", "12,5 %".
QString czechRate(qint64 zaklad, qint64 dan)
{
    if (zaklad == 0)
        return QStringLiteral("DPH bez základu");
    QString text = QString::number(100.0 * double(dan) / double(zaklad), 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return QStringLiteral("DPH ") + text + QStringLiteral(" % základu");
}

// A typed text on one line of the result, shortened: a note may hold many lines.
QString shortText(const QString& text)
{
    constexpr int kMaxLength = 60;
    const QString line = text.simplified();
    return line.size() > kMaxLength ? line.left(kMaxLength - 1) + QChar(0x2026) : line;
}

QString withNote(QString name, const QString& note)
{
    const QString shortNote = shortText(note);
    if (!shortNote.isEmpty())
        name += QStringLiteral(" (") + shortNote + QLatin1Char(')');
    return name;
}

QString nameOf(const PrijataFaktura& faktura)
{
    return VatFilingCalculator::receivedName(faktura.cisloDokladu, faktura.dodavatelNazev);
}

QString nameOf(const DphOdpocetPolozka& odpocet)
{
    return VatFilingCalculator::deductionName(odpocet.datumPlneni, odpocet.poznamka.value_or(QString()));
}

// The amounts of a record as the filings would take them: all within the bound, none unreadable.
bool allHoldable(std::initializer_list<double> amounts)
{
    return std::all_of(amounts.begin(), amounts.end(), redadoro::isHoldableAmount);
}

bool isHoldable(const VatIssuedDocument& document)
{
    const Faktura& faktura = document.faktura;
    return allHoldable({faktura.celkovaCastka, faktura.dphCastka, faktura.bezDphCastka}) &&
           std::all_of(document.polozky.cbegin(), document.polozky.cend(), [](const PolozkaFaktury& p) {
               return allHoldable({p.celkemBezDph, p.celkemSDph});
           });
}

// The names one under another, at most kMaxNamedDocuments, then how many more.
QString namedList(const QStringList& names)
{
    QString text;
    const int shown = std::min(int(names.size()), VatFilingCalculator::kMaxNamedDocuments);
    for (int i = 0; i < shown; ++i)
        text += QStringLiteral("\n• ") + names.at(i);
    const int rest = int(names.size()) - shown;
    if (rest > 0) {
        text += QStringLiteral("\n• a ") + czechCount(rest, QStringLiteral("další doklad"),
                                                      QStringLiteral("další doklady"),
                                                      QStringLiteral("dalších dokladů"));
    }
    return text;
}

// The paragraph naming the purchases filed at the basic rate because their VAT matches no rate.
QString unmatchedRateNote(const QStringList& names)
{
    const bool one = names.size() == 1;
    const QString text =
        one ? QStringLiteral("Doklad, jehož DPH neodpovídá sazbě 21 %, 15 %, 12 % ani 10 % "
                             "jeho základu, je uveden v řádcích základní sazby 21 %. "
                             "Zkontrolujte ho:")
            : QStringLiteral("Doklady, jejichž DPH neodpovídá sazbě 21 %, 15 %, 12 % ani 10 % "
                             "jejich základu, jsou uvedeny v řádcích základní sazby 21 %. "
                             "Zkontrolujte je:");
    return text + namedList(names);
}

// The alert naming the records a filing would count as nothing.
QString unreadableRecordsMessage(const QStringList& names)
{
    const QString bound = redadoro::largestAmountText();
    const QString text =
        names.size() == 1
            ? QStringLiteral("Tento doklad období má uloženou částku nebo datum, které nelze přečíst, nebo "
                             "částku přes %1. Podání by ho nezapočítalo, proto se nevytváří:")
            : QStringLiteral("Tyto doklady období mají uloženou částku nebo datum, které nelze přečíst, nebo "
                             "částku přes %1. Podání by je nezapočítalo, proto se nevytváří:");
    return text.arg(bound) + namedList(names);
}
} // namespace

QDate VatFilingCalculator::decidingDate(const Faktura& faktura)
{
    return faktura.datumZdanPlneni && faktura.datumZdanPlneni->isValid() ? *faktura.datumZdanPlneni
                                                                         : faktura.datumVystaveni;
}

QDate VatFilingCalculator::decidingDate(const PrijataFaktura& faktura)
{
    return faktura.datumZdanPlneni && faktura.datumZdanPlneni->isValid() ? *faktura.datumZdanPlneni
                                                                         : faktura.datumVystaveni;
}

bool VatFilingCalculator::entersFilings(const Faktura& faktura)
{
    return faktura.typ != TypFaktury::proforma && faktura.typ != TypFaktury::zaloha &&
           faktura.stav != StavFaktury::zrusena;
}

QString VatFilingCalculator::advanceInvoicesNote(int count)
{
    const QString left =
        count == 1 ? QStringLiteral("Vynechána ")
                   : (count >= 2 && count <= 4 ? QStringLiteral("Vynechány ") : QStringLiteral("Vynecháno "));
    return left +
           czechCount(count, QStringLiteral("zálohová faktura"), QStringLiteral("zálohové faktury"),
                      QStringLiteral("zálohových faktur")) +
           QStringLiteral(": DPH ze zálohy vzniká až s její úhradou a daňové doklady k přijatým platbám "
                          "Redadoro do podání nezahrnuje.");
}

QString VatFilingCalculator::issuedName(const QString& cisloFaktury)
{
    const QString cislo = shortText(cisloFaktury);
    return QStringLiteral("faktura ") + (cislo.isEmpty() ? QStringLiteral("bez čísla") : cislo);
}

QString VatFilingCalculator::receivedName(const QString& cisloDokladu, const QString& dodavatel)
{
    const QString cislo = shortText(cisloDokladu);
    return withNote(QStringLiteral("přijatá faktura ") +
                        (cislo.isEmpty() ? QStringLiteral("bez čísla") : cislo),
                    dodavatel);
}

QString VatFilingCalculator::deductionName(const QDate& datum, const QString& poznamka)
{
    return withNote(QStringLiteral("odpočet DPH ze dne ") + datum.toString(QStringLiteral("dd.MM.yyyy")),
                    poznamka);
}

VatCalculation VatFilingCalculator::calculate(const VatPeriodRecords& records)
{
    VatCalculation result;
    const auto stop = [&](const QString& title, const QString& message) {
        result.errorTitle = title;
        result.errorMessage = message;
        result.figures = {};
        return result;
    };
    const QString tooLongTitle = QStringLiteral("Příliš dlouhé číslo dokladu");
    const auto tooLongMessage = [](const QString& cislo) {
        return QStringLiteral("Doklad %1 má číslo delší než %2 znaků; kontrolní hlášení takové číslo "
                              "nepřijme. Zkraťte ho a export opakujte.")
            .arg(cislo)
            .arg(kMaxDocumentNumberLength);
    };

    // toHellers gives 0 for an amount beyond what the filings carry: such a record would be left out
    // without a word. None is filed until each of them is put right.
    QStringList necitelne = records.necitelne;
    for (const VatIssuedDocument& document : records.vydane) {
        if (entersFilings(document.faktura) && !isHoldable(document))
            necitelne.append(issuedName(document.faktura.cisloFaktury));
    }
    for (const PrijataFaktura& faktura : records.prijate) {
        if (!allHoldable({faktura.celkovaCastka, faktura.dphCastka, faktura.bezDphCastka}))
            necitelne.append(nameOf(faktura));
    }
    for (const DphOdpocetPolozka& odpocet : records.odpocty) {
        if (!allHoldable({odpocet.zakladCastka, odpocet.dphCastka}))
            necitelne.append(nameOf(odpocet));
    }
    if (!necitelne.isEmpty())
        return stop(QStringLiteral("Podání nelze vytvořit"), unreadableRecordsMessage(necitelne));

    VatFilingFigures& figures = result.figures;
    int zalohy = records.vynechaneZalohy;
    for (const VatIssuedDocument& document : records.vydane) {
        const Faktura& faktura = document.faktura;
        if (!entersFilings(faktura)) {
            if (faktura.typ == TypFaktury::zaloha && faktura.stav != StavFaktury::zrusena)
                ++zalohy;
            continue;
        }
        VatAmounts castky;
        if (document.polozky.isEmpty()) {
            const qint64 zaklad = VatXmlText::toHellers(faktura.bezDphCastka);
            const qint64 dan = VatXmlText::toHellers(faktura.dphCastka);
            if (dan != 0) {
                const double rate = zaklad != 0 ? 100.0 * double(dan) / double(zaklad) : 0.0;
                const RateBand band = bandOf(rate, kDerivedRateTolerance);
                if (band != RateBand::basic && band != RateBand::reduced) {
                    return stop(QStringLiteral("Nepodporovaná sazba DPH"),
                                QStringLiteral("Faktura %1 nemá položky a její DPH neodpovídá sazbě 21 % ani "
                                               "12 %. Doplňte položky faktury a export opakujte.")
                                    .arg(faktura.cisloFaktury));
                }
                add(castky, band, zaklad, dan);
            }
        } else {
            for (const PolozkaFaktury& polozka : document.polozky) {
                const RateBand band = bandOf(polozka.sazbaDph, kRateTolerance);
                if (band == RateBand::unsupported) {
                    return stop(QStringLiteral("Nepodporovaná sazba DPH"),
                                QStringLiteral("Faktura %1 má položku se sazbou DPH %2 %. Přiznání k DPH a "
                                               "kontrolní hlášení umějí sazby 21 % a 12 % a položky bez DPH.")
                                    .arg(faktura.cisloFaktury, rateText(polozka.sazbaDph)));
                }
                const qint64 zaklad = VatXmlText::toHellers(polozka.celkemBezDph);
                add(castky, band, zaklad, VatXmlText::toHellers(polozka.celkemSDph) - zaklad);
            }
        }
        if (castky.isZero())
            continue;

        // A credit note goes where the supply it corrects went, even when it is small itself.
        double value = faktura.bezDphCastka + faktura.dphCastka;
        if (faktura.typ == TypFaktury::dobropis && document.celkemOpravovaneho &&
            std::abs(*document.celkemOpravovaneho) > std::abs(value)) {
            value = *document.celkemOpravovaneho;
        }
        if (listedAbove(value) && VatXmlText::isCzechDic(document.dicOdberatele)) {
            if (faktura.cisloFaktury.size() > kMaxDocumentNumberLength)
                return stop(tooLongTitle, tooLongMessage(faktura.cisloFaktury));
            figures.a4.append({document.dicOdberatele, faktura.cisloFaktury, decidingDate(faktura), castky});
        } else {
            figures.a5 += castky;
        }
    }

    // A purchase whose VAT matches no rate is filed at the basic rate, as such documents always were,
    // and named so that the user can check it.
    QStringList unmatched;
    const auto filedByItsRate = [&unmatched](qint64 zaklad, qint64 dan, const QString& name) {
        if (const std::optional<VatAmounts> castky = enteredByHand(zaklad, dan))
            return *castky;
        unmatched.append(name + QStringLiteral(", ") + czechRate(zaklad, dan));
        return VatAmounts{.zaklad1 = zaklad, .dan1 = dan};
    };

    for (const PrijataFaktura& faktura : records.prijate) {
        const qint64 zaklad = VatXmlText::toHellers(faktura.bezDphCastka);
        const qint64 dan = VatXmlText::toHellers(faktura.dphCastka);
        // A document without VAT gives no deduction; a negative one corrects an earlier purchase.
        if (dan == 0)
            continue;
        const VatAmounts castky = filedByItsRate(zaklad, dan, nameOf(faktura));
        const QString dic = VatXmlText::normalizeDic(faktura.dodavatelDic);
        if (listedAbove(faktura.bezDphCastka + faktura.dphCastka) && VatXmlText::isCzechDic(dic)) {
            if (faktura.cisloDokladu.size() > kMaxDocumentNumberLength)
                return stop(tooLongTitle, tooLongMessage(faktura.cisloDokladu));
            figures.b2.append({dic, faktura.cisloDokladu, decidingDate(faktura), castky});
        } else {
            figures.b3 += castky;
        }
    }
    for (const DphOdpocetPolozka& odpocet : records.odpocty) {
        const qint64 dan = VatXmlText::toHellers(odpocet.dphCastka);
        // As with a received document: without VAT there is nothing to deduct, and its base belongs to
        // no rate's row.
        if (dan == 0)
            continue;
        figures.b3 += filedByItsRate(VatXmlText::toHellers(odpocet.zakladCastka), dan, nameOf(odpocet));
    }

    sortByDocumentNumber(figures.a4);
    sortByDocumentNumber(figures.b2);
    if (zalohy > 0)
        result.notes.append(advanceInvoicesNote(zalohy));
    if (!unmatched.isEmpty())
        result.notes.append(unmatchedRateNote(unmatched));
    return result;
}

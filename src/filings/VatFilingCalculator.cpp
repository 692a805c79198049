#include "VatFilingCalculator.h"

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
// only in the ratio of tax to base. Near 12 % it is the reduced rate; anything else is filed at the
// basic rate, as such documents always were.
VatAmounts enteredByHand(qint64 zaklad, qint64 dan)
{
    const double rate = zaklad != 0 ? 100.0 * double(dan) / double(zaklad) : 0.0;
    if (std::abs(rate - VatFilingCalculator::kReducedRate) < kDerivedRateTolerance)
        return VatAmounts{.zaklad2 = zaklad, .dan2 = dan};
    return VatAmounts{.zaklad1 = zaklad, .dan1 = dan};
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

    VatFilingFigures& figures = result.figures;
    for (const VatIssuedDocument& document : records.vydane) {
        const Faktura& faktura = document.faktura;
        if (!entersFilings(faktura))
            continue;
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

    for (const PrijataFaktura& faktura : records.prijate) {
        const qint64 zaklad = VatXmlText::toHellers(faktura.bezDphCastka);
        const qint64 dan = VatXmlText::toHellers(faktura.dphCastka);
        // A document without VAT gives no deduction; a negative one corrects an earlier purchase.
        if (dan == 0)
            continue;
        const VatAmounts castky = enteredByHand(zaklad, dan);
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
        figures.b3 += enteredByHand(VatXmlText::toHellers(odpocet.zakladCastka),
                                    VatXmlText::toHellers(odpocet.dphCastka));
    }

    sortByDocumentNumber(figures.a4);
    sortByDocumentNumber(figures.b2);
    return result;
}

#pragma once
// A small VAT deduction that a company claims without an invoice.

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

struct DphOdpocetPolozka
{
    std::optional<qint64> id;
    qint64 firmaId = 1;
    QDate datumPlneni;
    double zakladCastka = 0.0;
    double dphCastka = 0.0;
    std::optional<QString> poznamka;

    QJsonObject toJson() const;
    static std::optional<DphOdpocetPolozka> fromJson(const QJsonObject& object);
    static const QStringList& serializedKeys();
};

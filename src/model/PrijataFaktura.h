#pragma once
// An invoice that a company has received from a supplier; it feeds the deductible VAT.

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

struct PrijataFaktura
{
    std::optional<qint64> id;
    qint64 firmaId = 1;
    QString dodavatelNazev;
    std::optional<QString> dodavatelDic;
    QString cisloDokladu;
    QDate datumVystaveni;
    std::optional<QDate> datumZdanPlneni;
    double celkovaCastka = 0.0;
    double dphCastka = 0.0;
    double bezDphCastka = 0.0;
    std::optional<QString> poznamka;

    QJsonObject toJson() const;
    static std::optional<PrijataFaktura> fromJson(const QJsonObject& object);
    static const QStringList& serializedKeys();
};

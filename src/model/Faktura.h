#pragma once
// An invoice that a company has issued to one of its clients. The totals hold what the constructing
// code put in; the record never derives them.

#include "StavFaktury.h"
#include "TypFaktury.h"

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

struct Faktura
{
    std::optional<qint64> id;
    qint64 firmaId = 1;
    QString cisloFaktury;
    TypFaktury typ = TypFaktury::faktura;
    qint64 klientId = 0;
    QDate datumVystaveni;
    QDate datumSplatnosti;
    std::optional<QDate> datumZdanPlneni;
    std::optional<QDate> datumUhrazeni;
    double celkovaCastka = 0.0;
    double dphCastka = 0.0;
    double bezDphCastka = 0.0;
    QString mena = QStringLiteral("CZK");
    StavFaktury stav = StavFaktury::vystavena;
    std::optional<QString> poznamka;
    std::optional<qint64> souvisejiciFakturaId;
    std::optional<QString> variabilni;
    std::optional<QString> konstantni;
    std::optional<QString> zpusobPlatby;
    std::optional<QDate> vytvoreno;

    QJsonObject toJson() const;
    static std::optional<Faktura> fromJson(const QJsonObject& object);
    static const QStringList& serializedKeys();
};

#pragma once
// One item line of an issued invoice, named by the invoice's id.

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

struct PolozkaFaktury
{
    std::optional<qint64> id;
    qint64 fakturaId = 0;
    QString nazev;
    double pocet = 0.0;
    QString jednotka = QStringLiteral("ks");
    double cenaBezDph = 0.0;
    double sazbaDph = 0.0;
    double celkemBezDph = 0.0;
    double celkemSDph = 0.0;

    QJsonObject toJson() const;
    static std::optional<PolozkaFaktury> fromJson(const QJsonObject& object);
    static const QStringList& serializedKeys();
};

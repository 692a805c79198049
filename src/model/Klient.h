#pragma once
// A client of one company, named by the company's id. A plain value like every record.

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

struct Klient
{
    std::optional<qint64> id;
    qint64 firmaId = 1;
    QString nazev;
    std::optional<QString> ico;
    std::optional<QString> dic;
    std::optional<QString> adresa;
    std::optional<QString> mesto;
    std::optional<QString> psc;
    std::optional<QString> email;
    std::optional<QString> telefon;
    std::optional<QString> poznamka;
    std::optional<QDate> vytvoreno;

    // An e-mail address as it is stored: without the blanks at its ends, which a pasted address often
    // brings along unseen and no address has; absent when nothing else is there. What is inside is kept,
    // so an address that is no single address stays visible as such.
    static std::optional<QString> emailFromText(const QString& text);

    QJsonObject toJson() const;
    static std::optional<Klient> fromJson(const QJsonObject& object);
    static const QStringList& serializedKeys();
};

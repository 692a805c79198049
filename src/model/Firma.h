#pragma once
// A company whose invoicing and VAT records the user keeps. A plain value: every field is read and
// written directly, nothing is validated or derived.

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

struct Firma
{
    std::optional<qint64> id;
    QString nazev;
    std::optional<QString> ico;
    std::optional<QString> dic;
    std::optional<QString> adresa;
    std::optional<QString> mesto;
    std::optional<QString> psc;
    std::optional<QString> email;
    std::optional<QString> telefon;
    std::optional<QString> bankaNazev;
    std::optional<QString> bankaUcet;
    std::optional<QString> bankaIban;
    std::optional<QString> bankaSwift;
    bool plavecDph = true;
    double sazbaDph = 21.0;
    bool aktivni = true;
    std::optional<QDate> vytvoreno;
    // What the tax office knows the company by in the VAT filings: the codes of its tax office (up to
    // 3 digits) and workplace (up to 4 digits), the CZ-NACE code of its main activity (up to 6
    // digits), and whether it is a natural ("F") or a legal ("P") person.
    std::optional<QString> cUfo;
    std::optional<QString> cPracufo;
    std::optional<QString> cOkec;
    std::optional<QString> typDs;

    QJsonObject toJson() const;
    // No record when a required key is missing or a value is of the wrong kind.
    static std::optional<Firma> fromJson(const QJsonObject& object);
    static const QStringList& serializedKeys();
};

#pragma once
// The value of one positional parameter ("?") of a statement. Every value crosses into SQL as a bound
// parameter, never spliced into the statement text.

#include "DatabaseValue.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <variant>

class QueryParameter
{
public:
    // The kinds in the order a parameter is tested when it is bound.
    enum class Kind
    {
        text,
        integer,
        real,
        boolean,
        date,
        null,
        unsupported,
        refused, // a value that cannot be stored as it is: the write is refused with the reason
    };

    QueryParameter(const QString& text);
    QueryParameter(const char* utf8Text);
    QueryParameter(int integer);
    QueryParameter(qint64 integer);
    QueryParameter(double real);
    QueryParameter(bool boolean);
    // A point in time, bound as ISO 8601 UTC text with whole seconds ("2024-05-01T08:00:00Z").
    QueryParameter(const QDateTime& date);
    QueryParameter(DatabaseNull);

    // Maps a variant of a known kind (text, integers, real, bool, date-time, null) to that kind;
    // any other type becomes an unsupported parameter that a write refuses, naming the type.
    static QueryParameter fromVariant(const QVariant& value);
    // A value the caller knows cannot be stored faithfully (for example a date outside the four-digit
    // years): binding it fails the write with `reason` instead of storing something else.
    static QueryParameter refused(const QString& reason);

    Kind kind() const;
    QString text() const;
    qint64 integer() const;
    double real() const;
    bool boolean() const;
    QDateTime date() const;
    // The type's name of an unsupported parameter, for the refusal line.
    QString typeName() const;
    // Why a refused parameter cannot be stored.
    QString refusalReason() const;

private:
    struct Unsupported
    {
        QString typeName;
    };
    struct Refused
    {
        QString reason;
    };
    QueryParameter(Unsupported unsupported);
    QueryParameter(Refused refused);

    std::variant<QString, qint64, double, bool, QDateTime, DatabaseNull, Unsupported, Refused> m_value;
};

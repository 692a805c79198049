#pragma once
// The one kind of error the file encryption throws: a Czech description of what failed (reading, the
// encrypted form, authentication, the key or writing). Only the database manager catches it.

#include <QString>

#include <stdexcept>

class FileEncryptionError : public std::runtime_error
{
public:
    enum class Kind
    {
        Read,
        CombinedForm,
        Authentication,
        Key,
        Cipher,
        Random,
        Write,
    };

    FileEncryptionError(Kind kind, const QString& description)
        : std::runtime_error(description.toStdString()), m_kind(kind), m_description(description)
    {}

    Kind kind() const { return m_kind; }
    QString description() const { return m_description; }

private:
    Kind m_kind;
    QString m_description;
};

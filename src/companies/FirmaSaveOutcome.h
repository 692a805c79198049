#pragma once
// What became of one save of a company: stored (with the company's id), refused because its name or
// IČO is taken, or lost to a database failure. The editor shows its success banner and binds to the
// new company only for a stored save.

#include <QtGlobal>

#include <optional>

struct FirmaSaveOutcome
{
    enum class Kind
    {
        saved,
        duplicate,
        failed,
    };

    Kind kind = Kind::failed;
    // The stored company's id; present exactly when kind is saved.
    std::optional<qint64> id;

    static FirmaSaveOutcome saved(qint64 id) { return {Kind::saved, id}; }
    static FirmaSaveOutcome duplicate() { return {Kind::duplicate, std::nullopt}; }
    static FirmaSaveOutcome failed() { return {Kind::failed, std::nullopt}; }

    bool isSaved() const { return kind == Kind::saved; }
};

#pragma once
// What became of one save of a record: stored (with the record's id), refused because it duplicates
// another record (its name or IČO is taken), or lost to a database failure. The repository answers
// its company and client writes with it, the view models pass it on, and every editor's save callback
// returns it: an editor closes, or shows its success banner, only for a stored save. Qt Core only.

#include <QtGlobal>

#include <optional>

struct SaveOutcome
{
    enum class Kind
    {
        saved,
        duplicate,
        failed,
    };

    Kind kind = Kind::failed;
    // The stored record's id; present exactly when kind is saved.
    std::optional<qint64> id;

    static SaveOutcome saved(qint64 id) { return {Kind::saved, id}; }
    static SaveOutcome duplicate() { return {Kind::duplicate, std::nullopt}; }
    static SaveOutcome failed() { return {Kind::failed, std::nullopt}; }
    // The answer of an insert that returns the new id, -1 for a duplicate and 0 (or less) for a failure.
    static SaveOutcome fromNewId(qint64 id)
    {
        if (id > 0)
            return saved(id);
        return id == -1 ? duplicate() : failed();
    }

    bool isSaved() const { return kind == Kind::saved; }
    bool isDuplicate() const { return kind == Kind::duplicate; }
    bool isFailed() const { return kind == Kind::failed; }
    bool operator==(const SaveOutcome&) const = default;
};

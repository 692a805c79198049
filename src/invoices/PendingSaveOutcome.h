#pragma once
// Stand-in until the shared save outcome of the widget kit is there.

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
    std::optional<qint64> id;

    static SaveOutcome saved(qint64 id) { return {Kind::saved, id}; }
    static SaveOutcome duplicate() { return {Kind::duplicate, std::nullopt}; }
    static SaveOutcome failed() { return {Kind::failed, std::nullopt}; }

    bool isSaved() const { return kind == Kind::saved; }
};

#pragma once
// Tells whether a file is a database this application can take in place of its own: a sound SQLite 3
// file whose schema is exactly the one the application makes (or that of an earlier build, which lacks
// only columns and indexes a start adds). Nothing the file defines is ever run: its schema is read
// from sqlite_master and compared, no view is queried, no trigger can fire. Imports, downloads and
// conflict copies check a file with it before anything is replaced or kept.
//
// Every look is bounded in time whatever the file holds: the header is checked against the file's
// size before SQLite reads a page, and SQLite's own checks are interrupted after a time limit.

#include <QString>

#include <chrono>
#include <optional>

struct sqlite3;

class DatabaseFileCheck
{
public:
    // The two headlines of a refusal; a detail in Czech may follow after a colon.
    static inline const QString kNotADatabase = QStringLiteral("Soubor není databáze Redadoro.");
    static inline const QString kDamaged = QStringLiteral("Databáze v souboru je poškozená.");
    // Longest a check of a file offered from outside may take; a larger file than any real business
    // keeps is refused after it rather than holding the application.
    static constexpr std::chrono::seconds kTimeLimit{20};
    // Longest the start's look at its own database may take; a file too large to be looked at in
    // it is opened without the look.
    static constexpr std::chrono::seconds kStartTimeLimit{3};

    // None when the file is fit; otherwise the Czech reason why it is not. The file is opened read
    // only and never changed.
    static std::optional<QString> problem(const QString& path);

    // The start's cheap look at the application's own plain database file: the header against the
    // size and the schema readable, bounded by kStartTimeLimit; the data pages are left to the first
    // read or write that meets them. None when the file is missing or empty (a new database), sound
    // as far as looked at, too large to be looked at in that time, or has a journal beside it that the
    // open will roll back first; otherwise the Czech reason of the damage.
    static std::optional<QString> damage(const QString& path);

    // The file opened only to be looked at: immutable, so SQLite takes no locks and makes no -wal or
    // -shm files beside it, even when the file says it is in WAL mode; triggers and views are switched
    // off and the schema is not trusted. Null when it cannot be opened; the caller closes it with
    // sqlite3_close.
    static sqlite3* openToLookAt(const QString& path);
};

#pragma once
// Tells whether a file is a database this application can take in place of its own: a SQLite 3
// file whose integrity check answers "ok", that has the companies table, and every table of which
// can be read by this SQLite. Imports and downloads check a file with it before anything is replaced.

#include <QString>

#include <optional>

struct sqlite3;

class DatabaseFileCheck
{
public:
    // None when the file is fit; otherwise the Czech reason why it is not. The file is opened read
    // only and never changed.
    static std::optional<QString> problem(const QString& path);

    // The file opened only to be looked at: immutable, so SQLite takes no locks and makes no -wal or
    // -shm files beside it, even when the file says it is in WAL mode. Null when it cannot be opened;
    // the caller closes it with sqlite3_close.
    static sqlite3* openToLookAt(const QString& path);
};

#pragma once
// Tells the rest of the application that the database file was replaced under the connection (a
// download or an import), so that the screen on show reads its data again, and that a read or write
// found the file damaged, so that the user is told.

#include <QObject>

class DatabaseNotifier : public QObject
{
    Q_OBJECT

public:
    static DatabaseNotifier& instance();

signals:
    void databaseReplaced();
    // Once in a run, when a read or write first meets damage; the connection is closed by then.
    void databaseDamaged();

private:
    DatabaseNotifier() = default;
};

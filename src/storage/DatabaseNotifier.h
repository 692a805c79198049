#pragma once
// Tells the rest of the application that the database file was replaced under the connection (a
// download or an import), so that the screen on show reads its data again.

#include <QObject>

class DatabaseNotifier : public QObject
{
    Q_OBJECT

public:
    static DatabaseNotifier& instance();

signals:
    void databaseReplaced();

private:
    DatabaseNotifier() = default;
};

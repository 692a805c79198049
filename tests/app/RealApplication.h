#pragma once
// What the tests that run the real application read of it: the lines it prints when the database is
// open for the run and when it has been saved and encrypted at the end, the name of the database file,
// and the entries of a folder as those tests compare them.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

namespace redadoro::test {
inline const QByteArray kReadyLine = QByteArrayLiteral("Databáze dešifrována pro přístup");
inline const QByteArray kSavedLine = QByteArrayLiteral("Databáze uložena a zašifrována");
inline const QString kFileName = QStringLiteral("zeravoze.db");

// Every entry of folder, hidden ones included, by name.
inline QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}
} // namespace redadoro::test

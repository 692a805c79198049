// A child process of the CSV import test, killed in the middle of an import. It opens the database of
// its data folder (the test's, given through the environment), stores one client of its own, and then
// imports a long CSV text of clients into the same company. It prints "stored" once its own client is
// committed and "importing N" after each slice of the import; after HELD records it stops in the middle
// of the import, its transaction open and its rows written, and waits to be killed.

#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "KlientiImport.h"
#include "MemoryKeyStore.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace {
constexpr int kUsageError = 64;
constexpr int kStoreError = 65;
constexpr int kImportError = 66;
constexpr std::chrono::milliseconds kSlice{10};

void say(const QByteArray& line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return kUsageError;
    const int records = QByteArray(argv[1]).toInt();
    const int held = QByteArray(argv[2]).toInt();
    DatabaseManager::setKeyStore(std::make_shared<MemoryKeyStore>());

    DatabaseRepository repository;
    if (repository.addKlient(Klient{.firmaId = 1, .nazev = QStringLiteral("Stálý klient")}) <= 0)
        return kStoreError;
    say("stored");

    QString csv = QStringLiteral("Název,IČO,Město\n");
    for (int i = 0; i < records; ++i)
        csv += QStringLiteral("Importovaný klient %1,%2,Brno\n").arg(i).arg(10000000 + i);
    KlientiImport import(csv, 1);
    if (!import.start())
        return kImportError;
    while (import.proceed(kSlice)) {
        say("importing " + QByteArray::number(import.recordsRead()));
        if (import.recordsRead() >= held) {
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    return kImportError;
}

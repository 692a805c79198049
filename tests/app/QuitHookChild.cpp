// A small program for the quit hook tests. With "close", "quit-action" or "signal" it opens a window
// with a quit hook of its own that prints "hook ran", then ends the way its argument says (close the
// window, trigger the quit action, or wait for a signal). With "slow-hook" it waits for a signal, and
// its hook then waits for an answer in a local event loop and says whether it got it. With "application" it
// starts the real Application (database, window and the quit hook that saves and encrypts) with its key held
// in memory, and waits for a signal; every alert is printed as it is shown ("alert: title: message"). A
// second argument adds the client "Théta" and then changes the world under the running application:
// "key-removed" (the keyring item is removed), "key-refused" (removed, and the keyring refuses to
// store it again) or "full-disk" (no file can grow). After the loop the keyring and the disk are as
// before and a next start prints what it tells and how many clients "Théta" it reads.

#include "Application.h"
#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "MainWindow.h"
#include "MemoryKeyStore.h"
#include "QuitHook.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <memory>

#include <sys/resource.h>

namespace {
constexpr std::chrono::milliseconds kSlowHookAnswer{400};
// Smaller than the database: its encrypted copy cannot be written, as on a full disk.
constexpr rlim_t kFullDiskFileSize = 8192;

void printLine(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

void printLine(const QString& line)
{
    printLine(line.toUtf8().constData());
}

// Answers as the scripted dialogs do, and prints every alert at the moment it is shown.
class PrintingDialogs : public platform::ScriptedDialogs
{
public:
    void showAlert(QWidget* parent, platform::AlertStyle style, const QString& title,
                   const QString& message) override
    {
        ScriptedDialogs::showAlert(parent, style, title, message);
        printLine(QStringLiteral("alert: ") + title + QStringLiteral(": ") +
                  QString(message).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
};

int clientsNamedTheta()
{
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(DatabaseManager::shared().db(),
                           "SELECT COUNT(*) FROM klienti WHERE nazev = 'Théta'", -1, &statement,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

int runApplication(QApplication& app, const QString& change)
{
    auto keyring = std::make_shared<MemoryKeyStore>();
    DatabaseManager::setKeyStore(keyring);
    PrintingDialogs dialogs;
    rlimit fileSize{};
    getrlimit(RLIMIT_FSIZE, &fileSize);
    std::optional<QByteArray> key;
    int status = 0;
    {
        Application application;
        if (!application.start())
            return 1;
        if (!change.isEmpty()) {
            DatabaseRepository().addKlient(Klient{.firmaId = 1, .nazev = QStringLiteral("Théta")});
            key = keyring->item();
        }
        if (change == QLatin1String("key-removed") || change == QLatin1String("key-refused"))
            keyring->setItem(std::nullopt);
        if (change == QLatin1String("key-refused"))
            keyring->setWriteFailure(QStringLiteral("Kolekce je zamčená"));
        if (change == QLatin1String("full-disk")) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited = fileSize;
            limited.rlim_cur = kFullDiskFileSize;
            setrlimit(RLIMIT_FSIZE, &limited);
        }
        QTimer::singleShot(0, &application, [] { printLine("ready"); });
        status = app.exec();
        printLine("loop ended");
    }
    if (change.isEmpty())
        return status;

    setrlimit(RLIMIT_FSIZE, &fileSize);
    keyring->setWriteFailure(std::nullopt);
    if (!keyring->item())
        keyring->setItem(key);
    DatabaseManager::resetSharedForTesting();
    DatabaseManager& next = DatabaseManager::shared();
    if (next.startupProblem())
        printLine(QStringLiteral("next start problem: ") + next.startupProblem()->title);
    if (next.startupNotice())
        printLine(QStringLiteral("next start notice: ") + next.startupNotice()->title + QStringLiteral(": ") +
                  next.startupNotice()->message);
    printLine(QStringLiteral("clients Théta: ") + QString::number(clientsNamedTheta()));
    next.saveAndEncrypt();
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Redadoro"));
    app.setApplicationName(QStringLiteral("Redadoro"));
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("application"))
        return runApplication(app, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());

    QuitHook hook([&mode] {
        printLine("hook ran");
        if (mode != QLatin1String("slow-hook"))
            return;
        // Waits for an answer in a local loop, as the quit waits for the keyring.
        QEventLoop loop;
        bool answered = false;
        QTimer::singleShot(kSlowHookAnswer, &loop, [&] {
            answered = true;
            loop.quit();
        });
        loop.exec();
        printLine(answered ? "hook finished its work" : "hook cut short");
    });
    hook.handleTerminationSignals();
    MainWindow window(new QWidget);
    window.show();
    QTimer::singleShot(0, &window, [&] {
        if (mode == QLatin1String("close"))
            window.close();
        else if (mode == QLatin1String("quit-action"))
            window.quitAction()->trigger();
        printLine("ready");
    });
    const int status = app.exec();
    // A second chance to run, as a late aboutToQuit would give: the hook must not run again.
    hook.runOnce();
    printLine("loop ended");
    return status;
}

#include "Application.h"

#include "ActiveFirmaCheck.h"
#include "AppState.h"
#include "CloudSync.h"
#include "DatabaseManager.h"
#include "DatabaseNotifier.h"
#include "DatabaseRepository.h"
#include "DelayedCall.h"
#include "Dialogs.h"
#include "MailAttachmentFolder.h"
#include "MainWindow.h"
#include "QuitHook.h"
#include "StartupSync.h"

#include <QApplication>
#include <QThreadPool>

Application::Application(QObject* parent) : QObject(parent), m_state(new AppState(this)) {}

Application::~Application() = default;

bool Application::start()
{
    // The start looks at the file's header and schema only: damage in its data is found by the first
    // read or write that meets it, maybe while the file is being opened, and told over the window.
    connect(&DatabaseNotifier::instance(), &DatabaseNotifier::databaseDamaged, this, [this] {
        platform::runSoon(this, [this] {
            const DatabaseManager::StartupProblem problem = DatabaseManager::shared().damagedFileProblem();
            platform::dialogs().showWarning(m_window.get(), problem.title, problem.message);
        });
    });
    // The first database access of the run: lock, key, decryption, open and schema.
    DatabaseManager& database = DatabaseManager::shared();
    if (database.isBlocked()) {
        // Another instance owns the file, or the folder takes no lock: this run touched nothing.
        const DatabaseManager::StartupProblem problem = database.startupProblem().value_or(
            DatabaseManager::StartupProblem{QStringLiteral("Redadoro už běží"),
                                            QStringLiteral("Redadoro je již spuštěno v jiném okně.")});
        platform::dialogs().showWarning(nullptr, problem.title, problem.message);
        return false;
    }

    // What a killed run left: working copies of a synchronization (also in the sync folder) and
    // e-mail attachment folders. The database folder's own temporary files went when it was opened.
    CloudSync::removeLeftovers();
    MailAttachmentFolder::removeLeftovers();

    DatabaseRepository repository;
    ActiveFirmaCheck::selectExistingFirma(*m_state, repository);

    m_quitHook = new QuitHook(
        [] {
            // A synchronization still copying files finishes first; its working copies hold plain data.
            QThreadPool::globalInstance()->waitForDone();
            CloudSync::removeWorkingCopies();
            DatabaseManager& database = DatabaseManager::shared();
            database.saveAndEncrypt();
            // Told before the application ends: the user would otherwise believe the data encrypted.
            if (const std::optional<DatabaseManager::StartupProblem>& problem = database.quitProblem())
                platform::dialogs().showWarning(nullptr, problem->title, problem->message);
        },
        this);
    // A download replaces the database only while no dialog is open over a screen that would reload.
    CloudSync::setReplacementGate(
        [] { return !QApplication::activeModalWidget() && !QApplication::activePopupWidget(); });
    m_quitHook->handleTerminationSignals();

    m_window = std::make_unique<MainWindow>(m_state);
    m_window->show();
    StartupSync::startIfWanted(m_window.get());
    if (database.startupProblem() || database.startupNotice()) {
        // Told over the window, once it is on screen, one after the other.
        platform::runSoon(
            m_window.get(), [this, problem = database.startupProblem(), notice = database.startupNotice()] {
                if (problem)
                    platform::dialogs().showWarning(m_window.get(), problem->title, problem->message);
                if (notice)
                    platform::dialogs().showInformation(m_window.get(), notice->title, notice->message);
            });
    }
    return true;
}

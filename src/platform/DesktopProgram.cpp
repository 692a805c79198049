/*
 * Starts the program without a parent, so it outlives the caller, and reports through done how it
 * ended.
 */
#include "DesktopProgram.h"

#include <QPointer>
#include <QProcess>

namespace platform {
void runDesktopProgram(const QString& program, const QStringList& arguments, QObject* context,
                       std::function<void(const DesktopProgramEnd&)> done)
{
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    // Error output goes to this process's stderr and standard output is discarded, so neither
    // channel has to be read.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    // The guard turns null once context is destroyed. hadContext tells that case apart from a
    // caller who passed no context at all.
    const QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    auto finish = [process, guard, hadContext, done](const DesktopProgramEnd& end) {
        // Disconnecting first keeps a later signal from the same process from calling done again.
        process->disconnect();
        process->deleteLater();
        if ((guard || !hadContext) && done)
            done(end);
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [finish](QProcess::ProcessError error) {
        // Other error kinds are ignored here, and the process may still report through finished.
        if (error == QProcess::FailedToStart)
            finish({DesktopProgramEnd::Kind::failedToStart, 0});
        else if (error == QProcess::Crashed)
            finish({DesktopProgramEnd::Kind::crashed, 0});
    });
    QObject::connect(process, &QProcess::finished, process,
                     [finish](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit)
                             return; // a crash is reported through errorOccurred
                         finish({DesktopProgramEnd::Kind::exited, exitCode});
                     });
    // Returns at once, and the outcome arrives later through the signals on the event loop.
    process->start();
}
} // namespace platform

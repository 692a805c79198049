#pragma once
// Runs one of the desktop's helper programs (xdg-email, xdg-open) with an argument list, never through a
// shell, and tells later how it ended. The program is not a child of the caller: closing a screen must
// not end the mail program or browser it started.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
struct DesktopProgramEnd
{
    enum class Kind
    {
        exited,
        failedToStart,
        crashed,
    };
    Kind kind = Kind::exited;
    // When it exited.
    int exitCode = 0;
};

// done runs later on context's thread, unless context is gone by then (a null context: always).
void runDesktopProgram(const QString& program, const QStringList& arguments, QObject* context,
                       std::function<void(const DesktopProgramEnd&)> done);
} // namespace platform

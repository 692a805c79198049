#pragma once
// The one way the application prints its diagnostics: a UTF-8 line on standard output, flushed at once.
// Tests can capture the lines to check what a step reported.

#include <QString>
#include <QStringList>

namespace redadoro {
void printLine(const QString& line);

// While an instance lives, every printed line is also recorded (one capture at a time).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    bool contains(const QString& text) const;
    void clear();
};
} // namespace redadoro

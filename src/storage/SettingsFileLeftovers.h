#pragma once
// What a killed write of the preferences leaves beside their file: QSettings writes it through a
// temporary file ("Redadoro.conf.XXXXXX", renamed over it) under a lock file ("Redadoro.conf.lock").
// A start removes both once it holds the database lock, so that no other run of ours writes them.

#include <QString>

class SettingsFileLeftovers
{
public:
    // Beside the preferences of this application (QSettings' file).
    static void remove();
    // Beside settingsFile: its temporary files, and its lock file when no process holds that.
    static void removeBeside(const QString& settingsFile);
};

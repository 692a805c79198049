#pragma once
// Tells a QLockFile lock file that names no owner (empty or unreadable) and that no process holds: a
// process killed between creating the file and writing its id into it leaves one, and QLockFile never
// takes it over by itself.

#include <QString>

bool isOwnerlessLock(const QString& path);

#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to a temporary file in
// the target's folder, are flushed to disk and then get the target's name (a new file in one step, where
// the file system allows it) or are renamed over the target.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace redadoro {
// True when the file now holds exactly bytes. On failure the previous file (if any) is untouched and
// errorDescription (when given) receives the system's description of the problem. permissions, when
// given, are those of the new file from the moment it exists.
bool writeAtomically(const QString& path, const QByteArray& bytes, QString* errorDescription = nullptr,
                     std::optional<QFileDevice::Permissions> permissions = std::nullopt);
} // namespace redadoro

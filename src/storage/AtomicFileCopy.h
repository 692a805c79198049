#pragma once
// Whole-file copies that never leave a half-written target: the bytes go to a temporary file in the
// target's folder, which is flushed to disk and then renamed over the target. A crash, a kill or a
// full disk in the middle leaves the old target whole. Copies are readable by the owner only.

#include <QString>

namespace fileops {
// Copies source to target, replacing an existing target (a symbolic link at target is replaced by the
// file, never followed). False with a Czech reason when any step fails; the target is then untouched.
bool copyFileAtomically(const QString& source, const QString& target, QString* error = nullptr);
// Renames from over to within one folder and flushes the folder, so the rename survives a crash.
bool renameDurably(const QString& from, const QString& to, QString* error = nullptr);
// The system's text for an errno value.
QString systemErrorText(int code);
} // namespace fileops

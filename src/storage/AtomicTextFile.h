#pragma once
// Writes a whole text file so that a crash, a kill or a full disk never leaves it half written: the
// UTF-8 bytes (no byte-order mark) go to a temporary file in the same folder, are flushed to disk, and
// the temporary file then becomes the target (a new one appears under its name in one step where the
// file system allows it). A failed write leaves an existing file as it was.

#include <QString>

class AtomicTextFile
{
public:
    // False on failure, with the system's reason in errorDescription.
    static bool write(const QString& path, const QString& text, QString* errorDescription = nullptr);
};

/*
 * Encodes the text as UTF-8 and hands it to writeAtomically unchanged.
 */
#include "AtomicTextFile.h"

#include "AtomicWrite.h"

bool AtomicTextFile::write(const QString& path, const QString& text, QString* errorDescription)
{
    return redadoro::writeAtomically(path, text.toUtf8(), errorDescription);
}

/*
 * Turns a SQLite result code into a short Czech phrase for messages the user reads.
 */
#include "SqliteErrorText.h"

#include <sqlite3.h>

namespace redadoro {
QString sqliteErrorText(int code)
{
    constexpr int kPrimaryMask = 0xff;
    // Extended codes keep their primary code in the low byte. For example, SQLITE_IOERR_READ (266)
    // masked with 0xff gives 10, which is SQLITE_IOERR.
    switch (code & kPrimaryMask) {
    case SQLITE_NOTADB: return QStringLiteral("soubor není databáze SQLite nebo je zašifrovaný");
    case SQLITE_CORRUPT: return QStringLiteral("databáze je poškozená");
    case SQLITE_FULL: return QStringLiteral("disk je plný");
    case SQLITE_IOERR: return QStringLiteral("chyba při čtení nebo zápisu souboru");
    case SQLITE_CANTOPEN: return QStringLiteral("soubor nelze otevřít");
    case SQLITE_READONLY: return QStringLiteral("soubor je jen pro čtení");
    case SQLITE_PERM: return QStringLiteral("k souboru chybí oprávnění");
    case SQLITE_NOMEM: return QStringLiteral("nedostatek paměti");
    // Both codes mean another connection holds the database, so they share one text.
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("databáze je právě zamčená jiným přístupem");
    case SQLITE_TOOBIG: return QStringLiteral("data jsou příliš velká");
    case SQLITE_INTERRUPT: return QStringLiteral("operace byla přerušena");
    case SQLITE_CONSTRAINT: return QStringLiteral("data porušují pravidla databáze");
    // The unknown case shows the full code as given, not the masked one.
    default: return QStringLiteral("chyba databáze (kód %1)").arg(code);
    }
}
} // namespace redadoro

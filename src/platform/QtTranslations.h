#pragma once
// Qt's own Czech texts: the buttons of message boxes ("Zrušit") and the file dialogs ("Uložit jako",
// "Otevřít") come from Qt's catalogue qtbase_cs (Debian qt6-translations-l10n), not from our code.

class QCoreApplication;

namespace platform {
// Installs the catalogue into app for as long as app lives; false when it is not installed on the
// machine (Qt's English texts stay then).
bool installQtCzechTranslations(QCoreApplication& app);
} // namespace platform

#pragma once
// SQLite's result codes in Czech words, for messages the user reads: SQLite's own messages are English.

#include <QString>

namespace redadoro {
// A short Czech description of a SQLite result code (primary or extended), in lower case.
QString sqliteErrorText(int code);
} // namespace redadoro

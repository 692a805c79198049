#pragma once
// The texts of the received-invoice and deduction rows, shared by the list models (what a screen
// reader hears) and the row painters (what is drawn).

#include "DphOdpocetPolozka.h"
#include "PrijataFaktura.h"

#include <QDate>
#include <QString>

namespace received {
// "05.03.2025": day and month with leading zeros, the same on every desktop.
QString formatDate(const QDate& date);
// The line under a deduction's date: its note when it has a non-empty one (a note of spaces is shown
// as it is), else "Položka odpočtu DPH".
QString odpocetNoteLine(const DphOdpocetPolozka& polozka);
// "Základ: 1 000 Kč · DPH: 210 Kč".
QString odpocetDetailLine(const DphOdpocetPolozka& polozka);
} // namespace received

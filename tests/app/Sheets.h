#pragma once
// Every sheet of the application with a little sample data, built over a given parent window, for the
// tests that look at the sheets on a laptop's screen. The screens of those tests (screens.json) are a
// 1400 × 900 monitor and, right of it, a 1366 × 768 laptop.

#include "DphOdpocetEditView.h"
#include "FakturaDetailView.h"
#include "FakturaEditView.h"
#include "FirmaEditView.h"
#include "ImportCSVView.h"
#include "KlientEditView.h"
#include "PrijataFakturaEditView.h"

#include <QDialog>
#include <QList>
#include <QPoint>

#include <functional>
#include <utility>

namespace redadoro::test {
using SheetFactory = std::function<QDialog*(QWidget* parent)>;

// Where a window stands to open on the laptop's screen.
constexpr QPoint kLaptopTopLeft(1400 + 20, 20);

inline QList<std::pair<const char*, SheetFactory>> allSheets()
{
    return {
        {"faktura-editor",
         [](QWidget* parent) -> QDialog* {
             return new FakturaEditView(
                 std::nullopt,
                 [](const Faktura&, const QList<PolozkaFaktury>&) { return SaveOutcome::failed(); },
                 [] { return qint64(1); }, parent);
         }},
        {"prijata-faktura-editor",
         [](QWidget* parent) -> QDialog* {
             return new PrijataFakturaEditView(std::nullopt, nullptr, parent);
         }},
        {"dph-odpocet-editor",
         [](QWidget* parent) -> QDialog* { return new DphOdpocetEditView(std::nullopt, nullptr, parent); }},
        {"firma-editor",
         [](QWidget* parent) -> QDialog* { return new FirmaEditView(std::nullopt, nullptr, parent); }},
        {"klient-editor",
         [](QWidget* parent) -> QDialog* { return new KlientEditView(std::nullopt, nullptr, parent); }},
        {"faktura-detail",
         [](QWidget* parent) -> QDialog* {
             Faktura faktura;
             faktura.id = 1;
             faktura.cisloFaktury = QStringLiteral("2025000001");
             faktura.datumVystaveni = QDate(2025, 3, 1);
             faktura.datumSplatnosti = QDate(2025, 3, 15);
             faktura.bezDphCastka = 1000;
             faktura.dphCastka = 210;
             faktura.celkovaCastka = 1210;
             return new FakturaDetailView(
                 faktura, [] {}, [] {}, parent);
         }},
        {"klienti-import", [](QWidget* parent) -> QDialog* { return new ImportCSVView(nullptr, parent); }},
    };
}
} // namespace redadoro::test

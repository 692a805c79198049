#pragma once
// Turns an issued invoice into the PDF that the customer receives: the Czech invoice document with its
// payment QR code, printed on as many A4 pages as it needs. Callable from any thread.

#include "Faktura.h"
#include "Firma.h"
#include "Klient.h"
#include "PolozkaFaktury.h"

#include <QByteArray>
#include <QList>

#include <chrono>
#include <optional>

class PDFGenerator
{
public:
    PDFGenerator();
    // Tests and benchmarks shorten the pause that the page gets for layout before it is printed.
    explicit PDFGenerator(std::chrono::milliseconds settlePause);

    // Call once before the QApplication is created: the HTML engine shares the application's OpenGL
    // context and reads its Chromium switches when it starts.
    static void prepareApplication();

    // The PDF bytes, or none on any failure (logged). Off the GUI thread the work is handed to the GUI
    // thread and waited for at most 30 s.
    std::optional<QByteArray> generateFakturaPDF(const Faktura& faktura, const Firma& firma,
                                                 const Klient& klient,
                                                 const QList<PolozkaFaktury>& polozky) const;

private:
    std::chrono::milliseconds m_settlePause;
};

/*
 * Checks the invoice PDF end to end: initTestCase generates three invoices once (3,
 * kMediumInvoiceItems and kLongInvoiceItems rows) into a temporary directory, and the later slots
 * inspect those files with the pdfinfo, pdftotext, pdftoppm and zbarimg command-line tools through
 * run(). The generated paths and the log capture m_log are shared state, so initTestCase must
 * succeed first. QtTest runs the slots in declaration order, which progressIsLogged relies on: it
 * reads messages captured during initTestCase, before failedLoadGivesNone clears the log. A few
 * slots build their own PDFs to cover the densest QR code, a worker thread, a failed load and
 * blocked outside requests.
 */
#include "TestMain.h"

#include "HtmlPdfRenderer.h"
#include "Log.h"
#include "PDFGenerator.h"
#include "PaymentQrCode.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

using namespace std::chrono_literals;

namespace {
// The engine reads its switches when it starts; the application object must not exist yet.
const bool engineSwitchesSet = (PDFGenerator::prepareApplication(), true);

// Long enough for layout and the inline image; the product waits 2 s.
constexpr auto kTestSettlePause = 100ms;
// Enough rows to fill at least three pages, which
// longInvoiceFlowsFromTheFirstPageWithItsHeadOnEveryPage requires so that it has a middle page to
// check.
constexpr int kLongInvoiceItems = 80;
// Too many rows for the rest of the first page, few enough for a page of their own.
constexpr int kMediumInvoiceItems = 24;

// The total 1815.0 equals three rows of 605 from items(3), matching the short invoice. The long
// and medium invoices reuse this same total, so only the short one is self-consistent.
Faktura sampleFaktura()
{
    return Faktura{.cisloFaktury = "2025017",
                   .datumVystaveni = QDate(2025, 4, 1),
                   .datumSplatnosti = QDate(2025, 4, 15),
                   .datumZdanPlneni = QDate(2025, 3, 31),
                   .celkovaCastka = 1815.0,
                   .variabilni = "2025017",
                   .konstantni = "0308"};
}

// The account number here is the one the QR tests expect to be printed as the IBAN
// CZ6508000000192000145399.
Firma sampleFirma()
{
    return Firma{.nazev = "Truhlářství Novák",
                 .ico = "12345678",
                 .dic = "CZ12345678",
                 .adresa = "Dlouhá 12",
                 .mesto = "Brno",
                 .psc = "602 00",
                 .email = "novak@example.cz",
                 .telefon = "+420 777 123 456",
                 .bankaUcet = "19-2000145399/0800"};
}

Klient sampleKlient()
{
    return Klient{.nazev = "Pekárna Svoboda s.r.o.",
                  .ico = "87654321",
                  .adresa = "Krátká 3",
                  .mesto = "Olomouc",
                  .psc = "779 00"};
}

// Rows are numbered from 1, and every row has the same amounts: 500 net at 21 % VAT gives 605
// gross.
QList<PolozkaFaktury> items(int count)
{
    QList<PolozkaFaktury> list;
    for (int i = 1; i <= count; ++i)
        list << PolozkaFaktury{.nazev = QStringLiteral("Položka číslo %1").arg(i),
                               .pocet = 1,
                               .cenaBezDph = 500,
                               .sazbaDph = 21,
                               .celkemBezDph = 500,
                               .celkemSDph = 605};
    return list;
}

// Returns a "(program failed: stderr)" marker instead of aborting, so the caller's contains() or
// QCOMPARE fails and shows the tool's error. A run that exceeds 30 s or exits non-zero is treated
// the same way.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    // pdftotext keeps the no-break spaces of the amounts; compare them as plain spaces.
    return QString::fromUtf8(process.readAllStandardOutput()).replace(QChar(0x00A0), QLatin1Char(' '));
}
} // namespace

class TestInvoicePdf : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_shortPdf;
    QString m_longPdf;
    QString m_mediumPdf;
    redadoro::LogCapture m_log;

    // Returns an empty path if the generator produced nothing, the file cannot be opened, or the
    // write is short. Callers test for failure with isEmpty().
    QString save(const QString& name, const std::optional<QByteArray>& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
            return {};
        return path;
    }

    // If pdfinfo fails, the marker text has no "Pages:" line, so captured(1) is empty and toInt()
    // yields 0.
    static int pageCount(const QString& pdf)
    {
        static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
        return pages.match(run("pdfinfo", {pdf})).captured(1).toInt();
    }

    // Page numbers start at 1. The "-" argument sends the text to standard output instead of to a
    // file.
    static QString pageText(const QString& pdf, int page)
    {
        return run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    }

    // Only page 1, where the QR code sits, is rasterised. -singlefile makes the output exactly
    // prefix + ".png", and the dpi in the prefix keeps the 150 and 300 dpi images apart. --raw
    // prints only the payload, and trimmed() drops the trailing newline so the result compares
    // equal to the payment text.
    static QString decodedQrCode(const QString& pdf, int dpi)
    {
        const QString prefix = pdf + QStringLiteral(".page%1").arg(dpi);
        run("pdftoppm",
            {"-r", QString::number(dpi), "-png", "-f", "1", "-l", "1", "-singlefile", pdf, prefix});
        return run("zbarimg", {"--quiet", "--raw", prefix + ".png"}).trimmed();
    }

    // Looks for the engine library among this process's memory mappings, which exist only on Linux
    // through /proc.
    static bool webEngineMapped()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
    }

private slots:
    // One generator with the short test pause produces all three shared PDFs. An empty path stops
    // the whole test case here, not in the later slots.
    void initTestCase()
    {
        QVERIFY(engineSwitchesSet);
        QVERIFY(m_dir.isValid());
        // The HTML engine is a plugin loaded with the first PDF: a program that makes none never maps it.
        QVERIFY(!webEngineMapped());
        const PDFGenerator generator(kTestSettlePause);
        m_shortPdf = save("short.pdf", generator.generateFakturaPDF(sampleFaktura(), sampleFirma(),
                                                                    sampleKlient(), items(3)));
        QVERIFY(!m_shortPdf.isEmpty());
        m_longPdf = save("long.pdf", generator.generateFakturaPDF(sampleFaktura(), sampleFirma(),
                                                                  sampleKlient(), items(kLongInvoiceItems)));
        QVERIFY(!m_longPdf.isEmpty());
        m_mediumPdf =
            save("medium.pdf", generator.generateFakturaPDF(sampleFaktura(), sampleFirma(), sampleKlient(),
                                                            items(kMediumInvoiceItems)));
        QVERIFY(!m_mediumPdf.isEmpty());
    }

    // Passes only because initTestCase has already generated a PDF in this same process.
    void engineIsLoadedWithTheFirstPdf() { QVERIFY(webEngineMapped()); }

    // These messages come from the three generations in initTestCase. A later slot clears m_log,
    // so this check must stay declared before failedLoadGivesNone.
    void progressIsLogged()
    {
        QVERIFY(m_log.contains("📄 PDFGenerator: Začínám generování PDF pomocí NSPrintOperation"));
        QVERIFY(m_log.contains("📄 Faktura: 2025017, Položek: 3"));
        QVERIFY(m_log.contains("📄 HTML vygenerováno, délka: "));
        QVERIFY(m_log.contains("📄 WebView didFinish navigation"));
        QVERIFY(m_log.contains("📄 WebView načten, čekám na vykreslení..."));
        QVERIFY(m_log.contains("✅ PDF úspěšně vygenerováno pomocí createPDF, velikost: "));
    }

    void shortInvoiceIsOneA4Page()
    {
        const QString info = run("pdfinfo", {m_shortPdf});
        // The width accepts 594 or 595 points, so either rounding of the A4 width (about 595.3 pt)
        // passes.
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+59[45]\\.\\d+ x 841\\.\\d+ pts \\(A4\\)")),
                 qPrintable(info));
        QCOMPARE(pageCount(m_shortPdf), 1);
    }

    void pdfShowsHeadingPartiesDatesAndTotal()
    {
        // -layout keeps a label and its value on one line, which phrases such as "Celkem k úhradě:
        // 1 815,00 Kč" need.
        const QString text = run("pdftotext", {"-layout", m_shortPdf, "-"});
        for (const char* expected :
             {"Faktura - daňový doklad", "č. 2025017", "Dodavatel", "Truhlářství Novák", "Odběratel",
              "Pekárna Svoboda s.r.o.", "IČ: 87654321", "Datum vystavení: 01.04.2025",
              "Datum zdan. plnění: 31.03.2025", "Datum splatnosti: 15.04.2025", "Variabilní symbol: 2025017",
              "Položka číslo 3", "1 815,00 Kč", "Celkem k úhradě: 1 815,00 Kč",
              "Vytiskla: Truhlářství Novák, 01.04.2025"})
            QVERIFY2(text.contains(expected), qPrintable(QString::fromUtf8(expected) + "\n---\n" + text));
    }

    void longInvoiceKeepsEveryPage()
    {
        const int pages = pageCount(m_longPdf);
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        const QString first = pageText(m_longPdf, 1);
        const QString last = pageText(m_longPdf, pages);
        QVERIFY(first.contains("Faktura - daňový doklad"));
        QVERIFY(last.contains("Celkem k úhradě"));
        const QString all = run("pdftotext", {m_longPdf, "-"});
        // The trailing "\n" stops "Položka číslo 1" from also matching rows 10 to 19 and 80.
        for (int i = 1; i <= kLongInvoiceItems; ++i)
            QVERIFY2(all.contains(QStringLiteral("Položka číslo %1\n").arg(i)),
                     qPrintable(QString::number(i)));
    }

    void longInvoiceFlowsFromTheFirstPageWithItsHeadOnEveryPage()
    {
        const int pages = pageCount(m_longPdf);
        QVERIFY(pages >= 3);
        QVERIFY2(pageText(m_longPdf, 1).contains("Položka číslo 1\n"), "the table starts below the parties");
        // Checks only the middle pages, since the last page may hold just the totals. Each middle
        // page must repeat the table head "Označení dodávky" and carry at least one row.
        for (int page = 2; page < pages; ++page) {
            const QString text = pageText(m_longPdf, page);
            QVERIFY2(text.contains("Označení dodávky"), qPrintable(QString::number(page)));
            QVERIFY2(text.contains("Položka číslo"), qPrintable(QString::number(page)));
        }
    }

    // Finds the first page that holds row 1, then requires row 24 on that same page. The 24 rows
    // therefore moved to a fresh page as a block rather than splitting.
    void tableThatFitsOnAPageIsNotSplit()
    {
        const int pages = pageCount(m_mediumPdf);
        int withFirstRow = 0;
        for (int page = 1; page <= pages && !withFirstRow; ++page)
            if (pageText(m_mediumPdf, page).contains("Položka číslo 1\n"))
                withFirstRow = page;
        QVERIFY(withFirstRow > 0);
        QVERIFY(pageText(m_mediumPdf, withFirstRow)
                    .contains(QStringLiteral("Položka číslo %1\n").arg(kMediumInvoiceItems)));
    }

    void printedQrCodeScansAsThePaymentText_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("150 dpi") << 150;
        QTest::newRow("300 dpi") << 300;
    }
    // Each row compares the scanned payload both with PaymentQrCode's own text and with a literal
    // string, so a change in either the encoder or the print shows up.
    void printedQrCodeScansAsThePaymentText()
    {
        QFETCH(int, dpi);
        const QString decoded = decodedQrCode(m_shortPdf, dpi);
        const std::optional<QString> expected = PaymentQrCode::paymentText(sampleFaktura(), sampleFirma());
        QVERIFY(expected);
        QCOMPARE(decoded, *expected);
        QCOMPARE(decoded,
                 QString("SPD*1.0*ACC:CZ6508000000192000145399*AM:1815.00*CC:CZK*X-VS:2025017*X-KS:0308"
                         "*MSG:2025017"));
    }

    void densestPaymentCodeStillScansFromA300DpiPrint()
    {
        // Every segment at its longest: the symbol has the most modules the box will ever hold, about
        // 0.4 mm each, which an office printer keeps sharp while a 150 dpi raster no longer resolves it.
        Faktura faktura = sampleFaktura();
        faktura.cisloFaktury = QStringLiteral("FA-2025/").leftJustified(70, QLatin1Char('X'));
        faktura.variabilni = "1234567890";
        faktura.konstantni = "0123456789";
        // The largest amount that still fits in ten characters, so the AM field is at its longest.
        faktura.celkovaCastka = 9999999.99;
        const std::optional<QString> expected = PaymentQrCode::paymentText(faktura, sampleFirma());
        QVERIFY(expected);
        QVERIFY(expected->endsWith("*MSG:" + faktura.cisloFaktury.left(60)));
        const QString pdf =
            save("dense.pdf", PDFGenerator(kTestSettlePause)
                                  .generateFakturaPDF(faktura, sampleFirma(), sampleKlient(), items(1)));
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(decodedQrCode(pdf, 300), *expected);
    }

    // Uses the default pause rather than kTestSettlePause, so this slot also covers the product's
    // own timing.
    void generatingFromAWorkerThreadWorks()
    {
        const PDFGenerator generator; // the product's own pause
        std::optional<QByteArray> result;
        std::atomic<bool> finished = false;
        QThread* worker = QThread::create([&] {
            result = generator.generateFakturaPDF(sampleFaktura(), sampleFirma(), sampleKlient(), items(1));
            finished = true;
        });
        worker->start();
        // QTRY_VERIFY_WITH_TIMEOUT processes events between its checks instead of blocking. wait()
        // is called only after finished is set, and the lambda's references to result and
        // generator stay valid until then.
        QTRY_VERIFY_WITH_TIMEOUT(finished, 30000);
        worker->wait();
        delete worker;
        QVERIFY(result);
        QVERIFY(result->startsWith("%PDF-"));
    }

    void failedLoadGivesNone()
    {
        // The engine refuses a page whose inline address passes its 2 MB limit, so the load fails.
        QList<PolozkaFaktury> huge = items(1);
        huge[0].nazev = QString(700000, QLatin1Char('<'));
        // Cleared so the checks below see only the messages from this failed generation.
        m_log.clear();
        const std::optional<QByteArray> result =
            PDFGenerator(kTestSettlePause)
                .generateFakturaPDF(sampleFaktura(), sampleFirma(), sampleKlient(), huge);
        QCOMPARE(result, std::nullopt);
        QVERIFY(m_log.contains("❌ WebView didFail navigation: "));
        QVERIFY(!m_log.contains("✅ PDF úspěšně vygenerováno"));
    }

    // A local server counts every connection. The page points a stylesheet, an image and an iframe
    // at that server, and a second image at a local file. The PDF must still be produced while no
    // request reaches the server.
    void pageReachesNoOutsideAddress()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        int connections = 0;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            ++connections;
            // Each accepted socket is deleted at once. Only the count matters.
            delete server.nextPendingConnection();
        });
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
        const QString html =
            QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1a.css\"></head><body>"
                           "<img src=\"%1b.png\"><img src=\"file:///etc/hostname\">"
                           "<iframe src=\"%1c.html\"></iframe>Text</body></html>")
                .arg(url);
        const std::optional<QByteArray> pdf = HtmlPdfRenderer(kTestSettlePause).generatePDFFromHTML(html);
        QVERIFY(pdf);
        QCOMPARE(connections, 0);
    }
};

REDADORO_TEST_MAIN(TestInvoicePdf)
#include "TestInvoicePdf.moc"

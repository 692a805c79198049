#include "TestMain.h"

#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "FakturaDetailViewModel.h"
#include "Log.h"
#include "MailComposer.h"
#include "MemoryKeyring.h"
#include "Notifications.h"
#include "PDFGenerator.h"
#include "PaymentQrCode.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {
// The engine reads its switches when it starts; the application object must not exist yet.
const bool engineSwitchesSet = (PDFGenerator::prepareApplication(), true);
// Passed to the real PDFGenerator used in the render test.
constexpr auto kTestSettlePause = 100ms;
// Short enough for a test to see it fire, far from the 10 s of the application.
constexpr auto kShortWatchdog = 30ms;
// Ten times kShortWatchdog, so a wait of this length is sure to outlast a short watchdog.
constexpr auto kLongerThanWatchdog = 300ms;
const QByteArray kFakePdf = "%PDF-1.4 test";

// Runs a program and waits up to 30 s. On a timeout or a non-zero exit it returns a bracketed
// failure text that carries stderr, so the comparison that follows fails and shows why. No-break
// spaces in the output become plain spaces, so an expected amount written as "2 420,00 Kč" can
// match.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput()).replace(QChar(0x00A0), QLatin1Char(' '));
}

// Returns only the permission bits of the path (st_mode & 07777), for comparison with octal values
// such as 0600. It returns -1 when stat fails.
int modeOf(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// A stand-in xdg-email, first on PATH while it lives, that records the arguments it was given, the
// first bytes and mode of the attached file and the mode of its folder.
class StandInMailProgram
{
public:
    // PATH is saved before it is changed, so the destructor can put it back even when the script
    // could not be written.
    StandInMailProgram() : m_path(qgetenv("PATH"))
    {
        QFile stub(m_bin.filePath(QStringLiteral("xdg-email")));
        // If the script cannot be created, m_ready stays false and PATH is left as it was.
        if (!stub.open(QIODevice::WriteOnly))
            return;
        // The script records, for the argument after --attach, its first 4 bytes, its octal mode
        // and its folder's mode. It then writes every argument NUL-terminated to record.tmp and
        // renames that file to record, so wasRun only sees a complete list.
        stub.write("#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/record\"\n"
                   "prev=\n"
                   "for a in \"$@\"; do\n"
                   "  if [ \"$prev\" = --attach ]; then\n"
                   "    head -c 4 \"$a\" > \"$out.head\"\n"
                   "    stat -c %a \"$a\" > \"$out.mode\"\n"
                   "    stat -c %a \"$(dirname \"$a\")\" > \"$out.dirmode\"\n"
                   "  fi\n"
                   "  prev=\"$a\"\n"
                   "done\n"
                   "printf '%s\\0' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
        stub.close();
        // The script must be executable by its owner, or the composer cannot run it.
        m_ready =
            stub.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The temporary folder goes first on PATH, so a lookup of xdg-email finds the script
        // before any installed program.
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
    }
    ~StandInMailProgram() { qputenv("PATH", m_path); }
    StandInMailProgram(const StandInMailProgram&) = delete;
    StandInMailProgram& operator=(const StandInMailProgram&) = delete;

    // Ready only when the folder exists and the script was written and made executable.
    bool isReady() const { return m_ready && m_bin.isValid(); }
    // True once the rename at the end of the script has happened.
    bool wasRun() const { return QFileInfo::exists(record()); }
    // The arguments of the run, one each.
    QStringList arguments() const
    {
        QFile recorded(record());
        if (!recorded.open(QIODevice::ReadOnly))
            return {};
        // Each argument is followed by a NUL, so splitting on NUL leaves one empty element at the
        // end.
        QStringList args = QString::fromUtf8(recorded.readAll()).split(QChar(0));
        args.removeLast(); // after the last terminator
        return args;
    }
    // What the program found: "head", "mode" (of the file) or "dirmode" (of its folder).
    QByteArray found(const QString& what) const
    {
        QFile f(record() + QLatin1Char('.') + what);
        // trimmed() drops the newline that stat prints. A missing file, for example when no
        // --attach was given, yields an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    }

private:
    QString record() const { return m_bin.filePath(QStringLiteral("record")); }

    // Holds the script and its record files, and is removed with this object.
    QTemporaryDir m_bin;
    QByteArray m_path;
    bool m_ready = false;
};

// What one call of the renderer received.
struct RenderCall
{
    // Copies of the renderer's inputs, so a test can check which company, client and items reached
    // it after the call.
    Firma firma;
    Klient klient;
    QList<PolozkaFaktury> polozky;
};
} // namespace

class TestFakturaDetailViewModel : public QObject
{
    Q_OBJECT

    DatabaseRepository m_repository;
    // Set in init to the second company, the one that owns the test invoices.
    qint64 m_firmaId = 0;
    qint64 m_klientId = 0;
    QTemporaryDir m_dir;

    // Stores an invoice with the given number and item count, each item 1000 without VAT and 1210
    // with 21 % VAT. With the default two items this gives 2000 without VAT, 420 VAT and 2420 in
    // total. The number also serves as the variable symbol.
    Faktura storedFaktura(const QString& cislo = QStringLiteral("2025017"), int polozky = 2)
    {
        Faktura faktura{.firmaId = m_firmaId,
                        .cisloFaktury = cislo,
                        .klientId = m_klientId,
                        .datumVystaveni = QDate(2025, 4, 1),
                        .datumSplatnosti = QDate(2025, 4, 15),
                        .celkovaCastka = 1210.0 * polozky,
                        .dphCastka = 210.0 * polozky,
                        .bezDphCastka = 1000.0 * polozky,
                        .variabilni = cislo};
        QList<PolozkaFaktury> items;
        for (int i = 1; i <= polozky; ++i)
            items << PolozkaFaktury{.nazev = QStringLiteral("Práce %1").arg(i),
                                    .pocet = 1,
                                    .jednotka = "hod",
                                    .cenaBezDph = 1000,
                                    .sazbaDph = 21,
                                    .celkemBezDph = 1000,
                                    .celkemSDph = 1210};
        // The id is set only when the repository returns a positive id; otherwise the returned
        // invoice has none.
        const qint64 id = m_repository.addFaktura(faktura, items);
        if (id > 0)
            faktura.id = id;
        return faktura;
    }

    // A view model whose renderer records its inputs and returns the given bytes.
    static void useFakeRenderer(FakturaDetailViewModel& model, QList<RenderCall>& calls,
                                std::optional<QByteArray> bytes = kFakePdf)
    {
        // The calls list is captured by reference and must outlive every render. The bytes are
        // captured by value; std::nullopt makes the fake report a failed render.
        model.setPdfRenderer([&calls, bytes](const Faktura&, const Firma& firma, const Klient& klient,
                                             const QList<PolozkaFaktury>& polozky) {
            calls.append({firma, klient, polozky});
            return bytes;
        });
    }

private slots:
    void initTestCase()
    {
        // Confirms the namespace-level setup ran before the application object was created.
        QVERIFY(engineSwitchesSet);
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        redadoro::test::useMemoryKeyStore();
        // The first reset makes shared() open a manager whose file can be removed. The second
        // reset makes the next shared() start over on an empty database.
        DatabaseManager::resetSharedForTesting();
        QFile::remove(DatabaseManager::shared().dbPath());
        DatabaseManager::resetSharedForTesting();
        // The default company "Moje firma" comes first; the invoices belong to another one.
        m_firmaId = m_repository.addFirma(Firma{.nazev = "Truhlářství Novák",
                                                .ico = "12345678",
                                                .dic = "CZ12345678",
                                                .adresa = "Dlouhá 12",
                                                .mesto = "Brno",
                                                .psc = "602 00",
                                                .bankaUcet = "19-2000145399/0800"});
        // The default company takes the first id, so a new company has an id above 1.
        QVERIFY(m_firmaId > 1);
        m_klientId = m_repository.addKlient(Klient{.firmaId = m_firmaId,
                                                   .nazev = "Pekárna Svoboda s.r.o.",
                                                   .ico = "87654321",
                                                   .email = "objednavky@pekarna.cz"});
        QVERIFY(m_klientId > 0);
    }

    void itemsLoadInStoredOrder()
    {
        const Faktura faktura = storedFaktura();
        FakturaDetailViewModel model;
        QSignalSpy changed(&model, &FakturaDetailViewModel::polozkyChanged);
        // A single load must emit polozkyChanged exactly once and keep the items in the order they
        // were stored.
        model.loadPolozky(*faktura.id);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.polozky().size(), 2);
        QCOMPARE(model.polozky().at(0).nazev, QStringLiteral("Práce 1"));
        QCOMPARE(model.polozky().at(1).celkemSDph, 1210.0);
    }

    // The real document: rendered, saved where the save panel says, announced, and its QR code
    // scans to the payment text.
    void pdfIsRenderedSavedAndAnnounced()
    {
        const Faktura faktura = storedFaktura();
        FakturaDetailViewModel model;
        // The real generator stands in for the fake here, so the saved file is a true PDF that can
        // be read back.
        const PDFGenerator generator(kTestSettlePause);
        model.setPdfRenderer([&generator](const Faktura& f, const Firma& firma, const Klient& klient,
                                          const QList<PolozkaFaktury>& polozky) {
            return generator.generateFakturaPDF(f, firma, klient, polozky);
        });
        platform::ScriptedDialogs dialogs;
        platform::ScriptedNotifications notifications;
        redadoro::LogCapture log;
        const QString path = m_dir.filePath(QStringLiteral("ulozena.pdf"));
        // The scripted save panel answers with this path, standing in for the user's choice.
        dialogs.nextSavePanelReturns(path);

        model.loadPolozky(*faktura.id);
        model.generatePDF(faktura, faktura.firmaId);

        QCOMPARE(dialogs.savePanels().size(), 1);
        // The suggested name is "Faktura_" plus the invoice number plus ".pdf".
        QCOMPARE(dialogs.savePanels().at(0).suggestedName, QStringLiteral("Faktura_2025017.pdf"));
        QCOMPARE(dialogs.savePanels().at(0).title, QStringLiteral("Uložit fakturu jako PDF"));
        QVERIFY(!model.isGeneratingPDF());
        QVERIFY(!model.isBusy());
        QVERIFY(!model.pdfGenerationError());
        QVERIFY(model.pdfGenerationSuccess());
        QCOMPARE(notifications.shown().size(), 1);
        QCOMPARE(notifications.shown().at(0).title, QStringLiteral("PDF vygenerováno"));
        QCOMPARE(notifications.shown().at(0).body, QStringLiteral("Faktura byla uložena jako PDF"));
        // The log shows that the two loaded items were reused rather than read again, and that the
        // company and client were found before the panel answered OK.
        for (const char* line : {"🔄 Začínám generování PDF pro fakturu: 2025017",
                                 "📦 Používám 2 již načtených položek", "✅ Firma načtena: Truhlářství Novák",
                                 "✅ Klient načten: Pekárna Svoboda s.r.o.", "💾 Dialog odpověď: OK"})
            QVERIFY2(log.contains(QString::fromUtf8(line)), line);
        QVERIFY(log.contains(QStringLiteral("✅ PDF úspěšně uloženo: ") + path));

        // Reads the saved PDF's text back with its layout kept, and checks the title, the number,
        // both parties, the second item and the total of 2 × 1210.
        const QString text = run("pdftotext", {"-layout", path, "-"});
        for (const char* expected : {"Faktura - daňový doklad", "č. 2025017", "Truhlářství Novák",
                                     "Pekárna Svoboda s.r.o.", "Práce 2", "Celkem k úhradě: 2 420,00 Kč"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                     qPrintable(QString::fromUtf8(expected) + "\n" + text));
        const QString image = m_dir.filePath(QStringLiteral("ulozena"));
        // Renders page 1 at 200 dpi. With -singlefile the PNG is named after the image path plus
        // ".png", with no page suffix.
        run("pdftoppm", {"-r", "200", "-png", "-f", "1", "-l", "1", "-singlefile", path, image});
        const Firma firma = *m_repository.getFirma(m_firmaId);
        // The QR code decoded from the page must equal the payment text built from the invoice and
        // its company.
        QCOMPARE(run("zbarimg", {"--quiet", "--raw", image + ".png"}).trimmed(),
                 *PaymentQrCode::paymentText(faktura, firma));

        // The success line goes after its time.
        QTRY_VERIFY_WITH_TIMEOUT(!model.pdfGenerationSuccess(), 5000);
    }

    void itemsForTheDocumentAreReadWhenNoneWereLoaded_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("rendered");
        QTest::addColumn<QStringList>("lines");
        // Rows: items already loaded are reused; a stored invoice with none loaded has them read
        // from the database; an unsaved invoice has none to read.
        QTest::newRow("loaded items are used")
            << true << true << 2 << QStringList{"📦 Používám 2 již načtených položek"};
        QTest::newRow("stored invoice reads them")
            << false << true << 2 << QStringList{"📦 Načítám položky faktury...", "📦 Načteno 2 položek"};
        QTest::newRow("unsaved invoice has none")
            << false << false << 0 << QStringList{"📦 Používám 0 již načtených položek"};
    }

    void itemsForTheDocumentAreReadWhenNoneWereLoaded()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, stored);
        QFETCH(int, rendered);
        QFETCH(QStringList, lines);
        Faktura faktura = storedFaktura();
        // Clearing the id makes the invoice count as unsaved.
        if (!stored)
            faktura.id.reset();
        FakturaDetailViewModel model;
        QList<RenderCall> calls;
        useFakeRenderer(model, calls);
        platform::ScriptedDialogs dialogs;
        redadoro::LogCapture log;
        // Only the rows with a stored invoice set loaded, so the id dereferenced here always
        // exists.
        if (loaded)
            model.loadPolozky(*faktura.id);
        model.generatePDF(faktura, faktura.firmaId);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).polozky.size(), rendered);
        // Items that generatePDF reads for itself reach the renderer but do not fill the model's
        // own list.
        QCOMPARE(model.polozky().size(), loaded ? 2 : 0);
        for (const QString& line : lines)
            QVERIFY2(log.contains(line), qPrintable(line));
    }

    // The document is issued by the invoice's own company, found by the given id or by the invoice's
    // firmaId; never by another company, whose name and account would go on it.
    void companyIsTheInvoicesOwnOrNone_data()
    {
        QTest::addColumn<bool>("givenExists");
        QTest::addColumn<bool>("ownExists");
        QTest::addColumn<QString>("used");
        QTest::newRow("given id") << true << true << "given";
        // Rows: the given id exists; the given id is missing and the invoice's firmaId is used;
        // neither exists, so the run fails.
        QTest::newRow("given id missing, invoice's own") << false << true << "own";
        QTest::newRow("neither: fail, not the first company") << false << false << "";
    }

    void companyIsTheInvoicesOwnOrNone()
    {
        QFETCH(bool, givenExists);
        QFETCH(bool, ownExists);
        QFETCH(QString, used);
        // Without a company of its own, the row passes 9999, an id that no row in the fresh
        // database has.
        const qint64 given = givenExists ? m_repository.addFirma(Firma{.nazev = "Zadaná firma"}) : 9999;
        const Faktura faktura = storedFaktura();
        // Deleted after the invoice is stored, so the invoice's firmaId then points at nothing.
        if (!ownExists)
            m_repository.deleteFirma(m_firmaId);
        QVERIFY(!m_repository.getFirmy().isEmpty()); // "Moje firma" is always there to be misused

        // Both the save path and the e-mail path must choose the company the same way.
        for (const bool email : {false, true}) {
            FakturaDetailViewModel model;
            QList<RenderCall> calls;
            useFakeRenderer(model, calls);
            platform::ScriptedDialogs dialogs;
            platform::ScriptedMailComposer composer;
            if (email)
                model.emailPDF(faktura, given);
            else
                model.generatePDF(faktura, given);
            QVERIFY(!model.isGeneratingPDF());
            QVERIFY(!model.isBusy());
            if (used.isEmpty()) {
                // When no company is found, the run ends before rendering, before a panel and
                // before a draft.
                QCOMPARE(model.pdfGenerationError(), std::optional<QString>("Nelze načíst firmu z databáze"));
                QVERIFY(calls.isEmpty());
                QVERIFY(dialogs.savePanels().isEmpty());
                QVERIFY(composer.drafts().isEmpty());
            } else {
                QCOMPARE(calls.size(), 1);
                // Checks by name which company reached the renderer.
                QCOMPARE(calls.at(0).firma.nazev, used == "given" ? "Zadaná firma" : "Truhlářství Novák");
                QVERIFY(!model.pdfGenerationError());
            }
        }
    }

    void failuresEndTheRunWithTheirText_data()
    {
        QTest::addColumn<bool>("clientMissing");
        QTest::addColumn<bool>("noBytes");
        QTest::addColumn<QString>("error");
        // Rows: a deleted client fails before rendering; a renderer that returns nothing fails
        // after it.
        QTest::newRow("no client") << true << false << "Nelze načíst klienta";
        QTest::newRow("renderer gives nothing") << false << true << "Nepodařilo se vygenerovat PDF";
    }

    void failuresEndTheRunWithTheirText()
    {
        QFETCH(bool, clientMissing);
        QFETCH(bool, noBytes);
        QFETCH(QString, error);
        const Faktura faktura = storedFaktura();
        if (clientMissing)
            m_repository.deleteKlient(m_klientId);
        for (const bool email : {false, true}) {
            FakturaDetailViewModel model;
            QList<RenderCall> calls;
            // std::nullopt makes the fake renderer report a failed render.
            useFakeRenderer(model, calls, noBytes ? std::nullopt : std::optional<QByteArray>(kFakePdf));
            platform::ScriptedDialogs dialogs;
            platform::ScriptedNotifications notifications;
            platform::ScriptedMailComposer composer;
            // Each failure ends both paths with its own text and shows no panel, notification or
            // draft.
            email ? model.emailPDF(faktura, faktura.firmaId) : model.generatePDF(faktura, faktura.firmaId);
            QCOMPARE(model.pdfGenerationError(), std::optional<QString>(error));
            QVERIFY(!model.isGeneratingPDF());
            QVERIFY(!model.pdfGenerationSuccess());
            QVERIFY(dialogs.savePanels().isEmpty());
            QVERIFY(notifications.shown().isEmpty());
            QVERIFY(composer.drafts().isEmpty());
        }
    }

    void cancelledPanelOnlyEndsTheRun()
    {
        // The slash in "2025/017" becomes "_" in the suggested name.
        const Faktura faktura = storedFaktura(QStringLiteral("2025/017"));
        FakturaDetailViewModel model;
        QList<RenderCall> calls;
        useFakeRenderer(model, calls);
        // Left unscripted, so the panel gives no path, which is how a cancel is modelled.
        platform::ScriptedDialogs dialogs; // unscripted: the user cancels
        platform::ScriptedNotifications notifications;
        redadoro::LogCapture log;
        model.generatePDF(faktura, faktura.firmaId);
        QCOMPARE(dialogs.savePanels().size(), 1);
        QCOMPARE(dialogs.savePanels().at(0).suggestedName, QStringLiteral("Faktura_2025_017.pdf"));
        QVERIFY(!model.isGeneratingPDF());
        QVERIFY(!model.pdfGenerationError());
        // A cancel is neither an error nor a success, and shows no notification.
        QVERIFY(!model.pdfGenerationSuccess());
        QVERIFY(notifications.shown().isEmpty());
        QVERIFY(log.contains(QStringLiteral("💾 Uživatel zrušil dialog")));
    }

    void failedWriteIsReportedAndKeepsTheOldFile()
    {
        const Faktura faktura = storedFaktura();
        FakturaDetailViewModel model;
        QList<RenderCall> calls;
        useFakeRenderer(model, calls);
        platform::ScriptedDialogs dialogs;
        platform::ScriptedNotifications notifications;
        // The folder "chybi" does not exist, so the write to this path fails.
        dialogs.nextSavePanelReturns(m_dir.filePath(QStringLiteral("chybi/Faktura_2025017.pdf")));
        model.generatePDF(faktura, faktura.firmaId);
        QVERIFY(model.pdfGenerationError());
        QVERIFY2(model.pdfGenerationError()->startsWith(QStringLiteral("Chyba při ukládání: ")),
                 qPrintable(*model.pdfGenerationError()));
        // The error carries a reason after its fixed prefix.
        QVERIFY(model.pdfGenerationError()->size() > QStringLiteral("Chyba při ukládání: ").size());
        QVERIFY(!model.pdfGenerationSuccess());
        QVERIFY(notifications.shown().isEmpty());
    }

    void savedFileReplacesAnOlderOneWhole()
    {
        const Faktura faktura = storedFaktura();
        const QString path = m_dir.filePath(QStringLiteral("nahrazena.pdf"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // An old file of 100000 bytes, far longer than the new PDF.
            old.write(QByteArray(100000, 'x'));
        }
        FakturaDetailViewModel model;
        QList<RenderCall> calls;
        useFakeRenderer(model, calls);
        platform::ScriptedDialogs dialogs;
        dialogs.nextSavePanelReturns(path);
        model.generatePDF(faktura, faktura.firmaId);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file holds exactly the new bytes, with no tail of the old content left over.
        QCOMPARE(saved.readAll(), kFakePdf);
        // No side file named after the target, hidden or not, stays in the folder.
        QVERIFY(QDir(m_dir.path()).entryList({"nahrazena.pdf.*"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    // The watchdog of a run speaks only for that run, and only while it has not reached its panel.
    void watchdogOfAnEarlierRunDoesNothing()
    {
        const Faktura faktura = storedFaktura();
        FakturaDetailViewModel model;
        platform::ScriptedDialogs dialogs;
        redadoro::LogCapture log;
        QList<RenderCall> calls;
        useFakeRenderer(model, calls);
        // The first run gets a 30 ms watchdog and is over before that watchdog is due.
        model.setWatchdogDelay(kShortWatchdog);
        model.generatePDF(faktura, faktura.firmaId); // ends at once: the panel is cancelled

        // The second run's own watchdog is an hour away, so any timeout seen in it would come from
        // the first run.
        model.setWatchdogDelay(1h);
        bool stillRunningWhenItFired = false;
        model.setPdfRenderer([&](const Faktura&, const Firma&, const Klient&, const QList<PolozkaFaktury>&) {
            // Waiting 300 ms inside the second render lets the first run's 30 ms watchdog fire
            // while a run is active.
            QTest::qWait(int(kLongerThanWatchdog.count())); // the first run's watchdog is due meanwhile
            stillRunningWhenItFired = model.isGeneratingPDF();
            return std::optional<QByteArray>(kFakePdf);
        });
        model.generatePDF(faktura, faktura.firmaId);
        QVERIFY(stillRunningWhenItFired);
        QVERIFY(!model.pdfGenerationError());
        QVERIFY(!log.contains(QStringLiteral("⏰ Timeout: Dialog se neotevřel do 10 sekund")));
        // Both runs reached their panel, the first cancelled and the second unscripted.
        QCOMPARE(dialogs.savePanels().size(), 2);
    }

    void slowRenderIsReportedButASavedPdfIsNeverAFailure()
    {
        const Faktura faktura = storedFaktura();
        FakturaDetailViewModel model;
        platform::ScriptedDialogs dialogs;
        platform::ScriptedNotifications notifications;
        redadoro::LogCapture log;
        // The watchdog is due 30 ms in, while the 300 ms render is still going.
        model.setWatchdogDelay(kShortWatchdog);
        std::optional<QString> errorWhileRendering;
        model.setPdfRenderer([&](const Faktura&, const Firma&, const Klient&, const QList<PolozkaFaktury>&) {
            QTest::qWait(int(kLongerThanWatchdog.count()));
            // Captures the watchdog's error while the run is still rendering.
            errorWhileRendering = model.pdfGenerationError();
            return std::optional<QByteArray>(kFakePdf);
        });
        const QString path = m_dir.filePath(QStringLiteral("pomala.pdf"));
        dialogs.nextSavePanelReturns(path);
        model.generatePDF(faktura, faktura.firmaId);

        // The watchdog error shows during the render, but the later save clears it and sets
        // success.
        QCOMPARE(errorWhileRendering, std::optional<QString>("Dialog se neotevřel. Zkuste to znovu."));
        QVERIFY(log.contains(QStringLiteral("⏰ Timeout: Dialog se neotevřel do 10 sekund")));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!model.pdfGenerationError());
        QVERIFY(model.pdfGenerationSuccess());
        QCOMPARE(notifications.shown().size(), 1);
    }

    void panelKeptOpenLongBringsNoWatchdogError()
    {
        const Faktura faktura = storedFaktura();
        FakturaDetailViewModel model;
        QList<RenderCall> calls;
        useFakeRenderer(model, calls);
        model.setWatchdogDelay(kShortWatchdog);
        // The panel stays open for 300 ms and then cancels by returning an empty path.
        model.setSavePanel([](const platform::FilePanel&) {
            QTest::qWait(int(kLongerThanWatchdog.count()));
            return QString();
        });
        model.generatePDF(faktura, faktura.firmaId);
        // Waits past any pending watchdog after the run has ended.
        QTest::qWait(int(kLongerThanWatchdog.count()));
        // A watchdog only counts until the panel opens, so a long-open panel brings no error.
        QVERIFY(!model.pdfGenerationError());
        QVERIFY(!model.isGeneratingPDF());
    }

    void actionsDuringARunAreRefused()
    {
        const Faktura faktura = storedFaktura();
        FakturaDetailViewModel model;
        platform::ScriptedDialogs dialogs;
        platform::ScriptedMailComposer composer;
        int renders = 0;
        model.setPdfRenderer(
            [&](const Faktura& f, const Firma&, const Klient&, const QList<PolozkaFaktury>&) {
                ++renders;
                // A second press that reached the view model while the first one renders.
                model.generatePDF(f, f.firmaId);
                model.emailPDF(f, f.firmaId);
                return std::optional<QByteArray>(kFakePdf);
            });
        model.generatePDF(faktura, faktura.firmaId);
        QCOMPARE(renders, 1);
        QCOMPARE(dialogs.savePanels().size(), 1);
        QVERIFY(composer.drafts().isEmpty());
    }

    void cancelledRunEndsWithoutPanelOrMail()
    {
        const Faktura faktura = storedFaktura();
        for (const bool email : {false, true}) {
            FakturaDetailViewModel model;
            platform::ScriptedDialogs dialogs;
            platform::ScriptedMailComposer composer;
            model.setPdfRenderer(
                [&](const Faktura&, const Firma&, const Klient&, const QList<PolozkaFaktury>&) {
                    // Cancelling from inside the renderer must keep the run from going on to the
                    // panel or the composer once rendering returns.
                    model.cancelRun(); // the sheet is closing
                    return std::optional<QByteArray>(kFakePdf);
                });
            email ? model.emailPDF(faktura, faktura.firmaId) : model.generatePDF(faktura, faktura.firmaId);
            QVERIFY(dialogs.savePanels().isEmpty());
            QVERIFY(composer.drafts().isEmpty());
            QVERIFY(!model.isBusy());
            QVERIFY(!model.isGeneratingPDF());
        }
    }

    void viewModelDestroyedWhileRenderingIsSafe()
    {
        const Faktura faktura = storedFaktura();
        for (const bool email : {false, true}) {
            auto* model = new FakturaDetailViewModel;
            // QPointer becomes null when the model is deleted, which shows the deletion happened.
            QPointer<FakturaDetailViewModel> guard(model);
            platform::ScriptedDialogs dialogs;
            platform::ScriptedMailComposer composer;
            model->setPdfRenderer(
                [model](const Faktura&, const Firma&, const Klient&, const QList<PolozkaFaktury>&) {
                    delete model; // the sheet went away while the engine worked
                    return std::optional<QByteArray>(kFakePdf);
                });
            // After the renderer deletes the model, the run must not reach a panel or a draft.
            email ? model->emailPDF(faktura, faktura.firmaId) : model->generatePDF(faktura, faktura.firmaId);
            QVERIFY(guard.isNull());
            QVERIFY(dialogs.savePanels().isEmpty());
            QVERIFY(composer.drafts().isEmpty());
        }
    }

    // The real composer with a stand-in xdg-email first on PATH that records what it was given. Only one
    // plain address reaches it; no argument carries a second recipient or attachment.
    void emailHandsThePdfToTheMailProgram_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("addressPassed");
        // Only one plain address, possibly with a "+" tag, a non-ASCII domain or blanks at its
        // ends, is passed. Lists, text that looks like an option, quotes, backslashes, commas,
        // inner spaces and newlines are not.
        QTest::newRow("one address") << "objednavky@pekarna.cz" << true;
        QTest::newRow("no address") << "" << false;
        QTest::newRow("two addresses are not one") << "a@pekarna.cz,b@pekarna.cz" << false;
        QTest::newRow("option lookalike") << "--utf8" << false;
        // The string holds backslash escape sequences as literal text, not the characters they
        // name.
        QTest::newRow("escaped quote and comma")
            << "odberatel@example.cz\\x27\\x2cbcc=\\x27spy@evil.example\\x27\\x2cattachment=\\x27file:"
               "\\x2f\\x2f\\x2f/etc/passwd\\x27\\x2cx=\\x27"
            << false;
        QTest::newRow("quote") << "odberatel@example.cz',bcc='spy@evil.example" << false;
        QTest::newRow("backslash") << "odberatel\\@example.cz" << false;
        QTest::newRow("comma") << "odberatel@example.cz,spy@evil.example" << false;
        QTest::newRow("space") << "odberatel@example.cz spy@evil.example" << false;
        QTest::newRow("newline") << "odberatel@example.cz\nbcc=spy@evil.example" << false;
        QTest::newRow("plus tag") << "objednavky+faktury@pekarna.cz" << true;
        QTest::newRow("IDN domain") << "objednavky@pekárna.cz" << true;
        // Stored before blanks were trimmed: the blank at an end is not part of the address.
        QTest::newRow("space after") << "objednavky@pekarna.cz " << true;
        // A tab and a no-break space before the address count as blanks as well.
        QTest::newRow("blanks before") << " \t\u00a0objednavky@pekarna.cz" << true;
        QTest::newRow("blanks at both ends, one inside")
            << " objednavky@pekarna.cz spy@evil.example " << false;
        QTest::newRow("blanks only") << "  " << false;
    }

    void emailHandsThePdfToTheMailProgram()
    {
        QFETCH(QString, email);
        QFETCH(bool, addressPassed);
        // The client's address is changed before the invoice is stored, so the e-mail run reads
        // the row's new value.
        Klient klient = *m_repository.getKlient(m_klientId);
        klient.email = email;
        QVERIFY(m_repository.updateKlient(m_klientId, klient));
        const Faktura faktura = storedFaktura(QStringLiteral("2025/017"));

        StandInMailProgram program;
        QVERIFY(program.isReady());
        FakturaDetailViewModel model;
        QList<RenderCall> calls;
        useFakeRenderer(model, calls);
        platform::ScriptedNotifications notifications;
        redadoro::LogCapture log;
        model.emailPDF(faktura, faktura.firmaId);
        QVERIFY(!model.isGeneratingPDF());
        // The mail program is started without the run waiting for it, so the test polls for up to
        // 10 s for its record.
        QTRY_VERIFY_WITH_TIMEOUT(program.wasRun(), 10000);

        const QStringList args = program.arguments();
        // The attachment path is the argument right after --attach.
        const QString attachment = args.value(args.indexOf(QStringLiteral("--attach")) + 1);
        QCOMPARE(QFileInfo(attachment).fileName(), QStringLiteral("Faktura_2025_017.pdf"));
        QCOMPARE(args.at(args.indexOf(QStringLiteral("--subject")) + 1), QStringLiteral("Faktura 2025/017"));
        QCOMPARE(args.at(args.indexOf(QStringLiteral("--body")) + 1),
                 QStringLiteral(
                     "Dobrý den,\n\nv příloze zasílám fakturu 2025/017.\n\nS pozdravem\nTruhlářství Novák"));
        // The subject, the body, one attachment and at most the one address: nothing more.
        QStringList expected{"--subject",   "Faktura 2025/017", "--body",
                             args.value(3), "--attach",         attachment};
        if (addressPassed)
            expected << email.trimmed();
        QCOMPARE(args, expected);
        // The program found the PDF in a folder only this user can read.
        QCOMPARE(program.found(QStringLiteral("head")), QByteArray("%PDF"));
        QCOMPARE(program.found(QStringLiteral("mode")), QByteArray("600"));
        QCOMPARE(program.found(QStringLiteral("dirmode")), QByteArray("700"));
        QCOMPARE(modeOf(attachment), 0600);

        QVERIFY(!model.pdfGenerationError());
        // Handing the PDF to the mail program does not set the save success flag.
        QVERIFY(!model.pdfGenerationSuccess());
        // An address that was there but not used is named as such; the user adds the recipient.
        if (addressPassed || email.trimmed().isEmpty())
            QVERIFY(!model.mailNotice());
        else
            QCOMPARE(
                model.mailNotice(),
                std::optional<QString>("E\u2011mailová adresa klienta nebyla použita, protože to není jedna "
                                       "platná adresa. Příjemce doplňte v e\u2011mailu."));
        QVERIFY(notifications.shown().isEmpty());
        // Of the log lines, only the start line carries the mail sign.
        QCOMPARE(log.lines().filter(QStringLiteral("📧")),
                 QStringList{QStringLiteral("📧 Začínám přípravu PDF pro odeslání e\u2011mailem: 2025/017")});
    }

    // Whatever the number holds or however long it is, the PDF is saved under the suggested name and
    // e-mailed; the e-mail's copy has only letters, digits, "_", "-" and "." in its name.
    void anyInvoiceNumberIsSavedAndEmailed_data()
    {
        QTest::addColumn<QString>("cislo");
        QTest::addColumn<QString>("savedName");
        QTest::addColumn<QString>("mailedName");
        // For the e-mail copy, each character outside letters, digits, "_", "-" and "." becomes
        // "_" one for one. The quote, comma, "=", quote and "@" in this number become the five
        // underscores of the mailed name. The saved name keeps them.
        QTest::newRow("quote and comma") << "2025002',cc='boss@evil.example"
                                         << "Faktura_2025002',cc='boss@evil.example.pdf"
                                         << "Faktura_2025002__cc__boss_evil.example.pdf";
        const QString longNumber = QString(300, QLatin1Char('7'));
        // The number is cut to 222 bytes: 222 ASCII sevens here, or 111 letters ř of two UTF-8
        // bytes each below. The whole name is 8 + 222 + 4 = 234 bytes.
        const QString cut =
            QStringLiteral("Faktura_") + QString(222, QLatin1Char('7')) + QStringLiteral(".pdf");
        QTest::newRow("300 characters") << longNumber << cut << cut;
        const QString czech = QString(300, QChar(0x0159)); // ř
        const QString czechCut =
            QStringLiteral("Faktura_") + QString(111, QChar(0x0159)) + QStringLiteral(".pdf");
        QTest::newRow("300 Czech letters") << czech << czechCut << czechCut;
    }

    void anyInvoiceNumberIsSavedAndEmailed()
    {
        QFETCH(QString, cislo);
        QFETCH(QString, savedName);
        QFETCH(QString, mailedName);
        const Faktura faktura = storedFaktura(cislo);
        QVERIFY(faktura.id);
        FakturaDetailViewModel model;
        QList<RenderCall> calls;
        useFakeRenderer(model, calls);
        platform::ScriptedNotifications notifications;
        QTemporaryDir folder;
        QStringList suggested;
        // The panel saves into a fresh folder under exactly the name it suggests, recording each
        // suggestion.
        model.setSavePanel([&](const platform::FilePanel& panel) {
            suggested << panel.suggestedName;
            return folder.filePath(panel.suggestedName);
        });
        model.generatePDF(faktura, faktura.firmaId);
        QCOMPARE(suggested, QStringList{savedName});
        QVERIFY2(!model.pdfGenerationError(), qPrintable(model.pdfGenerationError().value_or(QString())));
        QVERIFY(model.pdfGenerationSuccess());
        QFile saved(folder.filePath(savedName));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), kFakePdf);

        StandInMailProgram program;
        QVERIFY(program.isReady());
        model.emailPDF(faktura, faktura.firmaId);
        QVERIFY2(!model.pdfGenerationError(), qPrintable(model.pdfGenerationError().value_or(QString())));
        QTRY_VERIFY_WITH_TIMEOUT(program.wasRun(), 10000);
        const QStringList args = program.arguments();
        // Seven arguments, because the client's stored address is a single valid one and is passed
        // last.
        QCOMPARE(args.size(), 7);
        QCOMPARE(args.at(4), QStringLiteral("--attach"));
        QCOMPARE(QFileInfo(args.at(5)).fileName(), mailedName);
        QCOMPARE(args.at(6), QStringLiteral("objednavky@pekarna.cz"));
        QCOMPARE(program.found(QStringLiteral("head")), QByteArray("%PDF"));
        QVERIFY(!model.pdfGenerationError());
    }

    void missingMailProgramIsReported()
    {
        const Faktura faktura = storedFaktura();
        FakturaDetailViewModel model;
        QList<RenderCall> calls;
        useFakeRenderer(model, calls);
        platform::ScriptedMailComposer composer;
        // The composer is scripted to fail with its own message. The model reports its own fixed
        // text instead.
        composer.nextResultIs({false, QStringLiteral("Program pro e-mail (xdg-email) nelze spustit.")});
        model.emailPDF(faktura, faktura.firmaId);
        // The failure may arrive after emailPDF returns, so the error is polled for.
        QTRY_COMPARE(model.pdfGenerationError(),
                     std::optional<QString>("Nelze otevřít e\u2011mailový klient"));
        // One draft was still handed to the composer before it failed.
        QCOMPARE(composer.drafts().size(), 1);
        QVERIFY(!model.isGeneratingPDF());
    }

    void deletionNeedsAStoredInvoice()
    {
        Faktura faktura = storedFaktura();
        FakturaDetailViewModel model;
        Faktura unsaved = faktura;
        unsaved.id.reset();
        // An invoice without an id is refused and leaves the stored row untouched.
        QVERIFY(!model.deleteFaktura(unsaved));
        QVERIFY(m_repository.getFaktura(*faktura.id));
        QVERIFY(model.deleteFaktura(faktura));
        QVERIFY(!m_repository.getFaktura(*faktura.id));
        // A second deletion of the same id finds nothing and still succeeds.
        QVERIFY(model.deleteFaktura(faktura));
    }
};

REDADORO_TEST_MAIN(TestFakturaDetailViewModel)
#include "TestFakturaDetailViewModel.moc"

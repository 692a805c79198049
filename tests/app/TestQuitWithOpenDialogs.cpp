#include "TestMain.h"

#include "ApplicationRun.h"
#include "VirtualDesktop.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

// Starts the real application on a small generated database, on a virtual X display with the
// accessibility bus, in a D-Bus session and keyring of its own. A screen reader's steps open an alert, a
// file dialog, an editor sheet, a PDF run or a confirmation, and sometimes switch the section under it
// (a screen reader can while the dialog is open); then the application is ended by SIGTERM, as at
// logout. It must end with status 0, and leave the database encrypted with no lock file beside it.
namespace {
using redadoro::test::ApplicationRun;
using redadoro::test::VirtualDesktop;
} // namespace

class TestQuitWithOpenDialogs : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_scratch;
    VirtualDesktop m_desktop;
    QString m_database; // the generated plain database every run starts from

private slots:
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        m_desktop.start(QSize(1400, 900), VirtualDesktop::Session::own,
                        m_scratch.filePath(QStringLiteral("runtime")));
        if (QTest::currentTestFailed())
            return;

        m_database = m_scratch.filePath(QStringLiteral("generated.db"));
        redadoro::test::generateSmallDatabase(m_database);
        if (QTest::currentTestFailed())
            return;
        // The company has what the filings need, and one invoice falls in January of this year: the
        // filings of January get as far as their save panel.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(m_database).constData(), &db), SQLITE_OK);
        const int prepared = sqlite3_exec(
            db,
            "UPDATE firmy SET dic = 'CZ12345678', c_ufo = '451', typ_ds = 'F';"
            "UPDATE faktury SET datum_vystaveni = strftime('%Y', 'now') || '-01-15',"
            " datum_zdan_plneni = strftime('%Y', 'now') || '-01-15',"
            " datum_splatnosti = strftime('%Y', 'now') || '-01-29' WHERE id = (SELECT MIN(id) FROM faktury)",
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QCOMPARE(prepared, SQLITE_OK);
    }

    void cleanupTestCase() { m_desktop.stop(); }

    // steps: what a screen reader does before the end; "press:Reporty" switches the section while the
    // dialog is open, which closes the dialogs of the screen it replaces ("gone:" checks that). Then SIGTERM
    // ends it.
    void quitWhileADialogIsOpenSavesAndEncrypts_data()
    {
        QTest::addColumn<QStringList>("steps");
        const QStringList saved{"press:Faktury vydané", "press:Export", "wait:Uložit|Save",
                                "press:Uložit|Save", "wait:Export dokončen"};
        const QStringList savePanel{"press:Faktury vydané", "press:Export", "wait:Uložit|Save"};
        const QStringList editor{"press:Faktury vydané", "press:Nová faktura", "wait:Zrušit"};
        const QStringList pdfRun{"press:Faktury vydané", "row:Seznam faktur", "press:Generovat PDF",
                                 "wait:Generuji..."};
        const QStringList deletion{"press:Faktury vydané", "row:Seznam faktur", "press:Smazat",
                                   "wait:Smazat fakturu?"};
        const QStringList import{"press:Synchronizace", "press:Importovat databázi",
                                 "wait:Otevřít|Open",   "typein:Importovat databázi=" + m_database,
                                 "press:Otevřít|Open",  "wait:Importovat databázi?"};
        const QStringList away{"press:Reporty", "wait:Přiznání k DPH (XML)"};
        QTest::newRow("export result alert") << saved;
        const QStringList alertGone{"gone:Export dokončen"};
        QTest::newRow("export result alert, section switched") << saved + away + alertGone;
        QTest::newRow("save panel") << savePanel;
        QTest::newRow("save panel, section switched") << savePanel + away + QStringList{"gone:Uložit|Save"};
        QTest::newRow("editor sheet") << editor;
        QTest::newRow("editor sheet, section switched") << editor + away + QStringList{"gone:Zrušit"};
        QTest::newRow("detail sheet in a PDF run") << pdfRun;
        QTest::newRow("detail sheet in a PDF run, section switched") << pdfRun + away;
        QTest::newRow("delete confirmation") << deletion;
        const QStringList confirmationGone{"gone:Smazat fakturu?"};
        QTest::newRow("delete confirmation, section switched") << deletion + away + confirmationGone;
        QTest::newRow("import confirmation") << import;
        const QStringList importGone{"gone:Importovat databázi?"};
        QTest::newRow("import confirmation, section switched") << import + away + importGone;
        // The filings' save panels belong to their screen too.
        for (const QString& filing :
             {QStringLiteral("Kontrolní hlášení (XML)"), QStringLiteral("Přiznání k DPH (XML)")})
            QTest::newRow(qPrintable(QStringLiteral("save panel of %1, section switched").arg(filing)))
                << QStringList{"press:Reporty",    "choose:Měsíc=leden", "press:" + filing,
                               "wait:Uložit|Save", "press:Dashboard",    "gone:Uložit|Save"};
    }

    void quitWhileADialogIsOpenSavesAndEncrypts()
    {
        QFETCH(QStringList, steps);
        ApplicationRun run;
        run.start(m_desktop.environment(), m_database);
        if (QTest::currentTestFailed())
            return;
        run.doSteps(steps);
        if (QTest::currentTestFailed())
            return;
        run.quitAndCheck();
    }

    // A new invoice issued through the bus alone, as a screen reader or voice control does it: each
    // refused save is told as a status line, the client is chosen by its item's own action in the
    // picker, and the item's fields take text set through the bus.
    void aNewInvoiceIsIssuedThroughTheBusAlone()
    {
        ApplicationRun run;
        run.start(m_desktop.environment(), m_database);
        if (QTest::currentTestFailed())
            return;
        run.doSteps({"press:Faktury vydané", "press:Nová faktura", "wait:Zrušit", "press:Uložit fakturu",
                     "wait:Faktura nebyla uložena: vyberte klienta.", "choose:Klient *=Klient 0001 s.r.o.",
                     "press:Uložit fakturu",
                     "wait:Faktura nebyla uložena: alespoň jedna položka musí mít název a počet větší než 0.",
                     "settext:Položka 1: Název *=Konzultace", "settext:Položka 1: Cena bez DPH=1500",
                     "press:Uložit fakturu", "wait:Faktura úspěšně uložena!"});
        if (QTest::currentTestFailed())
            return;
        run.quitAndCheck();
    }
};

REDADORO_TEST_MAIN(TestQuitWithOpenDialogs)
#include "TestQuitWithOpenDialogs.moc"

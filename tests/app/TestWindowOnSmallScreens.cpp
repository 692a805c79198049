#include "TestMain.h"

#include "ApplicationRun.h"
#include "DatabaseEncryption.h"
#include "DatabaseFileEncryption.h"
#include "DatabaseRepository.h"
#include "FileEncryptionError.h"
#include "VirtualDesktop.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

// The real window on a 1000 × 700 screen and on a 1366 × 768 laptop's, walked as a keyboard and screen
// reader user walks it, through the accessibility bus and keys pressed on the virtual display: the window
// opens within the screen and every section's controls can be brought on it; Shift+Tab from a sheet's
// toolbar to the end of its form, and Tab round into its start, land on fields that show; typing and stepping
// a date keep the screen reader's focus on the date field, dates typed as Czech people write them are
// stored as typed, and the mouse wheel turned over a picker or a date field the user is not in changes
// none of them. Screenshots of every section as the window first opens go to <build>/screenshots.
namespace {
const QString kGrabScreen = QStringLiteral(REDADORO_GRAB_SCREEN);
const QString kScreenshots = QStringLiteral(REDADORO_SCREENSHOT_DIR);
constexpr int kStartMs = 30'000;
// Time for a section to lay itself out and paint before the screen is taken.
constexpr int kPaintMs = 400;
using redadoro::test::ApplicationRun;
using redadoro::test::VirtualDesktop;

struct Section
{
    QString name;
    QStringList before; // steps that bring the controls out (synchronization switched on)
    QStringList controls;
};

// Every section with the controls a user must be able to reach in it.
const QList<Section> kSections{
    {QStringLiteral("Dashboard"), {}, {}},
    {QStringLiteral("Klienti"), {}, {QStringLiteral("Vyhledávání"), QStringLiteral("Přidat klienta")}},
    {QStringLiteral("Faktury vydané"), {}, {QStringLiteral("Vyhledávání"), QStringLiteral("Nová faktura")}},
    {QStringLiteral("Faktury přijaté"),
     {},
     {QStringLiteral("Vyhledávání"), QStringLiteral("Nová přijatá faktura"),
      QStringLiteral("Přidat položku")}},
    {QStringLiteral("Reporty"), {}, {QStringLiteral("Čtvrtletně"), QStringLiteral("Načíst")}},
    {QStringLiteral("Připomínky"), {}, {QStringLiteral("Zkontrolovat splatné")}},
    {QStringLiteral("Firmy"), {}, {QStringLiteral("Přidat firmu"), QStringLiteral("Upravit nastavení")}},
    {QStringLiteral("Synchronizace"),
     {QStringLiteral("press:Zapnout synchronizaci")},
     {QStringLiteral("Vlastní cesta"), QStringLiteral("Vybrat složku"),
      QStringLiteral("Importovat databázi")}},
    {QStringLiteral("Nastavení"), {}, {QStringLiteral("Čtvrtletně"), QStringLiteral("Exportovat zálohu…")}},
};

struct Sheet
{
    QString section;
    QString opener;
    QString close; // the toolbar's button that closes the sheet
    QStringList dates;
};

const QList<Sheet> kSheets{
    {QStringLiteral("Faktury vydané"),
     QStringLiteral("Nová faktura"),
     QStringLiteral("Zrušit"),
     {QStringLiteral("Datum vystavení *"), QStringLiteral("Datum zdan. plnění"),
      QStringLiteral("Datum splatnosti *")}},
    {QStringLiteral("Faktury přijaté"),
     QStringLiteral("Nová přijatá faktura"),
     QStringLiteral("Zavřít"),
     {QStringLiteral("Datum vystavení"), QStringLiteral("Datum zdanitelného plnění")}},
    {QStringLiteral("Faktury přijaté"),
     QStringLiteral("Přidat odpočet DPH (bez faktury)"),
     QStringLiteral("Zavřít"),
     {QStringLiteral("Datum zdanitelného plnění")}},
    {QStringLiteral("Klienti"), QStringLiteral("Přidat klienta"), QStringLiteral("Zrušit"), {}},
    {QStringLiteral("Firmy"), QStringLiteral("Přidat firmu"), QStringLiteral("Zavřít"), {}},
};

QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString fileName(const QString& name)
{
    QString ascii = name.normalized(QString::NormalizationForm_D).toLower();
    ascii.remove(QRegularExpression(QStringLiteral("[^a-z ]")));
    return ascii.replace(QLatin1Char(' '), QLatin1Char('-'));
}
} // namespace

class TestWindowOnSmallScreens : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_scratch;
    VirtualDesktop m_small;  // 1000 × 700
    VirtualDesktop m_laptop; // 1366 × 768
    QString m_database;      // the generated plain database every run starts from

    const VirtualDesktop& desktop(QSize screen) const { return screen.width() == 1000 ? m_small : m_laptop; }

    void screens_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1000x700") << QSize(1000, 700);
        QTest::newRow("1366x768") << QSize(1366, 768);
    }

    void grabScreen(const ApplicationRun& run, const QString& name)
    {
        QTest::qWait(kPaintMs);
        QVERIFY(QDir().mkpath(kScreenshots));
        QProcess grab;
        grab.setProcessEnvironment(run.environment());
        grab.setProcessChannelMode(QProcess::MergedChannels);
        grab.start(kGrabScreen, {kScreenshots + QLatin1Char('/') + name});
        QVERIFY(grab.waitForFinished(kStartMs));
        QVERIFY2(grab.exitCode() == 0, grab.readAll().constData());
    }

    // The invoice saved last, as the ended run left it in its database (decrypted in a copy with the key
    // from the desktop's keyring): its type, its client's name and its issue, taxable supply and due
    // dates.
    static QStringList lastInvoice(const ApplicationRun& run)
    {
        QProcess keyring;
        keyring.setProcessEnvironment(run.environment());
        keyring.start(QStringLiteral("secret-tool"),
                      {QStringLiteral("lookup"), QStringLiteral("server"),
                       DatabaseEncryption::keychainService, QStringLiteral("user"),
                       DatabaseEncryption::keychainAccount});
        if (!keyring.waitForFinished(ApplicationRun::kStartMs) || keyring.exitCode() != 0)
            return {QStringLiteral("no key in the keyring: ") +
                    QString::fromUtf8(keyring.readAllStandardError())};
        const QString key = QString::fromUtf8(keyring.readAllStandardOutput()).trimmed();
        QTemporaryDir copyFolder;
        const QString copy = copyFolder.filePath(QStringLiteral("copy.db"));
        if (!QFile::copy(run.databaseFile(), copy))
            return {QStringLiteral("no database")};
        try {
            DatabaseFileEncryption(key).decryptDatabase(copy);
        } catch (const FileEncryptionError& error) {
            return {error.description()};
        }
        sqlite3* db = nullptr;
        sqlite3_stmt* last = nullptr;
        QStringList invoice;
        if (sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                SQLITE_OK &&
            sqlite3_prepare_v2(
                db,
                "SELECT f.typ, k.nazev, f.datum_vystaveni, f.datum_zdan_plneni, f.datum_splatnosti"
                " FROM faktury f JOIN klienti k ON k.id = f.klient_id ORDER BY f.id DESC LIMIT 1",
                -1, &last, nullptr) == SQLITE_OK &&
            sqlite3_step(last) == SQLITE_ROW) {
            constexpr int kFirstDate = 2;
            for (int column = 0; column < sqlite3_column_count(last); ++column) {
                const QString text =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(last, column)));
                const std::optional<QDate> date =
                    column >= kFirstDate ? DatabaseRepository::parseDateText(text) : std::nullopt;
                invoice << (date ? date->toString(Qt::ISODate) : text);
            }
        } else {
            invoice << QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(last);
        sqlite3_close(db);
        return invoice;
    }

    // Starts the application on the screen and brings its window to the front.
    void startActive(ApplicationRun& run, QSize screen)
    {
        run.start(desktop(screen).environment(), m_database);
        if (!QTest::currentTestFailed())
            run.doSteps({QStringLiteral("wait:Dashboard"), QStringLiteral("activate")});
    }

    // A new invoice filled in on the laptop's screen, the client chosen, an item typed and its dates typed
    // key by key, then the steps between, then "Uložit fakturu": the saved invoice is the one chosen.
    void savesTheInvoiceChosen(const QStringList& between)
    {
        ApplicationRun run;
        startActive(run, QSize(1366, 768));
        if (QTest::currentTestFailed())
            return;
        run.doSteps(
            QStringList{QStringLiteral("press:Faktury vydané"), QStringLiteral("press:Nová faktura"),
                        QStringLiteral("wait:Zrušit"), QStringLiteral("choose:Klient *=Klient 0001 s.r.o."),
                        QStringLiteral("settext:Položka 1: Název *=Konzultace"),
                        QStringLiteral("settext:Položka 1: Cena bez DPH=1500"),
                        QStringLiteral("tabto:Datum vystavení *"), QStringLiteral("type:5.10.2026"),
                        QStringLiteral("tabto:Datum zdan. plnění"), QStringLiteral("type:05102026"),
                        QStringLiteral("tabto:Datum splatnosti *"), QStringLiteral("type:5. 11. 2026")} +
            between +
            QStringList{QStringLiteral("press:Uložit fakturu"), QStringLiteral("gone:Uložit fakturu")});
        if (QTest::currentTestFailed())
            return;
        run.quitAndCheck();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(lastInvoice(run),
                 (QStringList{QStringLiteral("faktura"), QStringLiteral("Klient 0001 s.r.o."),
                              QStringLiteral("2026-10-05"), QStringLiteral("2026-10-05"),
                              QStringLiteral("2026-11-05")}));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        m_small.start(QSize(1000, 700), VirtualDesktop::Session::own,
                      m_scratch.filePath(QStringLiteral("small")));
        m_laptop.start(QSize(1366, 768), VirtualDesktop::Session::own,
                       m_scratch.filePath(QStringLiteral("laptop")));
        if (QTest::currentTestFailed())
            return;
        m_database = m_scratch.filePath(QStringLiteral("generated.db"));
        redadoro::test::generateSmallDatabase(m_database);
        if (QTest::currentTestFailed())
            return;
    }

    void cleanupTestCase()
    {
        m_small.stop();
        m_laptop.stop();
    }

    // The window opens within the screen; every section's controls, given the focus as Tab or a screen
    // reader gives it, show on the screen.
    void everyControlCanBeBroughtOnTheScreen_data() { screens_data(); }
    void everyControlCanBeBroughtOnTheScreen()
    {
        QFETCH(QSize, screen);
        ApplicationRun run;
        startActive(run, screen);
        if (QTest::currentTestFailed())
            return;
        const QString within = QStringLiteral("within:") + sizeText(screen);
        run.doSteps({within});
        for (const Section& section : kSections) {
            if (QTest::currentTestFailed())
                return;
            // A screen reader that asks for a child past an object's last gets none, on every screen.
            run.doSteps({QStringLiteral("press:") + section.name, QStringLiteral("pastend")});
            grabScreen(run, QStringLiteral("window-%1-%2.png").arg(fileName(section.name), sizeText(screen)));
            QStringList steps = section.before;
            for (const QString& control : section.controls)
                steps << QStringLiteral("focus:") + control << QStringLiteral("onscreen:") + control;
            run.doSteps(QStringList{within} + steps + QStringList{within});
        }
        if (QTest::currentTestFailed())
            return;
        // Switched on, synchronization keeps its settings beside the database.
        run.quitAndCheck({QStringLiteral("sync_config.json")});
    }

    // Shift+Tab from the toolbar's button to the end of the form, Tab back to the button and Tab on into
    // the form's start: the field that takes the focus shows, whatever the form was scrolled to.
    void theFocusedFieldOfASheetShows_data() { screens_data(); }
    void theFocusedFieldOfASheetShows()
    {
        QFETCH(QSize, screen);
        ApplicationRun run;
        startActive(run, screen);
        const QString within = QStringLiteral("within:") + sizeText(screen);
        for (const Sheet& sheet : kSheets) {
            if (QTest::currentTestFailed())
                return;
            run.doSteps({QStringLiteral("press:") + sheet.section, QStringLiteral("press:") + sheet.opener,
                         QStringLiteral("wait:") + sheet.close, within, QStringLiteral("pastend"),
                         QStringLiteral("focus:") + sheet.close, QStringLiteral("key:shift+Tab"),
                         QStringLiteral("focusinview"), QStringLiteral("key:Tab"),
                         QStringLiteral("busfocus:") + sheet.close, QStringLiteral("key:Tab"),
                         QStringLiteral("focusinview"), QStringLiteral("press:") + sheet.close,
                         QStringLiteral("gone:") + sheet.close});
        }
        if (QTest::currentTestFailed())
            return;
        run.quitAndCheck();
    }

    // Typing a day, stepping it and moving to the month keep the focus on the date field: nothing of its
    // closed calendar takes it.
    void typingADateKeepsTheFocusOnTheField()
    {
        ApplicationRun run;
        startActive(run, QSize(1366, 768));
        if (QTest::currentTestFailed())
            return;
        for (const Sheet& sheet : kSheets) {
            if (sheet.dates.isEmpty())
                continue;
            QStringList steps{QStringLiteral("press:") + sheet.section,
                              QStringLiteral("press:") + sheet.opener, QStringLiteral("wait:") + sheet.close};
            for (const QString& date : sheet.dates)
                steps << QStringLiteral("tabto:") + date << QStringLiteral("key:1,0")
                      << QStringLiteral("busfocus:") + date << QStringLiteral("key:Up,Right,Down")
                      << QStringLiteral("busfocus:") + date;
            steps << QStringLiteral("press:") + sheet.close << QStringLiteral("gone:") + sheet.close;
            run.doSteps(steps);
            if (QTest::currentTestFailed())
                return;
        }
        run.quitAndCheck();
    }

    // Dates typed key by key as Czech people write them, with dots, as digits alone and with spaces after
    // the dots, are the dates the saved invoice holds.
    void typedDatesAreStoredAsTyped() { savesTheInvoiceChosen({}); }

    // With the cursor in the item's name, the wheel turned three notches over a pop-up picker or a date
    // field scrolls the form past it and the fields below it, and changes none of them: the invoice
    // saved is the type, client and dates chosen.
    void theWheelOverAFieldTheUserIsNotInChangesNothing_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("pop-up picker") << QStringLiteral("Typ faktury *");
        QTest::newRow("date field") << QStringLiteral("Datum vystavení *");
    }
    void theWheelOverAFieldTheUserIsNotInChangesNothing()
    {
        QFETCH(QString, control);
        savesTheInvoiceChosen({QStringLiteral("focus:Položka 1: Název *"),
                               QStringLiteral("wheel:%1=3").arg(control),
                               QStringLiteral("busfocus:Položka 1: Název *")});
    }
};

REDADORO_TEST_MAIN(TestWindowOnSmallScreens)
#include "TestWindowOnSmallScreens.moc"

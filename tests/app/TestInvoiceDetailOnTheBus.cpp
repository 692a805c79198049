#include "TestMain.h"

#include "ApplicationRun.h"
#include "BackgroundProgram.h"
#include "VirtualDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

// Starts the real application on a virtual X display with the accessibility bus on, as every screen
// reader user has it, over a database with unusual records: an invoice whose client was deleted, one
// with no items and one with a negative id, with markup and formula texts in the names. Round after
// round, a screen reader's steps open each invoice's detail, save its PDF through the real save panel,
// prepare the e-mail (a stand-in mail program) and close the detail, while the bus keeps asking about
// whatever was on the screen. The application must live through it and end cleanly on SIGTERM.
namespace {
using redadoro::test::ApplicationRun;
using redadoro::test::BackgroundProgram;
using redadoro::test::VirtualDesktop;

// The invoices by their numbers, as the list's search finds them.
const QString kClientGone = QStringLiteral("2026901");
const QString kNoItems = QStringLiteral("2026902");
const QString kNegativeId = QStringLiteral("2026903");
constexpr int kRounds = 3;
// Said once the draft went to the mail program without the client's address, which is no plain one.
const QString kAddressNotUsed =
    QStringLiteral("E\u2011mailová adresa klienta nebyla použita, protože to není jedna platná adresa. "
                   "Příjemce doplňte v e\u2011mailu.");
} // namespace

class TestInvoiceDetailOnTheBus : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_scratch;
    VirtualDesktop m_desktop;
    QString m_database;
    QProcessEnvironment m_environment; // the desktop, with the stand-in mail program first on PATH
    BackgroundProgram m_screenReader;  // asks about every object an event comes from

    // Opens the invoice numbered number from the list, makes its PDF (saved through the save panel to
    // path, or refused for a client that is gone), prepares its e-mail and closes the detail.
    QStringList detailSteps(const QString& number, const QString& path) const
    {
        // A screen reader that counted an object's children before one of them went (a scroll bar
        // that hid as the page changed) asks for a child past the last: on the list, the opened
        // detail, the save panel and the detail that tells of the saved PDF.
        QStringList steps{"press:Faktury vydané", "settext:Vyhledávání=" + number, "pastend",
                          "row:Seznam faktur",    "wait:Detail faktury",           "pastend",
                          "press:Generovat PDF"};
        if (number == kClientGone) {
            steps << "wait:Nelze načíst klienta"
                  << "press:Odeslat e\u2011mailem"
                  << "wait:Nelze načíst klienta";
        } else {
            steps << "wait:Uložit fakturu jako PDF"
                  << "pastend"
                  << "typein:Uložit fakturu jako PDF=" + path << "key:Return"
                  << "wait:PDF úspěšně vygenerováno"
                  << "pastend"
                  << "gone:Uložit fakturu jako PDF"
                  << "press:Odeslat e\u2011mailem"
                  << "wait:" + kAddressNotUsed;
        }
        steps << "press:Zavřít"
              << "gone:Detail faktury";
        return steps;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        m_desktop.start(QSize(1400, 900), VirtualDesktop::Session::own,
                        m_scratch.filePath(QStringLiteral("runtime")));
        if (QTest::currentTestFailed())
            return;

        // The mail program: writes down what it was given and ends, as xdg-email does once the draft
        // is open.
        const QString bin = m_scratch.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        QFile mail(bin + QStringLiteral("/xdg-email"));
        QVERIFY(mail.open(QIODevice::WriteOnly));
        mail.write("#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/../drafts.txt\"\n");
        mail.close();
        QVERIFY(
            mail.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        m_environment = m_desktop.environment();
        m_environment.insert(QStringLiteral("PATH"),
                             bin + QLatin1Char(':') + m_environment.value(QStringLiteral("PATH")));
        QVERIFY(m_screenReader.start(QStringLiteral("/usr/bin/python3"),
                                     {QStringLiteral(REDADORO_SCREEN_READER)}, m_environment));
        QCOMPARE(m_screenReader.firstLine(), QByteArray("listening"));

        m_database = m_scratch.filePath(QStringLiteral("unusual.db"));
        redadoro::test::generateSmallDatabase(m_database);
        if (QTest::currentTestFailed())
            return;
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(m_database).constData(), &db), SQLITE_OK);
        const QByteArray unusual =
            "CREATE TEMP TABLE chosen AS SELECT id, row_number() OVER (ORDER BY id) AS n FROM faktury;"
            "UPDATE faktury SET cislo_faktury = '202690' || (SELECT n FROM chosen WHERE chosen.id = "
            "faktury.id);"
            // The first invoice's client was deleted.
            "UPDATE faktury SET klient_id = 9999 WHERE id = (SELECT id FROM chosen WHERE n = 1);"
            // The second has no items.
            "DELETE FROM polozky_faktury WHERE faktura_id = (SELECT id FROM chosen WHERE n = 2);"
            // The third has a negative id.
            "UPDATE polozky_faktury SET faktura_id = -7 WHERE faktura_id = (SELECT id FROM chosen WHERE n = "
            "3);"
            "UPDATE faktury SET id = -7 WHERE id = (SELECT id FROM chosen WHERE n = 3);"
            // Names that look like markup and formulas.
            "UPDATE klienti SET nazev = '<b>Pekárna</b> & <i>syn</i> <img src=x>',"
            " email = '<b>objednavky</b>@pekarna.cz';"
            "UPDATE polozky_faktury SET nazev = '=HYPERLINK(\"x\") <h1>Stůl</h1>';";
        const int prepared = sqlite3_exec(db, unusual.constData(), nullptr, nullptr, nullptr);
        const QByteArray error = prepared == SQLITE_OK ? QByteArray() : QByteArray(sqlite3_errmsg(db));
        sqlite3_close(db);
        QVERIFY2(prepared == SQLITE_OK, error.constData());
    }

    void cleanupTestCase()
    {
        m_screenReader.stop();
        m_desktop.stop();
    }

    void detailsOfUnusualInvoicesSaveAndMailRoundAfterRound()
    {
        ApplicationRun run;
        run.start(m_environment, m_database);
        if (QTest::currentTestFailed())
            return;
        const QString folder = m_scratch.filePath(QStringLiteral("pdf"));
        QVERIFY(QDir().mkpath(folder));
        for (int round = 1; round <= kRounds; ++round) {
            for (const QString& number : {kClientGone, kNoItems, kNegativeId}) {
                const QString path = QStringLiteral("%1/%2-%3.pdf").arg(folder, number).arg(round);
                run.doSteps(detailSteps(number, path));
                if (QTest::currentTestFailed())
                    return;
                if (number != kClientGone)
                    QVERIFY2(QFile::exists(path), qPrintable(path));
            }
        }
        run.quitAndCheck();
        // Each saved invoice's draft went to the mail program with its PDF attached.
        QFile drafts(m_scratch.filePath(QStringLiteral("drafts.txt")));
        QVERIFY(drafts.open(QIODevice::ReadOnly));
        const QByteArray given = drafts.readAll();
        QCOMPARE(given.count("--subject Faktura 2026902"), kRounds);
        QCOMPARE(given.count("--subject Faktura 2026903"), kRounds);
    }

    // A backup or a sync file can bring an invoice of 100 000 items: its detail opens without freezing
    // the window, and a logout's SIGTERM right then still ends the application within seconds, its
    // database encrypted.
    void aDetailOfAHundredThousandItemsOpensAndTheEndStaysQuick()
    {
        const QString database = m_scratch.filePath(QStringLiteral("many-items.db"));
        QFile::remove(database);
        QVERIFY(QFile::copy(m_database, database));
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(database).constData(), &db), SQLITE_OK);
        const int filled = sqlite3_exec(
            db,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
            " INSERT INTO polozky_faktury (faktura_id, nazev, pocet, jednotka, cena_bez_dph, sazba_dph,"
            " celkem_bez_dph, celkem_s_dph) SELECT -7, 'Položka ' || i, 1, 'ks', 10, 21, 10, 12.1 FROM n",
            nullptr, nullptr, nullptr);
        const QByteArray error = filled == SQLITE_OK ? QByteArray() : QByteArray(sqlite3_errmsg(db));
        sqlite3_close(db);
        QVERIFY2(filled == SQLITE_OK, error.constData());

        ApplicationRun run;
        run.start(m_environment, database);
        if (QTest::currentTestFailed())
            return;
        run.doSteps({"press:Faktury vydané", "settext:Vyhledávání=" + kNegativeId, "row:Seznam faktur",
                     "wait:Detail faktury", "wait:Položky"});
        if (QTest::currentTestFailed())
            return;
        QElapsedTimer ending;
        ending.start();
        run.quitAndCheck();
        QVERIFY2(ending.elapsed() < 10'000, qPrintable(QStringLiteral("%1 ms").arg(ending.elapsed())));
    }
};

REDADORO_TEST_MAIN(TestInvoiceDetailOnTheBus)
#include "TestInvoiceDetailOnTheBus.moc"

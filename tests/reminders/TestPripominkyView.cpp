/*
 * Checks the reminders screen as the user sees it inside an AppStateHost. It covers the empty
 * state before any overdue invoice exists, the rows that appear once the check button is pressed,
 * and that a newly shown screen reads the company set in the host's app state. addFaktura stores
 * an invoice straight through the repository, due daysAgo days before the real today and issued
 * two weeks earlier, with a total of 1210. initTestCase switches to the in-memory key store before
 * any database use, and cleanupTestCase resets the shared database afterwards.
 */
#include "TestMain.h"

#include "AppState.h"
#include "AppStateHost.h"
#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "ListScreenFrame.h"
#include "MemoryKeyring.h"
#include "PripominkyView.h"
#include "PripominkyViewModel.h"

#include <QAbstractItemView>
#include <QPushButton>

#include <memory>

class TestPripominkyView : public QObject
{
    Q_OBJECT

    static void addFaktura(const QString& cislo, int daysAgo, qint64 firmaId = 1)
    {
        Faktura f;
        f.firmaId = firmaId;
        f.cisloFaktury = cislo;
        f.klientId = 1;
        f.datumVystaveni = QDate::currentDate().addDays(-daysAgo - 14);
        f.datumSplatnosti = QDate::currentDate().addDays(-daysAgo);
        f.celkovaCastka = 1210;
        f.bezDphCastka = 1000;
        f.dphCastka = 210;
        QVERIFY(DatabaseRepository().addFaktura(f, {}) > 0);
    }

private slots:
    void initTestCase() { redadoro::test::useMemoryKeyStore(); }
    void cleanupTestCase() { DatabaseManager::resetSharedForTesting(); }

    void emptyStateThenRowsAfterTheCheck()
    {
        auto host = std::make_unique<platform::AppStateHost>();
        auto* screen = new PripominkyView;
        host->setContent(screen);
        host->resize(1100, 700);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        QVERIFY(screen->frame()->showsEmptyState());

        addFaktura(QStringLiteral("2025-0001"), 10);
        addFaktura(QStringLiteral("2025-0002"), 3);
        // JINA belongs to company 2, so company 1's list must show only the other two invoices.
        addFaktura(QStringLiteral("JINA"), 5, 2);
        // These invoices were stored after the screen had loaded; they appear only once the check
        // button reloads.
        screen->findChild<QPushButton*>(QStringLiteral("checkButton"))->click();
        QVERIFY(!screen->frame()->showsEmptyState());
        auto* list = screen->findChild<QAbstractItemView*>(QStringLiteral("pripominkyList"));
        QCOMPARE(list->model()->rowCount(), 2);
        // The most overdue invoice comes first: its accessible text begins with its number and its
        // 10 days overdue.
        const QString first = list->model()->index(0, 0).data(Qt::AccessibleTextRole).toString();
        QVERIFY2(first.startsWith(QStringLiteral("2025-0001, Po splatnosti: 10 dní, 1")), qPrintable(first));

        // The active company's reminders, the next time the screen is shown.
        host->appState()->setCurrentFirmaId(2);
        // A fresh screen must pick up company 2 from the app state; the short wait lets the event
        // loop run before the list is read.
        host->setContent(new PripominkyView);
        QTest::qWait(10);
        auto* again = host->content()->findChild<QAbstractItemView*>(QStringLiteral("pripominkyList"));
        // Only JINA belongs to company 2.
        QCOMPARE(again->model()->rowCount(), 1);
    }
};

REDADORO_TEST_MAIN(TestPripominkyView)
#include "TestPripominkyView.moc"

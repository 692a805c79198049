/*
 * Tests how the invoice list screen hands the clicked invoice to its detail sheet and from there
 * to the editor, to deletion and to PDF rendering. Before each case, init builds a fresh database
 * with one client and two invoices of the active company. ShownScreen hosts the list under its own
 * AppState and clicks rows the way a user would. The sheet is reached through openDetail() and its
 * buttons by object name. QTRY_ checks wait for steps that only finish after later event-loop
 * turns, such as the delayed editor.
 */
#include "TestMain.h"

#include "AppState.h"
#include "AppStateHost.h"
#include "FakturaDetailView.h"
#include "FakturaDetailViewModel.h"
#include "FakturaEditView.h"
#include "FakturaGeneralSection.h"
#include "FakturyListModel.h"
#include "FakturyView.h"
#include "FakturyViewModel.h"
#include "InvoiceFixture.h"
#include "LabelledFormField.h"
#include "RowListView.h"
#include "ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using namespace invoicetest;

namespace {
// The invoice list under its own AppState, shown, with its invoices loaded.
struct ShownScreen
{
    // The host owns its AppState; the screen is created here and placed in the host by the
    // constructor.
    std::unique_ptr<platform::AppStateHost> host = std::make_unique<platform::AppStateHost>();
    FakturyView* screen = new FakturyView;

    // The AppState is pointed at kFirmaId, the company whose invoices init stores, before the
    // screen is placed and shown.
    ShownScreen()
    {
        host->appState()->setCurrentFirmaId(kFirmaId);
        host->setContent(screen);
        host->resize(1200, 800);
        host->show();
    }

    // Linear scan of the list model by invoice number; -1 means the invoice is not listed, which
    // the delete case uses to prove removal.
    int rowOf(const QString& cislo) const
    {
        for (int row = 0; row < screen->listModel()->rowCount(); ++row) {
            if (screen->listModel()->faktura(row).cisloFaktury == cislo)
                return row;
        }
        return -1;
    }

    // Scrolls the row into view first so its visual rect lies inside the viewport, then clicks the
    // rect's centre.
    void clickRow(int row) const
    {
        ui::RowListView* list = screen->list();
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
};

// Finds a button by object name; null when the sheet has none, which the presence checks rely on.
QPushButton* button(const QWidget* sheet, const char* name)
{
    return sheet->findChild<QPushButton*>(QString::fromLatin1(name));
}
} // namespace

class TestFakturaDetailHandOff : public QObject
{
    Q_OBJECT

    qint64 m_klientId = 0;

private slots:
    // Runs before every test slot: 202500001 (10 Jan) carries one item of 2 × 500, while 202500002
    // (20 Jan) has none.
    void init()
    {
        startWithFreshDatabase();
        m_klientId = storeKlient(QStringLiteral("Alfa s.r.o."));
        QVERIFY(m_klientId > 0);
        storeFaktura(QStringLiteral("202500001"), QDate(2025, 1, 10), m_klientId, kFirmaId,
                     {polozka(QStringLiteral("Práce"), 2, 500)});
        storeFaktura(QStringLiteral("202500002"), QDate(2025, 1, 20), m_klientId);
    }

    void aRowOpensTheDetailOfItsInvoice()
    {
        ShownScreen shown;
        shown.clickRow(shown.rowOf(QStringLiteral("202500001")));
        QTRY_VERIFY(shown.screen->openDetail());
        FakturaDetailView* detail = shown.screen->openDetail();
        QVERIFY(QTest::qWaitForWindowExposed(detail));
        QCOMPARE(detail->faktura().cisloFaktury, QStringLiteral("202500001"));
        QCOMPARE(detail->findChild<QLabel*>(QStringLiteral("cisloLine"))->text(),
                 QStringLiteral("Číslo faktury: 202500001"));
        QCOMPARE(detail->viewModel()->polozky().size(), 1);
        // The list always gives both callbacks, so both buttons are there.
        QVERIFY(button(detail, "editButton"));
        QVERIFY(button(detail, "deleteButton"));

        // Closing the sheet lowers the list's flag; the next row opens a new sheet.
        QTest::mouseClick(button(detail, "closeButton"), Qt::LeftButton);
        // The sheet goes away after later event-loop turns, so this waits for it rather than
        // checking at once.
        QTRY_VERIFY(!shown.screen->openDetail());
        QVERIFY(!shown.screen->viewModel()->showDetailDialog());
        shown.clickRow(shown.rowOf(QStringLiteral("202500002")));
        QTRY_VERIFY(shown.screen->openDetail());
        QCOMPARE(shown.screen->openDetail()->faktura().cisloFaktury, QStringLiteral("202500002"));
    }

    // "Upravit" closes the detail, and 0.3 s later the editor opens with the same invoice.
    void editHandsTheInvoiceToTheEditorAfterAPause()
    {
        ShownScreen shown;
        shown.clickRow(shown.rowOf(QStringLiteral("202500001")));
        QTRY_VERIFY(shown.screen->openDetail());
        // QPointer turns null once the sheet is deleted, which the later checks wait for.
        QPointer<FakturaDetailView> detail = shown.screen->openDetail();
        QVERIFY(QTest::qWaitForWindowExposed(detail));
        QSignalSpy editShown(shown.screen->viewModel(), &FakturyViewModel::showEditDialogChanged);

        QTest::mouseClick(button(detail, "editButton"), Qt::LeftButton);
        // Right after the click the detail flag is already down, but the editor is not open and no
        // edit signal has fired yet, so the hand-off is deferred.
        QVERIFY(!shown.screen->viewModel()->showDetailDialog());
        QVERIFY(!detail || !detail->isVisible());
        QVERIFY(!shown.screen->openEditor());
        QCOMPARE(editShown.count(), 0);

        QTRY_VERIFY(shown.screen->openEditor());
        QTRY_VERIFY(detail.isNull());
        FakturaEditView* editor = shown.screen->openEditor();
        QCOMPARE(editor->windowTitle(), QStringLiteral("Upravit fakturu"));
        QCOMPARE(shown.screen->viewModel()->selectedFakturaForEdit()->cisloFaktury,
                 QStringLiteral("202500001"));
        QCOMPARE(editor->generalSection()->cisloField()->text(), QStringLiteral("202500001"));
    }

    // Deleting asks first; the list no longer holds the invoice when the sheet has closed.
    void deleteFromTheDetailReloadsTheList()
    {
        ShownScreen shown;
        shown.clickRow(shown.rowOf(QStringLiteral("202500001")));
        QTRY_VERIFY(shown.screen->openDetail());
        QPointer<FakturaDetailView> detail = shown.screen->openDetail();
        platform::ScriptedDialogs dialogs;

        // The first answer is no: one confirmation is asked, the invoice stays listed and the
        // sheet stays open.
        dialogs.nextConfirmationAnswers(false);
        QTest::mouseClick(button(detail, "deleteButton"), Qt::LeftButton);
        QCOMPARE(dialogs.confirmations().size(), 1);
        QVERIFY(shown.rowOf(QStringLiteral("202500001")) >= 0);
        QVERIFY(detail && detail->isVisible());

        QSignalSpy reloaded(shown.screen->viewModel(), &FakturyViewModel::fakturyChanged);
        dialogs.nextConfirmationAnswers(true);
        QTest::mouseClick(button(detail, "deleteButton"), Qt::LeftButton);
        // A single reload leaves one row, 202500002; the database check below confirms only one
        // invoice remains.
        QCOMPARE(reloaded.count(), 1);
        QCOMPARE(shown.rowOf(QStringLiteral("202500001")), -1);
        QCOMPARE(shown.screen->listModel()->rowCount(), 1);
        QTRY_VERIFY(detail.isNull());
        QVERIFY(!shown.screen->viewModel()->showDetailDialog());
        QVERIFY(DatabaseRepository().getFaktury(kFirmaId).size() == 1);
    }

    // An invoice of no company (firmaId 0) is issued by the active one: the sheet finds the AppState
    // through the screen.
    void invoiceWithoutCompanyUsesTheActiveOne()
    {
        // SQL run straight on the table moves the second invoice to company 0, which getFaktury(0)
        // then returns.
        exec("UPDATE faktury SET firma_id = 0 WHERE cislo_faktury = '202500002'");
        Faktura faktura = DatabaseRepository().getFaktury(0).first();
        ShownScreen shown;
        // A new company is made active after the screen is shown, so the name the renderer
        // receives shows which company the sheet used.
        const qint64 other = DatabaseRepository().addFirma(Firma{.nazev = "Druhá firma"});
        shown.host->appState()->setCurrentFirmaId(other);
        shown.screen->activateFaktura(faktura);
        QTRY_VERIFY(shown.screen->openDetail());
        FakturaDetailView* detail = shown.screen->openDetail();
        QString used;
        // The renderer is replaced by one that records the company name and returns nullopt, so no
        // PDF is made; the check waits because rendering may finish after the click returns.
        detail->viewModel()->setPdfRenderer(
            [&used](const Faktura&, const Firma& firma, const Klient&, const QList<PolozkaFaktury>&) {
                used = firma.nazev;
                return std::nullopt;
            });
        QTest::mouseClick(button(detail, "pdfButton"), Qt::LeftButton);
        QTRY_COMPARE(used, QStringLiteral("Druhá firma"));
    }
};

REDADORO_TEST_MAIN(TestFakturaDetailHandOff)
#include "TestFakturaDetailHandOff.moc"

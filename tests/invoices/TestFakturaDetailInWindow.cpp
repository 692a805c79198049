/*
 * Drives one end-to-end scenario through the real main window with the real PDF engine, against a
 * fresh database holding one company with a bank account, one client and one invoice with a single
 * item. The test switches the app to the invoice list, clicks the row to open the detail sheet,
 * saves the PDF through a scripted save panel and reads it back with the external pdftotext tool.
 * It then sends the invoice to a scripted mail composer, opens and closes the editor, reopens the
 * sheet and deletes the invoice after a scripted confirmation. Each scripted helper is created
 * before the click that needs it. A QPointer to the sheet turns null when the sheet is destroyed,
 * which is how closing is detected.
 */
#include "TestMain.h"

#include "AppState.h"
#include "FakturaDetailView.h"
#include "FakturaDetailViewModel.h"
#include "FakturaEditView.h"
#include "FakturyListModel.h"
#include "FakturyView.h"
#include "FakturyViewModel.h"
#include "InvoiceFixture.h"
#include "MailComposer.h"
#include "MainWindow.h"
#include "Notifications.h"
#include "PDFGenerator.h"
#include "RowListView.h"
#include "ScriptedDialogs.h"

#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace invoicetest;

namespace {
// The engine reads its switches when it starts; the application object must not exist yet.
const bool engineSwitchesSet = (PDFGenerator::prepareApplication(), true);

// Searches all descendants of the sheet, not only direct children, and returns null when no push
// button has that object name.
QPushButton* button(const QWidget* sheet, const char* name)
{
    return sheet->findChild<QPushButton*>(QString::fromLatin1(name));
}
} // namespace

// The whole road in the application's own window, with the real PDF renderer: a person opens an
// invoice from the list, saves its PDF, hands it to the e-mail program, edits it and deletes it.
class TestFakturaDetailInWindow : public QObject
{
    Q_OBJECT

private slots:
    // The flag only becomes true once prepareApplication has run during static initialisation,
    // before any application object exists.
    void initTestCase() { QVERIFY(engineSwitchesSet); }

    void openSaveMailEditAndDelete()
    {
        startWithFreshDatabase();
        Firma firma = *DatabaseRepository().getFirma(kFirmaId);
        // The company gets a bank account before the invoice is stored, so the rendered PDF is
        // built from a company that has one.
        firma.bankaUcet = QStringLiteral("19-2000145399/0800");
        QVERIFY(DatabaseRepository().updateFirma(kFirmaId, firma));
        const qint64 klientId = storeKlient(QStringLiteral("Alfa s.r.o."));
        // One item of 2 × 500, so the list model later has exactly one row to click.
        storeFaktura(QStringLiteral("202500001"), QDate(2025, 1, 10), klientId, kFirmaId,
                     {polozka(QStringLiteral("Práce"), 2, 500)});

        AppState state;
        state.setIsFirstLaunch(false);
        state.setCurrentFirmaId(kFirmaId);
        MainWindow window(&state);
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        state.setSelectedView(AppState::AppView::faktury);
        // The list screen appears only after the view change has been processed, so the test polls
        // for it instead of looking once.
        QTRY_VERIFY(window.findChild<FakturyView*>());
        FakturyView* screen = window.findChild<FakturyView*>();
        QTRY_COMPARE(screen->listModel()->rowCount(), 1);

        // Open the invoice from its row.
        ui::RowListView* list = screen->list();
        // Clicks the centre of the first row's visual rectangle, which opens the detail sheet.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        QTRY_VERIFY(screen->openDetail());
        QPointer<FakturaDetailView> detail = screen->openDetail();
        QVERIFY(QTest::qWaitForWindowExposed(detail));

        // Save its PDF.
        platform::ScriptedDialogs dialogs;
        platform::ScriptedNotifications notifications;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Faktura_202500001.pdf"));
        // The save panel's answer must be queued before the click, because the click is what asks
        // for a path.
        dialogs.nextSavePanelReturns(path);
        QTest::mouseClick(button(detail, "pdfButton"), Qt::LeftButton);
        // The real engine can take long, hence the 60-second wait.
        QTRY_VERIFY_WITH_TIMEOUT(detail->viewModel()->pdfGenerationSuccess(), 60000);
        QProcess pdftotext;
        // With "-" as the output file, pdftotext writes the text to standard output, which is read
        // below.
        pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("Faktura - daňový doklad")) &&
                     text.contains(QStringLiteral("Alfa s.r.o.")),
                 qPrintable(text));
        QCOMPARE(notifications.shown().size(), 1);

        // Hand it to the e-mail program.
        platform::ScriptedMailComposer composer;
        QTest::mouseClick(button(detail, "emailButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(composer.drafts().size() == 1, 60000);
        QCOMPARE(composer.drafts().at(0).subject, QStringLiteral("Faktura 202500001"));
        QVERIFY(QFileInfo::exists(composer.drafts().at(0).attachmentPath));
        // Waits until the view model is no longer busy, so the edit click is not made while the
        // e-mail run is still going.
        QTRY_VERIFY(!detail->viewModel()->isBusy());

        // Edit it: the detail closes and the editor opens with the invoice.
        QTest::mouseClick(button(detail, "editButton"), Qt::LeftButton);
        QTRY_VERIFY(screen->openEditor());
        // The edit button closes the sheet, and the QPointer turns null once the sheet has been
        // destroyed.
        QTRY_VERIFY(detail.isNull());
        QCOMPARE(screen->viewModel()->selectedFakturaForEdit()->cisloFaktury, QStringLiteral("202500001"));
        screen->openEditor()->close();
        QTRY_VERIFY(!screen->openEditor());

        // Open it again and delete it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        QTRY_VERIFY(screen->openDetail());
        detail = screen->openDetail();
        // The confirmation answer is queued before the delete click that asks for it.
        dialogs.nextConfirmationAnswers(true);
        QTest::mouseClick(button(detail, "deleteButton"), Qt::LeftButton);
        QTRY_VERIFY(detail.isNull());
        QCOMPARE(screen->listModel()->rowCount(), 0);
        // The invoice is gone from the database as well as from the list model.
        QVERIFY(DatabaseRepository().getFaktury(kFirmaId).isEmpty());
    }
};

REDADORO_TEST_MAIN(TestFakturaDetailInWindow)
#include "TestFakturaDetailInWindow.moc"

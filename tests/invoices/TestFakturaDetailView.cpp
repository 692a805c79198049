/*
 * Tests the invoice detail sheet on its own, outside the main window. Before each test, init()
 * recreates the database with one company and one client. Each test then stores an invoice and
 * opens the sheet through present() as a window-modal dialog over a host window, and inspects its
 * labels, item list, buttons and accessibility data by object name. Each test that needs it swaps
 * the renderer through the view model's setPdfRenderer: it may return the fake bytes kFakePdf,
 * return nothing, or call the real PDFGenerator. Scripted dialogs, notifications, message boxes
 * and a mail composer record and answer what the sheet asks. Czech is the default locale, so
 * amounts and dates format in Czech.
 */
#include "TestMain.h"

#include "AppState.h"
#include "AppStateHost.h"
#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "FakturaDetailView.h"
#include "FakturaDetailViewModel.h"
#include "MailComposer.h"
#include "MemoryKeyring.h"
#include "Notifications.h"
#include "PDFGenerator.h"
#include "RealMessageBoxes.h"
#include "ScriptedDialogs.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// The engine reads its switches when it starts; the application object must not exist yet.
const bool engineSwitchesSet = (PDFGenerator::prepareApplication(), true);
// Bytes the stubbed renderers return instead of a real PDF; the tests only check that they land in
// a file.
const QByteArray kFakePdf = "%PDF-1.4 test";
const QString nbsp = QStringLiteral("\u00A0");

// Czech number formatting can group thousands with U+00A0 or U+202F. Mapping both to ordinary
// spaces lets expected strings such as "2 000,00 Kč" be written with plain spaces.
QString plain(QString text)
{
    return text.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
}

// The item rows as the sheet's item list holds them: the names, or the right-hand lines.
QStringList itemTexts(const QWidget* root, int role)
{
    QStringList texts;
    const auto* list = root->findChild<QListView*>(QStringLiteral("itemList"));
    // A missing or hidden list yields an empty list, so an invoice without items compares equal to
    // {}.
    if (!list || !list->isVisibleTo(root))
        return texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts << plain(list->model()->index(row, 0).data(role).toString());
    return texts;
}

QString textOf(const QWidget* root, const QString& objectName)
{
    const QLabel* label = root->findChild<QLabel*>(objectName);
    // A missing or hidden label reads as "(none)", so a test can assert absence with the same
    // comparison it uses for text.
    return label && label->isVisibleTo(root) ? plain(label->text()) : QStringLiteral("(none)");
}
} // namespace

class TestFakturaDetailView : public QObject
{
    Q_OBJECT

    DatabaseRepository m_repository;
    qint64 m_firmaId = 0;
    qint64 m_klientId = 0;
    // Directory for PDF files written by the save tests; its validity is checked once in
    // initTestCase.
    QTemporaryDir m_dir;

    // Sets every optional field, so each detail line has something to show. The amounts agree:
    // 2000 without VAT plus 420.5 VAT is 2420.5. The id stays empty until stored() adds it.
    Faktura fullFaktura()
    {
        return Faktura{.firmaId = m_firmaId,
                       .cisloFaktury = "2025017",
                       .typ = TypFaktury::dobropis,
                       .klientId = m_klientId,
                       .datumVystaveni = QDate(2025, 4, 1),
                       .datumSplatnosti = QDate(2025, 4, 15),
                       .datumZdanPlneni = QDate(2025, 3, 31),
                       .celkovaCastka = 2420.5,
                       .dphCastka = 420.5,
                       .bezDphCastka = 2000,
                       .stav = StavFaktury::uhrazena,
                       .variabilni = "2025017",
                       .konstantni = "0308",
                       .zpusobPlatby = "Převodem"};
    }

    Faktura stored(Faktura faktura, const QList<PolozkaFaktury>& polozky)
    {
        // addFaktura returns the new row id, which is copied into the returned invoice so that
        // later lookups and deletion can find it.
        faktura.id = m_repository.addFaktura(faktura, polozky);
        return faktura;
    }

    // Line totals follow from the prices: 1 × 1500 = 1500, with 21 % VAT 1815; 2.5 × 200 = 500,
    // with VAT 605. Together they are 2000 without VAT, as in fullFaktura.
    static QList<PolozkaFaktury> twoItems()
    {
        return {PolozkaFaktury{.nazev = "Stůl",
                               .pocet = 1,
                               .jednotka = "ks",
                               .cenaBezDph = 1500,
                               .sazbaDph = 21,
                               .celkemBezDph = 1500,
                               .celkemSDph = 1815},
                PolozkaFaktury{.nazev = "Montáž",
                               .pocet = 2.5,
                               .jednotka = "hod",
                               .cenaBezDph = 200,
                               .sazbaDph = 21,
                               .celkemBezDph = 500,
                               .celkemSDph = 605}};
    }

    // The sheet as the list presents it: a window-modal dialog over a screen under an AppState.
    struct Presented
    {
        std::unique_ptr<platform::AppStateHost> host;
        // The sheet is deleted on close, so this pointer turning null is how the tests see the
        // sheet has closed.
        QPointer<FakturaDetailView> sheet;
    };

    // The host is shown before the sheet is created as a child of its content, and QDialog::open
    // shows the sheet window-modal over it. Empty callbacks are the default; with them the sheet
    // offers no edit or delete button.
    static Presented present(const Faktura& faktura, FakturaDetailView::Callback onDelete = {},
                             FakturaDetailView::Callback onEdit = {})
    {
        Presented p;
        p.host = std::make_unique<platform::AppStateHost>();
        p.host->setContent(new QWidget);
        p.host->resize(1000, 700);
        p.host->show();
        p.sheet = new FakturaDetailView(faktura, std::move(onDelete), std::move(onEdit), p.host->content());
        p.sheet->setAttribute(Qt::WA_DeleteOnClose);
        p.sheet->open();
        return p;
    }

    static QPushButton* button(const QWidget* sheet, const QString& name)
    {
        return sheet->findChild<QPushButton*>(name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(engineSwitchesSet);
        QVERIFY(m_dir.isValid());
        // Czech is made the default so money and dates format in Czech;
        // dateIsCzechWhateverTheLocale changes it and puts it back.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    }

    void init()
    {
        redadoro::test::useMemoryKeyStore();
        // First reset, then shared() to learn the database path, then remove the file and reset
        // again, so the next use of the database starts from an empty file.
        DatabaseManager::resetSharedForTesting();
        QFile::remove(DatabaseManager::shared().dbPath());
        DatabaseManager::resetSharedForTesting();
        m_firmaId =
            m_repository.addFirma(Firma{.nazev = "Truhlářství Novák", .bankaUcet = "19-2000145399/0800"});
        m_klientId = m_repository.addKlient(Klient{
            .firmaId = m_firmaId, .nazev = "Pekárna Svoboda s.r.o.", .email = "objednavky@pekarna.cz"});
        // The test requires the new company's id to be greater than 1, not merely valid.
        QVERIFY(m_firmaId > 1 && m_klientId > 0);
    }

    void sheetShowsTheInvoiceItsItemsAndTotals()
    {
        const Faktura faktura = stored(fullFaktura(), twoItems());
        Presented p = present(
            faktura, [] {}, [] {});
        QCOMPARE(p.sheet->windowTitle(), QStringLiteral("Detail faktury"));
        QCOMPARE(p.sheet->windowModality(), Qt::WindowModal);
        // The sheet opens at a fixed 600 × 500, whatever the host's size.
        QCOMPARE(p.sheet->size(), QSize(600, 500));
        QCOMPARE(textOf(p.sheet, "cisloLine"), QStringLiteral("Číslo faktury: 2025017"));
        QCOMPARE(textOf(p.sheet, "typLine"), QStringLiteral("Typ: Dobropis"));
        QCOMPARE(textOf(p.sheet, "stavLine"), QStringLiteral("Stav: Uhrazena"));
        // Dates use Czech month names in the genitive, for example 1 April 2025 as "1. dubna
        // 2025".
        QCOMPARE(textOf(p.sheet, "vystaveniLine"), QStringLiteral("Datum vystavení: 1. dubna 2025"));
        QCOMPARE(textOf(p.sheet, "zdanPlneniLine"), QStringLiteral("Datum zdan. plnění: 31. března 2025"));
        QCOMPARE(textOf(p.sheet, "splatnostLine"), QStringLiteral("Datum splatnosti: 15. dubna 2025"));
        QCOMPARE(textOf(p.sheet, "variabilniLine"), QStringLiteral("Variabilní symbol: 2025017"));
        QCOMPARE(textOf(p.sheet, "konstantniLine"), QStringLiteral("Konstantní symbol: 0308"));
        QCOMPARE(textOf(p.sheet, "zpusobPlatbyLine"), QStringLiteral("Způsob platby: Převodem"));

        QCOMPARE(textOf(p.sheet, "itemsHeading"), QStringLiteral("Položky"));
        QCOMPARE(itemTexts(p.sheet, Qt::DisplayRole), (QStringList{"Stůl", "Montáž"}));
        // The quantity in Czech with the decimals it has; the unit price without VAT, then the item's
        // total with VAT.
        QCOMPARE(itemTexts(p.sheet, FakturaDetailView::kItemLineRole),
                 (QStringList{"1 ks x 1 500,00 Kč = 1 815,00 Kč", "2,5 hod x 200,00 Kč = 605,00 Kč"}));

        QCOMPARE(textOf(p.sheet, "bezDphAmountCaption"), QStringLiteral("Celkem bez DPH:"));
        QCOMPARE(textOf(p.sheet, "bezDphAmount"), QStringLiteral("2 000,00 Kč"));
        QCOMPARE(textOf(p.sheet, "dphAmount"), QStringLiteral("420,50 Kč"));
        QCOMPARE(textOf(p.sheet, "celkemAmountCaption"), QStringLiteral("Celkem s DPH:"));
        QCOMPARE(textOf(p.sheet, "celkemAmount"), QStringLiteral("2 420,50 Kč"));

        // Each of the five actions must exist, be visible and enabled, and carry either an
        // accessible name or visible text.
        for (const char* name : {"pdfButton", "emailButton", "editButton", "deleteButton", "closeButton"}) {
            QVERIFY2(button(p.sheet, name) && button(p.sheet, name)->isVisibleTo(p.sheet), name);
            QVERIFY2(button(p.sheet, name)->isEnabled(), name);
            QVERIFY2(!button(p.sheet, name)->accessibleName().isEmpty() ||
                         !button(p.sheet, name)->text().isEmpty(),
                     name);
        }
        // The label uses U+2011, a non-breaking hyphen, so "e‑mailem" is not split at the hyphen.
        QCOMPARE(button(p.sheet, "emailButton")->text(), QStringLiteral("Odeslat e\u2011mailem"));
        QCOMPARE(textOf(p.sheet, "errorLine"), QStringLiteral("(none)"));
        // The success line exists from the start but stays hidden; findChild must not return null
        // here.
        QVERIFY(!p.sheet->findChild<QWidget*>("successLine")->isVisibleTo(p.sheet));
    }

    // The quantity of an item line shows the decimals it holds, as its field in the editor does.
    void itemLineShowsTheQuantityItHolds_data()
    {
        // Each row calls itemLine with price 200 and total 0.01. Only the quantity varies: up to
        // six decimals are kept, thousands are grouped, and a whole number shows no decimals.
        QTest::addColumn<double>("pocet");
        QTest::addColumn<QString>("line");
        QTest::newRow("five decimals") << 0.00004 << "0,00004 ks x 200,00 Kč = 0,01 Kč";
        QTest::newRow("six decimals") << 2.123456 << "2,123456 ks x 200,00 Kč = 0,01 Kč";
        QTest::newRow("a million and a half") << 1500000.0 << "1 500 000 ks x 200,00 Kč = 0,01 Kč";
        QTest::newRow("whole") << 3.0 << "3 ks x 200,00 Kč = 0,01 Kč";
    }
    void itemLineShowsTheQuantityItHolds()
    {
        QFETCH(double, pocet);
        QFETCH(QString, line);
        QCOMPARE(plain(FakturaDetailView::itemLine(pocet, QStringLiteral("ks"), 200, 0.01)), line);
    }

    // An invoice can hold any number of items (a backup or a sync file can bring one in): its sheet opens
    // at once, builds no widget per item, and a screen reader reaches the first and the last item.
    void aDetailOfTwentyThousandItemsOpensAtOnce()
    {
        // 20,000 items from a stored invoice; item i costs i, so item 20000 totals 20000 × 1.21 =
        // 24200 with VAT.
        constexpr int count = 20'000;
        QList<PolozkaFaktury> items;
        items.reserve(count);
        for (int i = 1; i <= count; ++i)
            items.append(PolozkaFaktury{.nazev = QStringLiteral("Položka %1").arg(i),
                                        .pocet = 1,
                                        .jednotka = "ks",
                                        .cenaBezDph = double(i),
                                        .sazbaDph = 21,
                                        .celkemBezDph = double(i),
                                        .celkemSDph = i * 1.21});
        const Faktura faktura = stored(fullFaktura(), items);

        QElapsedTimer opening;
        opening.start();
        Presented p = present(faktura);
        QVERIFY(QTest::qWaitForWindowExposed(p.sheet));
        // Pending events are processed inside the timed span, so the two-second limit covers the
        // layout as well as construction.
        QCoreApplication::processEvents();
        QVERIFY2(opening.elapsed() < 2000, qPrintable(QStringLiteral("%1 ms").arg(opening.elapsed())));
        // Fewer than 200 child widgets for 20,000 items means the rows come from the list's model,
        // not from one widget each.
        QVERIFY2(p.sheet->findChildren<QWidget*>().size() < 200,
                 qPrintable(QString::number(p.sheet->findChildren<QWidget*>().size())));

        auto* list = p.sheet->findChild<QListView*>(QStringLiteral("itemList"));
        QVERIFY(list && list->isVisibleTo(p.sheet));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Položky"));
        // Through the table interface a screen reader sees every row: the cell's Name is the
        // item's name and its Description is the item line.
        QAccessibleTableInterface* table = accessible->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), count);
        QAccessibleInterface* first = table->cellAt(0, 0);
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Položka 1"));
        QCOMPARE(plain(first->text(QAccessible::Description)), QStringLiteral("1 ks x 1,00 Kč = 1,21 Kč"));
        QAccessibleInterface* last = table->cellAt(count - 1, 0);
        QCOMPARE(last->text(QAccessible::Name), QStringLiteral("Položka 20000"));
        QCOMPARE(plain(last->text(QAccessible::Description)),
                 QStringLiteral("1 ks x 20 000,00 Kč = 24 200,00 Kč"));

        // By keys: End brings the last item into sight.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        const QModelIndex lastIndex = list->model()->index(count - 1, 0);
        QCOMPARE(list->currentIndex(), lastIndex);
        // After End, the last row is current and its rectangle lies wholly inside the viewport, so
        // the list has scrolled to it.
        QVERIFY(list->viewport()->rect().contains(list->visualRect(lastIndex)));
    }

    void absentValuesLeaveNoLine()
    {
        Faktura faktura = fullFaktura();
        faktura.datumZdanPlneni.reset();
        // An empty variable symbol is treated like a missing one and leaves no line.
        faktura.variabilni = "";
        faktura.konstantni.reset();
        faktura.zpusobPlatby.reset();
        faktura = stored(faktura, {});
        Presented p = present(faktura);
        for (const char* name :
             {"zdanPlneniLine", "variabilniLine", "konstantniLine", "zpusobPlatbyLine", "itemsHeading"})
            QCOMPARE(textOf(p.sheet, name), QStringLiteral("(none)"));
        // With no items there is neither the heading nor a widget named "items".
        QVERIFY(!p.sheet->findChild<QWidget*>("items"));
        // Without callbacks there is nothing to edit or delete with.
        QVERIFY(!button(p.sheet, "editButton"));
        QVERIFY(!button(p.sheet, "deleteButton"));
        // The due date is not optional and stays shown.
        QCOMPARE(textOf(p.sheet, "splatnostLine"), QStringLiteral("Datum splatnosti: 15. dubna 2025"));
    }

    void pdfIsSavedAndTheSheetSaysSo()
    {
        const Faktura faktura = stored(fullFaktura(), twoItems());
        Presented p = present(
            faktura, [] {}, [] {});
        // The stub returns at once, so the test reaches the save panel without the real engine.
        p.sheet->viewModel()->setPdfRenderer([](const Faktura&, const Firma&, const Klient&,
                                                const QList<PolozkaFaktury>&) { return kFakePdf; });
        platform::ScriptedDialogs dialogs;
        platform::ScriptedNotifications notifications;
        const QString path = m_dir.filePath(QStringLiteral("detail.pdf"));
        dialogs.nextSavePanelReturns(path);
        QTest::mouseClick(button(p.sheet, "pdfButton"), Qt::LeftButton);
        QTRY_VERIFY(p.sheet->findChild<QWidget*>("successLine")->isVisibleTo(p.sheet));
        // In sight within the sheet, and announced.
        auto* success = p.sheet->findChild<QWidget*>("successLine");
        auto* area = p.sheet->findChild<QScrollArea*>();
        // Maps the line's top-left corner into the scroll area's viewport. The line counts as in
        // sight only if its whole rectangle fits the viewport; on failure the bottom edge is
        // printed.
        const QRect shown(success->mapTo(area->viewport(), QPoint(0, 0)), success->size());
        QVERIFY2(area->viewport()->rect().contains(shown), qPrintable(QString::number(shown.bottom())));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(success);
        QCOMPARE(accessible->role(), QAccessible::Notification);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("PDF úspěšně vygenerováno"));
        QCOMPARE(dialogs.savePanels().size(), 1);
        // The suggested file name is built from the invoice number: "Faktura_" + "2025017" +
        // ".pdf".
        QCOMPARE(dialogs.savePanels().at(0).suggestedName, QStringLiteral("Faktura_2025017.pdf"));
        QVERIFY(QFile::exists(path));
        QCOMPARE(notifications.shown().size(), 1);
        // Once the run is over, the button shows its normal label again instead of "Generovat PDF"
        // in progress.
        QCOMPARE(button(p.sheet, "pdfButton")->text(), QStringLiteral("Generovat PDF"));
    }

    void failureShowsTheRedLineInSight()
    {
        const Faktura faktura = stored(fullFaktura(), twoItems());
        Presented p = present(
            faktura, [] {}, [] {});
        p.sheet->viewModel()->setPdfRenderer([](const Faktura&, const Firma&, const Klient&,
                                                const QList<PolozkaFaktury>&) { return std::nullopt; });
        QTest::mouseClick(button(p.sheet, "pdfButton"), Qt::LeftButton);
        QTRY_COMPARE(textOf(p.sheet, "errorLine"), QStringLiteral("Nepodařilo se vygenerovat PDF"));
        QVERIFY(!p.sheet->findChild<QWidget*>("successLine")->isVisibleTo(p.sheet));
        // In sight within the sheet, and announced, as the success line is.
        auto* error = p.sheet->findChild<QWidget*>("errorLine");
        auto* area = p.sheet->findChild<QScrollArea*>();
        const QRect shown(error->mapTo(area->viewport(), QPoint(0, 0)), error->size());
        QVERIFY2(area->viewport()->rect().contains(shown), qPrintable(QString::number(shown.bottom())));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(error);
        QCOMPARE(accessible->role(), QAccessible::Notification);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Nepodařilo se vygenerovat PDF"));
    }

    // The draft opens without an address that is not one plain address, and the sheet says so.
    void unusedAddressIsNamedUnderTheButtons()
    {
        Klient klient = *m_repository.getKlient(m_klientId);
        // The address carries a quote and a comma after the first address, so it is not one plain
        // address.
        klient.email = QStringLiteral("objednavky@pekarna.cz',bcc='spy@evil.example");
        QVERIFY(m_repository.updateKlient(m_klientId, klient));
        const Faktura faktura = stored(fullFaktura(), twoItems());
        Presented p = present(
            faktura, [] {}, [] {});
        p.sheet->viewModel()->setPdfRenderer([](const Faktura&, const Firma&, const Klient&,
                                                const QList<PolozkaFaktury>&) { return kFakePdf; });
        platform::ScriptedMailComposer composer;
        QCOMPARE(textOf(p.sheet, "noticeLine"), QStringLiteral("(none)"));
        QTest::mouseClick(button(p.sheet, "emailButton"), Qt::LeftButton);
        QTRY_COMPARE(composer.drafts().size(), 1);
        // The draft still opens, with the recipient left empty.
        QCOMPARE(composer.drafts().first().address, QString());
        QTRY_COMPARE(
            textOf(p.sheet, "noticeLine"),
            QStringLiteral("E‑mailová adresa klienta nebyla použita, protože to není jedna platná adresa. "
                           "Příjemce doplňte v e‑mailu."));
        QCOMPARE(textOf(p.sheet, "errorLine"), QStringLiteral("(none)"));
        auto* notice = p.sheet->findChild<QWidget*>("noticeLine");
        auto* area = p.sheet->findChild<QScrollArea*>();
        const QRect shown(notice->mapTo(area->viewport(), QPoint(0, 0)), notice->size());
        QVERIFY2(area->viewport()->rect().contains(shown), qPrintable(QString::number(shown.bottom())));

        // The next run starts without it; a plain address brings none.
        klient.email = QStringLiteral("objednavky@pekarna.cz");
        QVERIFY(m_repository.updateKlient(m_klientId, klient));
        QTest::mouseClick(button(p.sheet, "emailButton"), Qt::LeftButton);
        QTRY_COMPARE(composer.drafts().size(), 2);
        QCOMPARE(composer.drafts().last().address, QStringLiteral("objednavky@pekarna.cz"));
        // The notice from the first run is cleared when the next run starts and is not set again
        // for a plain address.
        QCOMPARE(textOf(p.sheet, "noticeLine"), QStringLiteral("(none)"));
    }

    // An invoice that names no company is issued by the active one; one that names it, by its own.
    void companyComesFromTheInvoiceOrTheActiveOne_data()
    {
        QTest::addColumn<bool>("invoiceNamesCompany");
        QTest::newRow("invoice's company") << true;
        QTest::newRow("active company") << false;
    }

    void companyComesFromTheInvoiceOrTheActiveOne()
    {
        QFETCH(bool, invoiceNamesCompany);
        const qint64 other = m_repository.addFirma(Firma{.nazev = "Aktivní firma"});
        Faktura faktura = fullFaktura();
        if (!invoiceNamesCompany)
            faktura.firmaId = 0;
        Presented p = present(stored(faktura, {}));
        // The active company is set only after the sheet opened, so the company is looked up when
        // rendering starts, not when the sheet is built.
        p.host->appState()->setCurrentFirmaId(other);
        QString used;
        p.sheet->viewModel()->setPdfRenderer(
            [&used](const Faktura&, const Firma& firma, const Klient&, const QList<PolozkaFaktury>&) {
                used = firma.nazev;
                // Returning nothing ends the run right after the company's name has been captured.
                return std::nullopt;
            });
        QTest::mouseClick(button(p.sheet, "pdfButton"), Qt::LeftButton);
        QTRY_VERIFY(!used.isEmpty());
        QCOMPARE(used,
                 invoiceNamesCompany ? QStringLiteral("Truhlářství Novák") : QStringLiteral("Aktivní firma"));
    }

    void deletionAsksFirst()
    {
        const Faktura faktura = stored(fullFaktura(), twoItems());
        QStringList calls;
        Presented p = present(
            faktura, [&] { calls << (p.sheet && p.sheet->isVisible() ? "delete, sheet open" : "delete"); },
            [&] { calls << "edit"; });
        platform::ScriptedDialogs dialogs;
        dialogs.nextConfirmationAnswers(false);
        QTest::mouseClick(button(p.sheet, "deleteButton"), Qt::LeftButton);
        QCOMPARE(dialogs.confirmations().size(), 1);
        QCOMPARE(dialogs.confirmations().at(0).title, QStringLiteral("Smazat fakturu?"));
        QCOMPARE(dialogs.confirmations().at(0).message,
                 QStringLiteral("Opravdu chcete smazat fakturu 2025017? Tato akce je nevratná."));
        QCOMPARE(dialogs.confirmations().at(0).actionText, QStringLiteral("Smazat"));
        // Cancelled: the invoice is still in the database and no callback ran.
        QVERIFY(m_repository.getFaktura(*faktura.id));
        QVERIFY(calls.isEmpty());
        QVERIFY(p.sheet->isVisible());

        dialogs.nextConfirmationAnswers(true);
        QTest::mouseClick(button(p.sheet, "deleteButton"), Qt::LeftButton);
        // Confirmed: the row is gone as soon as the click returns, and onDelete ran while the
        // sheet was still visible. The sheet is destroyed afterwards, which is why only that last
        // check polls.
        QVERIFY(!m_repository.getFaktura(*faktura.id));
        QCOMPARE(calls, QStringList{"delete, sheet open"});
        QTRY_VERIFY(p.sheet.isNull());
    }

    // The number is shown as typed in the real confirmation, tags and all.
    void deletionNamesAnInvoiceNumberWithMarkupAsTyped()
    {
        Faktura faktura = fullFaktura();
        faktura.cisloFaktury = QStringLiteral("<b>2025002</b><span style=\"font-size:1px;color:#fff\">");
        faktura = stored(faktura, twoItems());
        Presented p = present(
            faktura, [] {}, [] {});
        redadoro::test::RealMessageBoxes boxes;
        QTest::mouseClick(button(p.sheet, "deleteButton"), Qt::LeftButton);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().title, QStringLiteral("Smazat fakturu?"));
        QCOMPARE(boxes.shown().first().message,
                 QStringLiteral("Opravdu chcete smazat fakturu <b>2025002</b><span style=\"font-size:1px;"
                                "color:#fff\">? Tato akce je nevratná."));
        // Plain-text format makes the message box show the tags as characters instead of
        // interpreting them.
        QCOMPARE(boxes.shown().first().messageFormat, Qt::PlainText);
        // Cancelled: the invoice stays.
        QVERIFY(m_repository.getFaktura(*faktura.id));
        QVERIFY(p.sheet);
    }

    void failedDeletionKeepsTheSheetOpen()
    {
        // Without an id the deletion fails, so onDelete is not called and the sheet stays open.
        Faktura faktura = fullFaktura(); // never stored: no id
        bool deleted = false;
        Presented p = present(
            faktura, [&] { deleted = true; }, [] {});
        platform::ScriptedDialogs dialogs;
        dialogs.nextConfirmationAnswers(true);
        QTest::mouseClick(button(p.sheet, "deleteButton"), Qt::LeftButton);
        QVERIFY(!deleted);
        QVERIFY(p.sheet->isVisible());
    }

    void editOnlyCallsBack()
    {
        const Faktura faktura = stored(fullFaktura(), {});
        int edits = 0;
        Presented p = present(
            faktura, [] {}, [&] { ++edits; });
        QTest::mouseClick(button(p.sheet, "editButton"), Qt::LeftButton);
        // Edit only calls back once; closing the sheet is left to whoever handles the callback.
        QCOMPARE(edits, 1);
        QVERIFY(p.sheet->isVisible());
    }

    void keyboardReachesEveryActionAndEscapeCloses()
    {
        const Faktura faktura = stored(fullFaktura(), {});
        Presented p = present(
            faktura, [] {}, [] {});
        QVERIFY(QTest::qWaitForWindowActive(p.sheet));
        QStringList reached;
        // Eight Tab presses are enough to pass the five buttons. If nothing has focus the key goes
        // to the sheet itself, and only focused push buttons are recorded, by accessible name.
        for (int i = 0; i < 8; ++i) {
            if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget()))
                reached << focused->accessibleName();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : p.sheet.data(),
                            Qt::Key_Tab);
        }
        for (const QString name : {"Zavřít", "Generovat PDF", "Odeslat e\u2011mailem", "Upravit", "Smazat"})
            QVERIFY2(reached.contains(name), qPrintable(reached.join(", ")));
        // Escape closes the sheet, and WA_DeleteOnClose then destroys it.
        QTest::keyClick(p.sheet, Qt::Key_Escape);
        QTRY_VERIFY(p.sheet.isNull());
    }

    // While the renderer turns the event loop nothing else may start, and closing waits for it.
    void renderingDisablesEveryActionAndClosingWaits()
    {
        const Faktura faktura = stored(fullFaktura(), twoItems());
        Presented p = present(
            faktura, [] {}, [] {});
        platform::ScriptedDialogs dialogs;
        dialogs.nextSavePanelReturns(m_dir.filePath(QStringLiteral("never.pdf")));
        QStringList enabledWhileRendering;
        QString pdfText;
        bool stillOpenAfterClose = false;
        p.sheet->viewModel()->setPdfRenderer(
            [&](const Faktura&, const Firma&, const Klient&, const QList<PolozkaFaktury>&) {
                for (const char* name :
                     {"pdfButton", "emailButton", "editButton", "deleteButton", "closeButton"}) {
                    if (button(p.sheet, name)->isEnabled())
                        enabledWhileRendering << name;
                }
                pdfText = button(p.sheet, "pdfButton")->text();
                // The window manager's close button and Escape still reach the sheet.
                QTest::keyClick(p.sheet, Qt::Key_Escape);
                p.sheet->close();
                QCoreApplication::processEvents();
                stillOpenAfterClose = p.sheet && p.sheet->isVisible();
                return std::optional<QByteArray>(kFakePdf);
            });
        QTest::mouseClick(button(p.sheet, "pdfButton"), Qt::LeftButton);
        QTRY_VERIFY(!pdfText.isEmpty());
        QCOMPARE(enabledWhileRendering, QStringList());
        QCOMPARE(pdfText, QStringLiteral("Generuji..."));
        QVERIFY(stillOpenAfterClose);
        // Once the renderer has returned the run is dropped and the sheet closes.
        QTRY_VERIFY(p.sheet.isNull());
        QVERIFY(dialogs.savePanels().isEmpty());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("never.pdf"))));
    }

    // The same with the real engine: the window is closed while the page is being printed.
    void closingDuringARealRenderIsSafe()
    {
        const Faktura faktura = stored(fullFaktura(), twoItems());
        Presented p = present(
            faktura, [] {}, [] {});
        platform::ScriptedDialogs dialogs;
        dialogs.nextSavePanelReturns(m_dir.filePath(QStringLiteral("real.pdf")));
        bool rendered = false;
        p.sheet->viewModel()->setPdfRenderer([&](const Faktura& f, const Firma& firma, const Klient& klient,
                                                 const QList<PolozkaFaktury>& polozky) {
            // Closed by the window manager as soon as the engine has started turning the event loop.
            QTimer::singleShot(0, p.sheet, [&] { p.sheet->close(); });
            const std::optional<QByteArray> bytes =
                PDFGenerator(std::chrono::milliseconds(100)).generateFakturaPDF(f, firma, klient, polozky);
            rendered = bytes.has_value();
            return bytes;
        });
        QTest::mouseClick(button(p.sheet, "pdfButton"), Qt::LeftButton);
        // The real engine may be slow, hence up to 30 seconds before the sheet must be gone.
        QTRY_VERIFY_WITH_TIMEOUT(p.sheet.isNull(), 30000);
        QVERIFY(rendered);
        QVERIFY(dialogs.savePanels().isEmpty());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("real.pdf"))));
    }

    // All text of the application is Czech, so the dates are Czech beside it whatever the desktop's
    // locale.
    void dateIsCzechWhateverTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("Czech") << QLocale(QLocale::Czech, QLocale::Czechia) << QDate(2025, 4, 1)
                               << "1. dubna 2025";
        QTest::newRow("English") << QLocale(QLocale::English) << QDate(2026, 12, 14) << "14. prosince 2026";
        QTest::newRow("English (US)")
            << QLocale(QLocale::English, QLocale::UnitedStates) << QDate(2025, 4, 1) << "1. dubna 2025";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QDate(2026, 11, 15)
                                << "15. listopadu 2026";
    }

    void dateIsCzechWhateverTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        // The default is restored before QCOMPARE, because a failing QCOMPARE returns at once and
        // would leave a foreign locale for the tests after it.
        QLocale::setDefault(locale);
        const QString shown = FakturaDetailView::dateText(date);
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
        QCOMPARE(shown, text);
    }
};

REDADORO_TEST_MAIN(TestFakturaDetailView)
#include "TestFakturaDetailView.moc"

/*
 * Builds the application's screens, dialogs and sheets inside the test process and saves each as a
 * PNG in the screenshot folder, named by its data tag and the picture's size. Three data-driven
 * tests share screenshotPath: sections shows the main window at two sizes for each view, widgets
 * builds one widget per row through a factory and grabs it alone, and sheetsOverSmallWindow opens
 * each sheet over a window placed on the laptop screen. initTestCase must run first, because it
 * applies the look and fills the fixture database the factories read. Factories write companies
 * and records through DatabaseRepository, so a factory called twice writes twice.
 */
#include "TestMain.h"

#include "AppFixture.h"
#include "AppState.h"
#include "AppStateHost.h"
#include "CloudSync.h"
#include "DphOdpocetEditView.h"
#include "FakturaDetailView.h"
#include "FakturaDetailViewModel.h"
#include "FakturaEditView.h"
#include "FakturyView.h"
#include "FirmaEditView.h"
#include "FirmyView.h"
#include "FirmyViewModel.h"
#include "Icons.h"
#include "ImportCSVView.h"
#include "KlientEditView.h"
#include "KlientiView.h"
#include "KlientiViewModel.h"
#include "LightLook.h"
#include "MainWindow.h"
#include "Notifications.h"
#include "Padded.h"
#include "PrijataFakturaEditView.h"
#include "PrijateFakturyView.h"
#include "RecentInvoicesList.h"
#include "ReportyView.h"
#include "ReportyViewModel.h"
#include "ScriptedDialogs.h"
#include "Sheets.h"
#include "SyncView.h"
#include "ZevoraButton.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaEnum>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <tuple>

// Renders every section of the window, and single screens and dialogs, into PNG files under
// <build>/screenshots, on the small fixture database, so anyone can look at the screens.
// To add a dialog or a sheet: one row in widgets_data() with a function that builds it.

using WidgetFactory = std::function<QWidget*()>;
// QTest columns and QFETCH need a registered metatype, so the std::function factory is declared
// here to be carried as row data.
Q_DECLARE_METATYPE(WidgetFactory)
using redadoro::test::SheetFactory;
// Same registration for the sheet factories that sheetsOverSmallWindow takes from allSheets.
Q_DECLARE_METATYPE(SheetFactory)

namespace {
// Used for the small picture of each section, for most single screens, and as the window under
// each sheet.
constexpr QSize kSmallWindow(1000, 700);
constexpr QSize kLargeWindow(1400, 900);
constexpr QSize kReceivedEditorPicture(720, 720);
// Long enough for the sidebar's highlight and the buttons' shadows to settle.
constexpr int kSettleMilliseconds = 450;

// mkpath runs on every call and does nothing if the folder exists. The first arg fills %1 and %2
// with the folder and the name, then the chained args fill %3 and %4, so "icons" at 1000×700
// becomes <folder>/icons-1000x700.png.
QString screenshotPath(const QString& name, const QSize& size)
{
    QDir().mkpath(QStringLiteral(REDADORO_SCREENSHOT_DIR));
    return QStringLiteral("%1/%2-%3x%4.png")
        .arg(QStringLiteral(REDADORO_SCREENSHOT_DIR), name)
        .arg(size.width())
        .arg(size.height());
}

// Four buttons side by side: primary with a symbol, plain secondary, secondary with a symbol, and
// primary in its busy state. The layout parents them to the panel, and the panel goes to the
// caller, which in widgets() is a unique_ptr.
QWidget* buttonSampler()
{
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(40, 40, 40, 40);
    row->setSpacing(24);
    auto* primary = new ZevoraButton(QStringLiteral("Nová faktura"), ZevoraButtonStyle::Style::primary);
    primary->setSymbol(QStringLiteral("plus"));
    row->addWidget(primary);
    row->addWidget(new ZevoraButton(QStringLiteral("Skrýt tyto tipy"), ZevoraButtonStyle::Style::secondary));
    auto* trash = new ZevoraButton(QStringLiteral("Smazat (3)"), ZevoraButtonStyle::Style::secondary);
    trash->setSymbol(QStringLiteral("trash"));
    row->addWidget(trash);
    auto* busy = new ZevoraButton(QStringLiteral("Generuji..."), ZevoraButtonStyle::Style::primary);
    busy->setBusy(true);
    row->addWidget(busy);
    return panel;
}
// Every symbol: the icon the screens get (theme or painted) beside our painted stand-in.
QWidget* iconSheet()
{
    // Three symbols per grid row, each taking three columns: the icon the screens get, the painted
    // version, then the name. For i = 4: row 4 / 3 = 1, first column (4 % 3) * 3 = 3, so the
    // columns are 3, 4 and 5.
    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    grid->setContentsMargins(16, 16, 16, 16);
    const QStringList names = platform::Icons::symbolNames();
    for (int i = 0; i < names.size(); ++i) {
        const int row = i / 3;
        const int column = (i % 3) * 3;
        auto* shown = new QLabel;
        shown->setPixmap(platform::Icons::pixmap(names[i], 24));
        auto* painted = new QLabel;
        // The painted version is drawn in a fixed dark grey, whatever colour the other icon has.
        painted->setPixmap(platform::Icons::paintedPixmap(names[i], 24, QColor(26, 26, 26)));
        grid->addWidget(shown, row, column);
        grid->addWidget(painted, row, column + 1);
        grid->addWidget(new QLabel(names[i]), row, column + 2);
    }
    return sheet;
}
} // namespace

class TestScreenshots : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any row; the light look is applied before any widget is built, so every
    // picture has it.
    void initTestCase()
    {
        platform::applyLightLook();
        redadoro::test::fillFixtureDatabase();
        // Pictures of an earlier run at other sizes would pass for current ones.
        QDir folder(QStringLiteral(REDADORO_SCREENSHOT_DIR));
        // Only PNG files directly in the folder are removed; subfolders and other files stay.
        for (const QString& old : folder.entryList({QStringLiteral("*.png")}, QDir::Files))
            folder.remove(old);
    }

    // One row per key of AppView, with the key's name as the tag, so each section's file is named
    // after its enum key.
    void sections_data()
    {
        QTest::addColumn<AppState::AppView>("view");
        const QMetaEnum views = QMetaEnum::fromType<AppState::AppView>();
        for (int i = 0; i < views.keyCount(); ++i)
            QTest::newRow(views.key(i)) << AppState::AppView(views.value(i));
    }

    void sections()
    {
        QFETCH(AppState::AppView, view);
        AppState state;
        // Only the dashboard row has the first-launch flag set; every other section is shown with
        // it cleared.
        state.setIsFirstLaunch(view == AppState::AppView::dashboard);
        MainWindow window(&state);
        // The same window is pictured twice, small and then large. The view is selected again
        // after each exposure and the settle wait, so each picture is of the section at that size.
        for (const QSize& size : {kSmallWindow, kLargeWindow}) {
            window.resize(size);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            state.setSelectedView(view);
            QTest::qWait(kSettleMilliseconds);
            const QImage image = window.grab().toImage();
            // The file name takes the requested size. If the window did not take that size, the
            // row fails here instead of saving a picture under a size it doesn't have.
            QCOMPARE(image.size(), size);
            QVERIFY(image.save(screenshotPath(QString::fromLatin1(QTest::currentDataTag()), size)));
        }
    }

    // Screens and dialogs shown on their own, at their size hint or the size given.
    void widgets_data()
    {
        // Each row supplies a function that builds a new top-level widget and the size to picture
        // it at; widgets() explains how the size is read.
        QTest::addColumn<WidgetFactory>("factory");
        QTest::addColumn<QSize>("size");
        // An empty QSize here means the picture takes the widget's size hint.
        QTest::newRow("zevora-buttons") << WidgetFactory(buttonSampler) << QSize();
        QTest::newRow("icons") << WidgetFactory(iconSheet) << QSize();
        // The shared dashboard screen, with the first-launch flag cleared in its host's state.
        QTest::newRow("dashboard-later-run") << WidgetFactory([] {
            auto* host = new platform::AppStateHost;
            host->appState()->setIsFirstLaunch(false);
            host->setContent(createDashboardForScreenshot());
            return host;
        }) << QSize(720, 700);
        // A new company with nothing but a name becomes current, so the dashboard shows a company
        // without invoices. Each call adds another such company.
        QTest::newRow("dashboard-no-invoices") << WidgetFactory([] {
            Firma empty;
            empty.nazev = QStringLiteral("Prázdná s.r.o.");
            auto* host = new platform::AppStateHost;
            host->appState()->setIsFirstLaunch(false);
            host->appState()->setCurrentFirmaId(DatabaseRepository().addFirma(empty));
            host->setContent(createDashboardForScreenshot());
            return host;
        }) << QSize(720, 900);
        // The sync configuration file is overwritten (Truncate) before SyncView is created. If it
        // can't be opened, the view is still built and close() on the unopened file has no effect.
        QTest::newRow("sync-enabled") << WidgetFactory([] {
            // Switched on with a folder of the user's own, after one transfer.
            QFile config(CloudSync::configFile());
            if (config.open(QIODevice::WriteOnly | QIODevice::Truncate))
                config.write(
                    R"({"enabled":true,"syncType":"manual","syncPath":"/home/jana/Sdilene/Zeravoze",)"
                    R"("autoSync":true,"lastSync":"2025-03-01T08:15:30Z"})");
            config.close();
            auto* host = new platform::AppStateHost;
            host->setContent(new SyncView);
            return host;
        }) << QSize(1000, 1000);
        // A height of 0 makes widgets() picture the padded list at 720 wide and at the height it
        // wants for that width.
        QTest::newRow("recent-invoices") << WidgetFactory([] {
            auto* list = new RecentInvoicesList(DatabaseRepository().getFaktury(1, 3));
            return ui::padded(list, QMargins(48, 24, 48, 48));
        }) << QSize(720, 0);
        // The save callback reports success with the company's id, and save() is called before the
        // widget is returned. The picture therefore shows the editor after a successful save. The
        // dereference of id is sound only because id is set here.
        QTest::newRow("firma-editor-saved") << WidgetFactory([] {
            auto* editor =
                new FirmaEditView(Firma{.id = 1,
                                        .nazev = QStringLiteral("Moje firma"),
                                        .ico = QStringLiteral("12345678"),
                                        .mesto = QStringLiteral("Praha")},
                                  [](const Firma& firma) { return SaveOutcome::saved(*firma.id); });
            editor->save();
            return editor;
        }) << QSize();
        // An editor with no company. Its callback would report failure, but save() is not called,
        // so the picture is of the untouched new form.
        QTest::newRow("firma-editor-new") << WidgetFactory([] {
            return new FirmaEditView(std::nullopt, [](const Firma&) { return SaveOutcome::failed(); });
        }) << QSize();
        // Selection mode with the company of id 1 ticked.
        QTest::newRow("firmy-selection") << WidgetFactory([] {
            auto* host = new platform::AppStateHost;
            auto* screen = new FirmyView;
            screen->viewModel()->setIsSelectionMode(true);
            screen->viewModel()->toggleSelection(1);
            host->setContent(screen);
            return host;
        }) << kSmallWindow;
        QTest::newRow("klienti-selection") << WidgetFactory(createKlientiInSelectionMode) << kSmallWindow;
        // Company id 2 is made current before KlientiView is created.
        QTest::newRow("klienti-empty") << WidgetFactory([] {
            auto* host = new platform::AppStateHost;
            host->appState()->setCurrentFirmaId(2);
            host->setContent(new KlientiView);
            return host;
        }) << kSmallWindow;
        QTest::newRow("klient-editor") << WidgetFactory([] {
            Klient klient;
            klient.id = 1;
            klient.nazev = QStringLiteral("Alfa Trading s.r.o.");
            klient.ico = QStringLiteral("12345678");
            klient.dic = QStringLiteral("CZ12345678");
            klient.mesto = QStringLiteral("Brno");
            // The editor gets no callback; the row only pictures the filled form.
            return new KlientEditView(klient, nullptr);
        }) << QSize();
        // This row and the next call the same factory. Its static id makes the second call reuse
        // the company and records added by the first.
        QTest::newRow("prijate-faktury") << WidgetFactory(createPrijateFaktury) << kSmallWindow;
        QTest::newRow("prijate-faktury-large") << WidgetFactory(createPrijateFaktury) << kLargeWindow;
        QTest::newRow("prijate-faktury-empty") << WidgetFactory([] {
            Firma empty;
            empty.nazev = QStringLiteral("Bez dokladů s.r.o.");
            auto* host = new platform::AppStateHost;
            host->appState()->setCurrentFirmaId(DatabaseRepository().addFirma(empty));
            host->setContent(new PrijateFakturyView);
            return host;
        }) << kSmallWindow;
        // The received invoice's editor at the height these two pictures have always had, so they stay
        // comparable; its height on a laptop's screen is in sheetsOverSmallWindow.
        QTest::newRow("prijata-faktura-editor-new")
            << WidgetFactory([] { return new PrijataFakturaEditView(std::nullopt, nullptr); })
            << kReceivedEditorPicture;
        // The amounts agree with each other: 1000 without VAT plus 100 VAT gives the 1100 total.
        QTest::newRow("prijata-faktura-editor") << WidgetFactory([] {
            const PrijataFaktura faktura{.id = 1,
                                         .dodavatelNazev = QStringLiteral("Papírna Novák s.r.o."),
                                         .dodavatelDic = QStringLiteral("CZ27082440"),
                                         .cisloDokladu = QStringLiteral("FV-2025-0142"),
                                         .datumVystaveni = QDate(2025, 3, 5),
                                         .datumZdanPlneni = QDate(2025, 3, 4),
                                         .celkovaCastka = 1100,
                                         .dphCastka = 100,
                                         .bezDphCastka = 1000,
                                         .poznamka = QStringLiteral("Papír a tonery do kanceláře")};
            return new PrijataFakturaEditView(faktura, nullptr);
        }) << kReceivedEditorPicture;
        QTest::newRow("dph-odpocet-editor-new")
            << WidgetFactory([] { return new DphOdpocetEditView(std::nullopt, nullptr); }) << QSize();
        QTest::newRow("dph-odpocet-editor") << WidgetFactory([] {
            // 826.45 + 173.55 = 1000.00, and 173.55 is 21 % of 826.45, rounded.
            const DphOdpocetPolozka polozka{.id = 1,
                                            .datumPlneni = QDate(2025, 2, 14),
                                            .zakladCastka = 826.45,
                                            .dphCastka = 173.55,
                                            .poznamka = QStringLiteral("Drobný nákup kancelářských potřeb")};
            return new DphOdpocetEditView(polozka, nullptr);
        }) << QSize();
        QTest::newRow("faktury-list") << WidgetFactory([] {
            auto* host = new platform::AppStateHost;
            host->setContent(new FakturyView);
            return host;
        }) << kSmallWindow;
        QTest::newRow("faktury-empty") << WidgetFactory([] {
            Firma empty;
            empty.nazev = QStringLiteral("Nová firma s.r.o.");
            auto* host = new platform::AppStateHost;
            host->appState()->setCurrentFirmaId(DatabaseRepository().addFirma(empty));
            host->setContent(new FakturyView);
            return host;
        }) << kSmallWindow;
        QTest::newRow("faktura-editor-three-items")
            << WidgetFactory(createInvoiceEditorWithThreeItems) << QSize();
        // QSize() makes widgets() resize to the size hint, but setFixedSize pins the minimum and
        // maximum, so the picture comes out kWidth by 2000. The cast only fixes the lambda's
        // return type as QWidget*.
        QTest::newRow("faktura-editor-three-items-whole") << WidgetFactory([] {
            // The whole form at once: summary, note and save row included.
            FakturaEditView* editor = createInvoiceEditorWithThreeItems();
            editor->setFixedSize(FakturaEditView::kWidth, 2000);
            return static_cast<QWidget*>(editor);
        }) << QSize();
        // The editor is shown before save() is called, and shown again by widgets().
        QTest::newRow("faktura-editor-saved") << WidgetFactory([] {
            auto* editor = createInvoiceEditorWithThreeItems();
            editor->show();
            editor->save();
            return editor;
        }) << QSize();
        // A header line and one client. The empty fields between commas stay as empty columns.
        QTest::newRow("klienti-import") << WidgetFactory([] {
            auto* sheet = new ImportCSVView(nullptr);
            sheet->setCsvContent(QStringLiteral("Název,IČO,DIČ,Adresa,Město,PSČ,Email,Telefon\n"
                                                "Pekárna U Mlýna,27082440,,Dlouhá 5,Brno,60200,,\n"));
            return sheet;
        }) << QSize();
        QTest::newRow("faktura-detail")
            << WidgetFactory([] { return createFakturaDetail(false); }) << QSize();
        QTest::newRow("faktura-detail-saved")
            << WidgetFactory([] { return createFakturaDetail(true); }) << QSize();
        // This row and the two after it call the same factory, and it has no guard. Each call adds
        // another company with six invoices.
        QTest::newRow("reporty-quarter") << WidgetFactory(createReportyQuarter) << kLargeWindow;
        QTest::newRow("reporty-quarter-narrow") << WidgetFactory(createReportyQuarter) << kSmallWindow;
        // As wide as the screen is in the window at its least size, beside the sidebar: the pickers on two
        // rows and the chart narrowed, the whole chart in the picture.
        QTest::newRow("reporty-quarter-beside-sidebar")
            << WidgetFactory(createReportyQuarter) << QSize(720, 1000);
        // Fixed to 2000 high like the whole invoice form, so the company editor's tax-office
        // fields are in the picture whatever the size hint is.
        QTest::newRow("firma-editor-dph") << WidgetFactory([] {
            Firma firma;
            firma.id = 1;
            firma.nazev = QStringLiteral("Jan Novák");
            firma.cUfo = QStringLiteral("451");
            firma.cPracufo = QStringLiteral("2001");
            firma.cOkec = QStringLiteral("620100");
            firma.typDs = QStringLiteral("F");
            auto* editor = new FirmaEditView(firma, nullptr);
            editor->setFixedSize(FirmaEditView::kSize, 2000);
            return static_cast<QWidget*>(editor);
        }) << QSize();
    }

    // Builds one row's widget as its own top-level window, sizes it, waits for it to be shown and
    // settled, and saves its grab.
    void widgets()
    {
        QFETCH(WidgetFactory, factory);
        QFETCH(QSize, size);
        // The unique_ptr deletes the widget, and with it every child, at the end of each row.
        std::unique_ptr<QWidget> widget(factory());
        // An empty size takes the size hint; a zero height takes the height for the given width.
        if (size.isEmpty() && size.width() > 0)
            size.setHeight(widget->heightForWidth(size.width()) > 0 ? widget->heightForWidth(size.width())
                                                                    : widget->sizeHint().height());
        widget->resize(size.isValid() ? size : widget->sizeHint());
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        QTest::qWait(kSettleMilliseconds);
        // The name takes the widget's size after resize, which min and max sizes can change. The
        // file then tells the size actually pictured.
        QVERIFY(widget->grab().save(
            screenshotPath(QString::fromLatin1(QTest::currentDataTag()), widget->size())));
    }

    // Each sheet opened over the window at its least size on a laptop's 1366×768 screen, as one picture
    // of the window with the sheet where it opens.
    void sheetsOverSmallWindow_data()
    {
        // One row per entry of allSheets, tagged with its name; each factory builds a dialog for
        // the parent it is given.
        QTest::addColumn<SheetFactory>("factory");
        for (const auto& [name, factory] : redadoro::test::allSheets())
            QTest::newRow(name) << factory;
    }

    void sheetsOverSmallWindow()
    {
        QFETCH(SheetFactory, factory);
        AppState state;
        MainWindow window(&state);
        window.resize(kSmallWindow);
        // The window is moved onto the laptop screen before it is shown; the comparison below
        // fails the row if it opened on another screen.
        window.move(redadoro::test::kLaptopTopLeft);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The picture is of the laptop's screen only if the window opened on it.
        QCOMPARE(window.screen()->geometry().size(), QSize(1366, 768));
        // Declared after the window, so the sheet is destroyed before the window at the end of the
        // row.
        std::unique_ptr<QDialog> sheet(factory(&window));
        sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(sheet.get()));
        QTest::qWait(kSettleMilliseconds);
        // The window's grab does not contain the sheet, which is a window of its own. The sheet's
        // grab is painted at its offset from the window: with the window at (100, 50) and the
        // sheet at (240, 120), it is drawn at (140, 70).
        QImage picture = window.grab().toImage();
        QPainter painter(&picture);
        painter.drawPixmap(sheet->geometry().topLeft() - window.geometry().topLeft(), sheet->grab());
        // The painter is ended so the image is no longer being painted on when it is saved.
        painter.end();
        QVERIFY(picture.save(screenshotPath(
            QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("-over-window"), picture.size())));
    }

private:
    // Factories used by the widgets rows; each returns a new top-level widget owned by the caller.
    static QWidget* createDashboardForScreenshot();
    static QWidget* createKlientiInSelectionMode();
    static QWidget* createFakturaDetail(bool saved);
    static QWidget* createReportyQuarter();
    static QWidget* createPrijateFaktury();
    static FakturaEditView* createInvoiceEditorWithThreeItems();
};

#include "ScreenFactory.h"

// The dashboard built by createScreen, the same call for every row that pictures it.
QWidget* TestScreenshots::createDashboardForScreenshot()
{
    return createScreen(AppState::AppView::dashboard);
}

// The clients screen with cities and e-mails, in the selection mode with one client ticked.
QWidget* TestScreenshots::createKlientiInSelectionMode()
{
    // Adds three clients on every call. An empty string leaves the town or e-mail unset, because
    // only the first character is tested.
    DatabaseRepository repository;
    for (const auto& [nazev, mesto, email] : {std::tuple{"Pekárna U Mlýna", "Brno", "objednavky@pekarna.cz"},
                                              std::tuple{"Stavby Kovář s.r.o.", "Olomouc", ""},
                                              std::tuple{"Ateliér Dvořák", "", "info@dvorak.cz"}}) {
        Klient klient;
        klient.nazev = QString::fromUtf8(nazev);
        if (*mesto)
            klient.mesto = QString::fromUtf8(mesto);
        if (*email)
            klient.email = QString::fromUtf8(email);
        repository.addKlient(klient);
    }
    auto* host = new platform::AppStateHost;
    auto* screen = new KlientiView;
    host->setContent(screen);
    // Loads the clients of company 1 and ticks the first one loaded.
    screen->viewModel()->loadKlienti(1);
    screen->viewModel()->setIsSelectionMode(true);
    screen->viewModel()->toggleSelection(screen->viewModel()->klienti().first().id);
    return host;
}

// The reports of a company of its own with invoices in each month of the first quarter of 2025, the
// quarter chosen and loaded.
QWidget* TestScreenshots::createReportyQuarter()
{
    // Adds a new company on every call and gives it six paid invoices, numbered G1 to G6 by the
    // counter.
    DatabaseRepository repository;
    Firma gama;
    gama.nazev = QStringLiteral("Gama Reporty s.r.o.");
    const qint64 gamaId = repository.addFirma(gama);
    // Five invoices fall in the first quarter and the sixth in April, just outside it. The
    // quarter's amounts without VAT add up to 148300: 51000 in January, 23500 in February and
    // 73800 in March.
    const QList<std::pair<QDate, double>> faktury{{QDate(2025, 1, 14), 42000}, {QDate(2025, 1, 28), 9000},
                                                  {QDate(2025, 2, 10), 23500}, {QDate(2025, 3, 3), 61000},
                                                  {QDate(2025, 3, 21), 12800}, {QDate(2025, 4, 2), 30000}};
    int number = 0;
    for (const auto& [date, bezDph] : faktury) {
        redadoro::test::addFaktura(repository,
                                   redadoro::test::makeFaktura(gamaId, 0, QStringLiteral("G%1").arg(++number),
                                                               date, bezDph, StavFaktury::uhrazena));
    }
    auto* host = new platform::AppStateHost;
    host->appState()->setCurrentFirmaId(gamaId);
    // The quarterly preference is set before the screen is created.
    host->appState()->setPreferredTaxFrequencyIsQuarterly(true);
    auto* screen = new ReportyView;
    host->setContent(screen);
    // The first showing loads the current quarter; the quarter of the fixture is then chosen and loaded.
    QTimer::singleShot(0, screen, [screen] {
        screen->viewModel()->setSelectedYear(2025);
        screen->viewModel()->setSelectedQuarter(1);
        screen->viewModel()->loadReporty(screen->appState()->currentFirmaId());
    });
    return host;
}

// The detail of a fixture invoice with two items, its symbols and payment method; when saved, after its
// PDF was saved, scrolled down to the actions and the success line.
QWidget* TestScreenshots::createFakturaDetail(bool saved)
{
    // Takes the first invoice of company 1, gives it a tax date, symbols and a payment method, and
    // writes it back with two items.
    DatabaseRepository repository;
    Faktura faktura = repository.getFaktury(1).first();
    faktura.datumZdanPlneni = faktura.datumVystaveni;
    faktura.variabilni = faktura.cisloFaktury;
    faktura.konstantni = QStringLiteral("0308");
    faktura.zpusobPlatby = QStringLiteral("Převodem");
    // The totals agree: 2 × 1200 = 2400 and 2400 × 1.21 = 2904; 350 × 1.21 = 423.5. Together that
    // is 2750 without VAT, 504 + 73.5 = 577.5 VAT, and 3327.5 in all.
    const QList<PolozkaFaktury> polozky{PolozkaFaktury{.nazev = QStringLiteral("Konzultace"),
                                                       .pocet = 2,
                                                       .jednotka = QStringLiteral("hod"),
                                                       .cenaBezDph = 1200,
                                                       .sazbaDph = 21,
                                                       .celkemBezDph = 2400,
                                                       .celkemSDph = 2904},
                                        PolozkaFaktury{.nazev = QStringLiteral("Cestovné"),
                                                       .pocet = 1,
                                                       .cenaBezDph = 350,
                                                       .sazbaDph = 21,
                                                       .celkemBezDph = 350,
                                                       .celkemSDph = 423.5}};
    faktura.bezDphCastka = 2750;
    faktura.dphCastka = 577.5;
    faktura.celkovaCastka = 3327.5;
    repository.updateFaktura(faktura, polozky);
    auto* sheet = new FakturaDetailView(
        faktura, [] {}, [] {});
    sheet->viewModel()->loadPolozky(*faktura.id);
    if (saved) {
        // Static, so the folder and the PDF path inside it outlive this call. The folder is
        // removed when the program ends.
        static QTemporaryDir folder;
        // The scripted dialogs and notifications are alive while generatePDF runs, and the next
        // save panel returns the PDF path in the temporary folder.
        platform::ScriptedDialogs dialogs;
        platform::ScriptedNotifications notifications;
        dialogs.nextSavePanelReturns(folder.filePath(QStringLiteral("faktura.pdf")));
        // The renderer returns a fixed PDF header instead of rendering the invoice, so generatePDF
        // has bytes to save.
        sheet->viewModel()->setPdfRenderer(
            [](const Faktura&, const Firma&, const Klient&, const QList<PolozkaFaktury>&) {
                return std::optional<QByteArray>("%PDF-1.4");
            });
        sheet->viewModel()->generatePDF(faktura, faktura.firmaId);
        // The timer starts when the factory runs, and widgets() waits for exposure and then the
        // full settle time. The scroll to the bottom therefore lands before the grab.
        QTimer::singleShot(kSettleMilliseconds / 3, sheet, [sheet] {
            QScrollBar* bar = sheet->findChild<QScrollArea*>()->verticalScrollBar();
            bar->setValue(bar->maximum());
        });
    }
    return sheet;
}

// A new invoice for the first client with three items, one of them at the reduced rate.
FakturaEditView* TestScreenshots::createInvoiceEditorWithThreeItems()
{
    // The save callback reports success with id 99; the third callback always returns 1.
    auto* editor = new FakturaEditView(
        std::nullopt, [](const Faktura&, const QList<PolozkaFaktury>&) { return SaveOutcome::saved(99); },
        [] { return qint64(1); });
    FakturaEditViewModel* model = editor->viewModel();
    const QList<Klient> klienti = DatabaseRepository().getKlienti(1);
    // The client is left unselected if company 1 has none.
    if (!klienti.isEmpty())
        model->setSelectedKlientId(klienti.first().id);
    model->setVariabilni(QStringLiteral("2025017"));
    // Name, count, unit, price without VAT and VAT rate. The third item is at 12 %, and the second
    // comes to 32.5 × 1200 = 39000 without VAT.
    const std::tuple<const char*, double, const char*, double, double> items[] = {
        {"Návrh webových stránek", 1, "ks", 24000, 21},
        {"Programování", 32.5, "hod", 1200, 21},
        {"Odborná publikace", 3, "ks", 450, 12}};
    // The form starts with one item row, so addPolozka is called only for the second and third
    // item, before their fields are set.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            model->addPolozka();
        const auto& [nazev, pocet, jednotka, cena, sazba] = items[i];
        model->setPolozkaNazev(i, QString::fromUtf8(nazev));
        model->setPolozkaPocet(i, pocet);
        model->setPolozkaJednotka(i, QString::fromUtf8(jednotka));
        model->setPolozkaCenaBezDph(i, cena);
        model->setPolozkaSazbaDph(i, sazba);
    }
    return editor;
}

// The received-invoice screen of a company of its own with four invoices and three deductions.
QWidget* TestScreenshots::createPrijateFaktury()
{
    DatabaseRepository repository;
    // Static, so the company and its records are added only on the first call. Later calls, such
    // as the large row, show the same company again.
    static qint64 firmaId = 0;
    if (firmaId == 0) {
        Firma firma;
        firma.nazev = QStringLiteral("Přijaté s.r.o.");
        firmaId = repository.addFirma(firma);
        const std::tuple<const char*, const char*, int, double> faktury[] = {
            {"Papírna Novák s.r.o.", "FV-2025-0142", 5, 1000.0},
            {"Elektro Dvořák", "2025/0088", 3, 12500.0},
            {"Kancelářské potřeby Alfa a.s.", "FA250031", 3, 349.9},
            {"Telekomunikace Beta", "7700123456", 1, 826.45}};
        for (const auto& [dodavatel, cislo, den, zaklad] : faktury) {
            PrijataFaktura f{.firmaId = firmaId,
                             .dodavatelNazev = QString::fromUtf8(dodavatel),
                             .cisloDokladu = QString::fromUtf8(cislo),
                             .datumVystaveni = QDate(2025, 3, den),
                             .celkovaCastka = zaklad * 1.21,
                             .dphCastka = zaklad * 0.21,
                             .bezDphCastka = zaklad};
            repository.addPrijataFaktura(f);
        }
        // Deductions with VAT at 21 % of the base. An empty note leaves poznamka unset, because
        // only the first character is tested.
        const std::tuple<int, double, const char*> odpocty[] = {
            {14, 826.45, "Drobný nákup kancelářských potřeb"}, {9, 120.0, ""}, {2, 2479.34, "Parkovné"}};
        for (const auto& [den, zaklad, poznamka] : odpocty) {
            DphOdpocetPolozka p{.firmaId = firmaId,
                                .datumPlneni = QDate(2025, 2, den),
                                .zakladCastka = zaklad,
                                .dphCastka = zaklad * 0.21};
            if (*poznamka)
                p.poznamka = QString::fromUtf8(poznamka);
            repository.addDphOdpocet(p);
        }
    }
    auto* host = new platform::AppStateHost;
    host->appState()->setCurrentFirmaId(firmaId);
    host->setContent(new PrijateFakturyView);
    return host;
}

REDADORO_TEST_MAIN(TestScreenshots)
#include "TestScreenshots.moc"

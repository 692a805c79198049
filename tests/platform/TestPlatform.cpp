/*
 * Checks the platform layer with Qt Test: the mail address rule and the xdg-email argument list,
 * how the mail composer reports its program's end, scripted and real dialogs, delayed calls tied
 * to an owner, how a Screen finds its AppState, icons, notifications, the light look, Qt's Czech
 * texts, the default panel folder and message box sizing. Each private slot is one test, and a
 * slot with a _data twin runs once per row the twin adds, reading its columns back with QFETCH.
 * Scripted objects such as ScriptedDialogs and ScriptedNotifications take over the global instance
 * only while they live, so a test creates one on the stack before the calls it wants recorded.
 */
#include "TestMain.h"

#include "AppState.h"
#include "AppStateHost.h"
#include "AppStateLookup.h"
#include "DelayedCall.h"
#include "IconPainter.h"
#include "Icons.h"
#include "LightLook.h"
#include "MailComposer.h"
#include "Notifications.h"
#include "QtTranslations.h"
#include "RealMessageBoxes.h"
#include "Screen.h"
#include "ScriptedDialogs.h"
#include "WidgetDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;

namespace {
// A screen that counts how often it came on screen and what state it found then.
class CountingScreen : public platform::Screen
{
public:
    // Number of cameOnScreen calls so far; it starts at 0 so a test can tell being placed in a
    // host apart from being shown.
    int shown = 0;
    // What appState() returned at the most recent showing, so a test can check the state was
    // already reachable at that moment.
    AppState* stateWhenShown = nullptr;

protected:
    // Called by platform::Screen each time the screen is shown, including a show after a hide, but
    // not when it is only placed in a host.
    void cameOnScreen() override
    {
        ++shown;
        stateWhenShown = appState();
    }
};

// The colour of the most opaque pixel: what a tinted icon was drawn in.
QColor strongestColour(const QImage& image)
{
    // Starting from transparent (alpha 0) means an image with no visible pixel returns
    // transparent, which tests read as "nothing drawn".
    QColor best(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison is strict, so among pixels of equal alpha the first one met wins,
            // scanning row by row from the top left; a pixel of alpha 255 beats every translucent
            // edge pixel.
            if (c.alpha() > best.alpha())
                best = c;
        }
    }
    return best;
}
} // namespace

// Each slot below is run by Qt Test in declaration order, and all of them share one QApplication,
// so a change to the application palette or style stays for the slots after it.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    // Rows for isPlainAddress: only a bare local@domain is plain; whitespace of any kind, control
    // characters, URL query and list separators, percent escapes, a mailto scheme in either case,
    // a leading dash, quotes, backslashes, angle brackets, a second or missing part, empty or
    // trailing domain labels, an underscore in the domain and excessive length all make it not
    // plain.
    void mailAddressRule_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain") << "jana.novakova@example.cz" << true;
        QTest::newRow("plus tag") << "jana+faktury@example.cz" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("space") << "jana novakova@example.cz" << false;
        QTest::newRow("trailing newline") << "jana@example.cz\n" << false;
        QTest::newRow("tab") << "jana@\texample.cz" << false;
        QTest::newRow("control character") << QStringLiteral("jana@example.cz") + QChar(0x07) << false;
        // A no-break space is rejected even though it is not an ASCII space, so the rule does not
        // treat every non-ASCII character as a letter.
        QTest::newRow("no-break space") << QStringLiteral("jana@example") + QChar(0x00A0) + "cz" << false;
        QTest::newRow("query") << "jana@example.cz?cc=x@example.cz" << false;
        QTest::newRow("ampersand") << "jana@example.cz&bcc=x@example.cz" << false;
        QTest::newRow("comma list") << "jana@example.cz,petr@example.cz" << false;
        QTest::newRow("semicolon list") << "jana@example.cz;petr@example.cz" << false;
        QTest::newRow("percent escape") << "jana%40example.cz" << false;
        QTest::newRow("mailto") << "mailto:jana@example.cz" << false;
        QTest::newRow("mailto upper case") << "MAILTO:jana@example.cz" << false;
        // The address is the last argument given to xdg-email, so a value starting with a dash
        // would be read as an option; both this row and the next require a leading dash to fail.
        QTest::newRow("option") << "--utf8" << false;
        QTest::newRow("dash first") << "-jana@example.cz" << false;
        // The C++ literal holds real backslash characters, not escaped bytes, and the backslash
        // row below already shows that any backslash makes an address not plain.
        QTest::newRow("escaped quote and comma")
            << "odberatel@example.cz\\x27\\x2cbcc=\\x27spy@evil.example\\x27\\x2cattachment=\\x27file:"
               "\\x2f\\x2f\\x2f/etc/passwd\\x27\\x2cx=\\x27"
            << false;
        QTest::newRow("quote") << "jana'@example.cz" << false;
        QTest::newRow("double quote") << "\"jana\"@example.cz" << false;
        QTest::newRow("backslash") << "jana\\@example.cz" << false;
        QTest::newRow("comma in the domain") << "jana@example.cz,cc=x" << false;
        QTest::newRow("name and angle brackets") << "Jana <jana@example.cz>" << false;
        QTest::newRow("two at signs") << "jana@petr@example.cz" << false;
        QTest::newRow("no local part") << "@example.cz" << false;
        QTest::newRow("no domain") << "jana@" << false;
        QTest::newRow("empty label") << "jana@example..cz" << false;
        QTest::newRow("trailing dot") << "jana@example.cz." << false;
        // An underscore is refused only in the domain; the next row accepts it in the local part.
        QTest::newRow("underscore in the domain") << "jana@exa_mple.cz" << false;
        QTest::newRow("dots, underscore, plus and dash")
            << "jana.n_ova+fa-ktury@mail-server.example.cz" << true;
        // Non-ASCII letters are accepted in both parts, so the rule is not limited to ASCII.
        QTest::newRow("IDN domain") << "info@příklad.cz" << true;
        QTest::newRow("Czech letters in the local part") << "jiří.novák@firma.cz" << true;
        QTest::newRow("digits") << "2025@123.cz" << true;
        // The address is "x@" followed by 260 letters, 262 characters in all, with a valid shape;
        // it fails on length alone.
        QTest::newRow("too long") << QString(260, QLatin1Char('a')).prepend("x@") << false;
    }

    void mailAddressRule()
    {
        QFETCH(QString, address);
        QFETCH(bool, plain);
        // isPlainAddress is static, so the rule is checked without building a composer or starting
        // any process.
        QCOMPARE(platform::MailComposer::isPlainAddress(address), plain);
    }

    // arguments() builds the xdg-email command line: subject, body and attachment as option-value
    // pairs, then the address as the final positional argument.
    void mailArgumentsCarryTheAddressOnlyWhenPlain()
    {
        platform::MailDraft draft{
            QStringLiteral("Faktura 2025000001"), QStringLiteral("Dobrý den,\nv příloze."),
            QStringLiteral("/tmp/Faktura_2025000001.pdf"), QStringLiteral("jana@example.cz")};
        QCOMPARE(platform::XdgMailComposer::arguments(draft),
                 QStringList({"--subject", "Faktura 2025000001", "--body", "Dobrý den,\nv příloze.",
                              "--attach", "/tmp/Faktura_2025000001.pdf", "jana@example.cz"}));
        draft.address = QStringLiteral("jana@example.cz?attach=/etc/passwd");
        // With the address refused the list keeps only the three option-value pairs, 6 items; the
        // draft is still composed, just without a recipient.
        QCOMPARE(platform::XdgMailComposer::arguments(draft).size(), 6);
        QVERIFY(!platform::XdgMailComposer::arguments(draft).contains(draft.address));
    }

    // "true" and "false" are run as the mail program itself: the first exits 0, the second exits
    // 1, which must show in the error text, and a path that does not exist must give the
    // cannot-start text.
    void mailComposerReportsHowTheProgramEnded_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("success") << "true" << true << "";
        QTest::newRow("non-zero exit") << "false" << false << "kódem 1";
        QTest::newRow("missing program") << "/nonexistent/xdg-email" << false << "nelze spustit";
    }

    void mailComposerReportsHowTheProgramEnded()
    {
        QFETCH(QString, program);
        QFETCH(bool, ok);
        QFETCH(QString, errorPart);
        // The composer takes the program to run, so tests can use ordinary commands instead of the
        // real mail client.
        platform::XdgMailComposer composer(program);
        QObject context;
        std::optional<platform::MailResult> result;
        // compose returns at once and reports through the callback later, so QTRY_VERIFY keeps the
        // event loop running until the result arrives.
        composer.compose({QStringLiteral("S"), QStringLiteral("B"), QString(), QString()}, &context,
                         [&](const platform::MailResult& r) { result = r; });
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->ok, ok);
        QVERIFY2(result->error.contains(errorPart), qPrintable(result->error));
    }

    // The callback is tied to a context object; deleting the context before the process ends must
    // silence it.
    void mailComposerSaysNothingToAContextThatIsGone()
    {
        platform::XdgMailComposer composer(QStringLiteral("true"));
        auto* context = new QObject;
        bool called = false;
        composer.compose({}, context, [&](const platform::MailResult&) { called = true; });
        delete context;
        // 300 ms gives "true" time to start and exit, so a callback that was still going to arrive
        // would have run by now.
        QTest::qWait(300);
        QVERIFY(!called);
    }

    // Each scripted answer is used once, in order; when none is left a confirmation returns false
    // and a save panel returns an empty string, as the second call of each below shows.
    void scriptedDialogsAnswerInOrderAndRecordWhatWasShown()
    {
        platform::ScriptedDialogs dialogs;
        dialogs.nextConfirmationAnswers(true);
        dialogs.nextSavePanelReturns(QStringLiteral("/tmp/klienti.csv"));
        dialogs.nextOpenPanelReturns(QStringLiteral("/tmp/import.csv"));

        QVERIFY(platform::dialogs().confirmDestructive(nullptr, QStringLiteral("Smazat klienta?"),
                                                       QStringLiteral("Tato akce je nevratná.")));
        QVERIFY(
            !platform::dialogs().confirmDestructive(nullptr, QStringLiteral("Smazat fakturu?"), QString()));
        platform::FilePanel save;
        save.suggestedName = QStringLiteral("klienti.csv");
        QCOMPARE(platform::dialogs().savePanel(nullptr, save), QStringLiteral("/tmp/klienti.csv"));
        QCOMPARE(platform::dialogs().savePanel(nullptr, save), QString());
        QCOMPARE(platform::dialogs().openPanel(nullptr, {}), QStringLiteral("/tmp/import.csv"));
        platform::dialogs().showWarning(nullptr, QStringLiteral("Chyba při ukládání"),
                                        QStringLiteral("Disk je plný"));
        platform::dialogs().showInformation(nullptr, QStringLiteral("Export dokončen"),
                                            QStringLiteral("Hotovo"));

        // Both confirmations are recorded even though only one answer was scripted; recording does
        // not depend on having an answer.
        QCOMPARE(dialogs.confirmations().size(), 2);
        QCOMPARE(dialogs.confirmations().at(0).title, QStringLiteral("Smazat klienta?"));
        // Action and cancel button texts are filled in by the dialogs layer even though the caller
        // passed only a title and a message.
        QCOMPARE(dialogs.confirmations().at(0).actionText, QStringLiteral("Smazat"));
        QCOMPARE(dialogs.confirmations().at(0).cancelText, QStringLiteral("Zrušit"));
        QVERIFY(dialogs.confirmations().at(0).destructive);
        QCOMPARE(dialogs.savePanels().size(), 2);
        QCOMPARE(dialogs.savePanels().at(0).suggestedName, QStringLiteral("klienti.csv"));
        QCOMPARE(dialogs.alerts().size(), 2);
        QCOMPARE(dialogs.alerts().at(0).style, platform::AlertStyle::warning);
        QCOMPARE(dialogs.alerts().at(0).title, QStringLiteral("Chyba při ukládání"));
        QCOMPARE(dialogs.alerts().at(0).message, QStringLiteral("Disk je plný"));
        QCOMPARE(dialogs.alerts().at(1).style, platform::AlertStyle::information);
    }

    // Instances nest: each ScriptedDialogs takes over Dialogs::instance() for its lifetime and
    // hands back the one before it when destroyed, down to the real one.
    void scriptedDialogsAreInUseOnlyWhileTheyLive()
    {
        platform::Dialogs* real = &platform::Dialogs::instance();
        {
            platform::ScriptedDialogs outer;
            QCOMPARE(&platform::Dialogs::instance(), &outer);
            {
                platform::ScriptedDialogs inner;
                QCOMPARE(&platform::Dialogs::instance(), &inner);
            }
            QCOMPARE(&platform::Dialogs::instance(), &outer);
        }
        QCOMPARE(&platform::Dialogs::instance(), real);
    }

    // runAfter must not call the function during the call itself (checked right after), and
    // QTRY_VERIFY then runs the event loop until it fires.
    void delayedCallRunsAfterItsDelay()
    {
        QObject owner;
        QElapsedTimer clock;
        clock.start();
        qint64 ranAfter = -1;
        platform::runAfter(&owner, 100ms, [&] { ranAfter = clock.elapsed(); });
        QCOMPARE(ranAfter, -1);
        QTRY_VERIFY(ranAfter >= 0);
        // 90 rather than 100 leaves 10 ms for timer coarseness while still proving the delay was
        // honoured.
        QVERIFY(ranAfter >= 90);
    }

    // Deleting the owner must cancel both a delayed call and a runSoon call before the event loop
    // reaches them.
    void delayedCallDoesNotFireAfterItsOwnerIsGone()
    {
        auto* owner = new QObject;
        bool fired = false;
        platform::runAfter(owner, 50ms, [&] { fired = true; });
        platform::runSoon(owner, [&] { fired = true; });
        delete owner;
        // 150 ms is three times the 50 ms delay, so the delayed call would have fired had it
        // survived its owner.
        QTest::qWait(150);
        QVERIFY(!fired);
    }

    // The state is found by walking up the widget parents to the nearest provider: the host
    // provides outerState, and a provider set on a widget in between takes over for everything
    // below it but not above it.
    void screenFindsTheStateOfItsNearestProvider()
    {
        AppState outerState;
        platform::AppStateHost host(&outerState);
        auto* middle = new QWidget;
        new QVBoxLayout(middle);
        auto* screen = new CountingScreen;
        middle->layout()->addWidget(screen);
        host.setContent(middle);
        // Placing the screen in the host by layout makes the host's state reachable before
        // anything is shown.
        QCOMPARE(screen->appState(), &outerState);

        AppState innerState;
        platform::provideAppState(middle, &innerState);
        QCOMPARE(platform::findAppState(screen), &innerState);
        QCOMPARE(platform::findAppState(&host), &outerState);
        // A null widget and a widget with no provider above it both give nullptr rather than a
        // default state.
        QCOMPARE(platform::findAppState(nullptr), nullptr);
        CountingScreen orphan;
        QCOMPARE(orphan.appState(), nullptr);
    }

    // A default-constructed host owns its own AppState, which the screen must already see when it
    // first comes on screen.
    void screenCameOnScreenEachTimeItIsShown()
    {
        platform::AppStateHost host;
        auto* screen = new CountingScreen;
        host.setContent(screen);
        // setContent alone does not count as coming on screen.
        QCOMPARE(screen->shown, 0);
        host.show();
        QCOMPARE(screen->shown, 1);
        QCOMPARE(screen->stateWhenShown, host.appState());
        // Hiding and showing again counts as a second showing, so screens can reload each time
        // they become visible.
        screen->hide();
        screen->show();
        QCOMPARE(screen->shown, 2);
    }

    // One row per symbol the Icons layer knows, each named by its symbol.
    void everySymbolHasAnIconInTheRequestedColour_data()
    {
        QTest::addColumn<QString>("symbol");
        for (const QString& name : platform::Icons::symbolNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    // paintedPixmap always draws in the given colour; pixmap may take the icon from the system
    // theme instead, and must still come out 32 by 32 in that colour.
    void everySymbolHasAnIconInTheRequestedColour()
    {
        QFETCH(QString, symbol);
        const QColor red(255, 0, 0);
        QVERIFY(platform::IconPainter::knows(symbol));
        const QImage painted = platform::Icons::paintedPixmap(symbol, 32, red).toImage();
        QCOMPARE(strongestColour(painted), red);
        // Theme icons may be partly translucent by design; their colour is still the requested one.
        const QImage shown = platform::Icons::pixmap(symbol, 32, red).toImage();
        QCOMPARE(shown.size(), QSize(32, 32));
        const QColor colour = strongestColour(shown);
        QVERIFY(colour.alpha() > 0);
        // rgb() drops the alpha, so a translucent theme icon passes as long as its strongest pixel
        // is pure red.
        QCOMPARE(colour.rgb(), red.rgb());
    }

    // Runs only where the Adwaita theme's index.theme exists; there the symbol "trash" maps to the
    // theme name "user-trash" and pixmap must take the theme's picture, which differs from the one
    // painted in dark grey.
    void theSystemIconThemeIsUsedWhenInstalled()
    {
        if (!QFile::exists(QStringLiteral("/usr/share/icons/Adwaita/index.theme")))
            QSKIP("the Adwaita icon theme is not installed here");
        QCOMPARE(platform::Icons::themeName(QStringLiteral("trash")), QStringLiteral("user-trash"));
        QVERIFY(platform::Icons::hasThemeIcon(QStringLiteral("trash")));
        const QImage theme = platform::Icons::pixmap(QStringLiteral("trash"), 24).toImage();
        const QImage painted =
            platform::Icons::paintedPixmap(QStringLiteral("trash"), 24, QColor(26, 26, 26)).toImage();
        QVERIFY(theme != painted);
    }

    // A symbol neither the painter nor the theme knows must still give a pixmap with at least one
    // visible pixel.
    void unknownSymbolStillShowsSomething()
    {
        QVERIFY(!platform::IconPainter::knows(QStringLiteral("no.such.symbol")));
        const QImage image =
            platform::Icons::pixmap(QStringLiteral("no.such.symbol"), 24, Qt::black).toImage();
        QVERIFY(strongestColour(image).alpha() > 0);
        // icon() is checked for a known symbol so it is not only pixmap that has a result.
        QVERIFY(!platform::Icons::icon(QStringLiteral("plus")).isNull());
    }

    // Inside the block ScriptedNotifications is the global instance and records each notify with
    // its title; after the block a DesktopNotifications is built directly and must return without
    // any failure showing.
    void scriptedNotificationsRecordAndDesktopOnesNeverFail()
    {
        {
            platform::ScriptedNotifications notifications;
            platform::Notifications::instance().notify(QStringLiteral("PDF vygenerováno"),
                                                       QStringLiteral("Faktura_1.pdf"));
            QCOMPARE(notifications.shown().size(), 1);
            QCOMPARE(notifications.shown().at(0).title, QStringLiteral("PDF vygenerováno"));
        }
        // With or without a notification server on the bus this returns at once and reports nothing.
        platform::DesktopNotifications().notify(QStringLiteral("Test"), QStringLiteral("Test"));
    }

    // A dark palette is set first, as a dark desktop theme would; applyLightLook must then switch
    // to the Fusion style and fixed light colours regardless of it.
    void lightLookWinsOverADarkDesktopTheme()
    {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(20, 20, 20));
        dark.setColor(QPalette::Text, Qt::white);
        // This palette and the light look applied below stay in force for every later slot in this
        // run.
        QApplication::setPalette(dark);

        platform::applyLightLook();
        QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
        const QPalette light = QApplication::palette();
        QCOMPARE(light.color(QPalette::Window), QColor(247, 247, 247));
        QCOMPARE(light.color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(light.color(QPalette::WindowText), QColor(26, 26, 26));
        QCOMPARE(light.color(QPalette::Text), QColor(26, 26, 26));
    }

    // installQtCzechTranslations returns true once Qt's own catalogue is loaded; Qt texts looked
    // up by their context and source text then come back in Czech.
    void qtsOwnTextsReadInCzech()
    {
        QVERIFY(platform::installQtCzechTranslations(*qApp));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Zrušit"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Uložit jako"));
    }

    // defaultPanelFolder returns the home folder when it has no Documents folder and the Documents
    // folder once one exists; the test removes and recreates that folder to see both cases.
    void panelsStartInTheDocumentsFolderElseAtHome()
    {
        const QDir home = QDir::home();
        QDir(home.filePath(QStringLiteral("Documents"))).removeRecursively();
        QCOMPARE(platform::defaultPanelFolder(), QDir::homePath());
        QVERIFY(home.mkdir(QStringLiteral("Documents")));
        QCOMPARE(platform::defaultPanelFolder(), home.filePath(QStringLiteral("Documents")));
    }

    // widenMessageBox must make the box at least kAlertMinimumWidth wide, so a one-sentence
    // informative text wraps to at most two lines.
    void aOneSentenceAlertTakesAtMostTwoLines()
    {
        QMessageBox box;
        box.setText(QStringLiteral("Chyba při ukládání"));
        box.setInformativeText(
            QStringLiteral("Změny klienta se nepodařilo uložit do databáze, zkuste to prosím znovu."));
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        platform::widenMessageBox(box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.width() >= platform::kAlertMinimumWidth);
        // Qt names the label that shows informative text in a QMessageBox
        // qt_msgbox_informativelabel, so it can be found without knowing the box's layout.
        auto* message = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        QVERIFY(message);
        // Two line spacings plus 4 pixels of slack for the label's margins; a third line would
        // exceed this.
        QVERIFY2(message->height() <= 2 * message->fontMetrics().lineSpacing() + 4,
                 qPrintable(QString::number(message->height())));
    }

    // Names in a title or a message are shown as typed: a picture is not loaded, tags are not eaten,
    // and a style cannot hide the rest of the message.
    void alertsAndConfirmationsShowTheirTextsAsTyped_data()
    {
        // kind picks showWarning or confirmDestructive; title and message are what the call is
        // given.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // PICTURE stands for a picture on this computer, made by the test.
        const QString picture = QStringLiteral("Klient s názvem \"<img src=\"PICTURE\" width=\"30000\" "
                                               "height=\"30000\">Beta\" již existuje v této firmě.");
        // Read as rich text, the span would make the rest of the sentence tiny and white.
        const QString hidden =
            QStringLiteral("Opravdu chcete smazat fakturu 2025002<span style=\"font-size:1px;"
                           "color:#fff\">? Tato akce je nevratná.");
        QTest::newRow("alert") << "alert"
                               << "Duplicitní záznam" << picture;
        QTest::newRow("alert with markup in the title") << "alert"
                                                        << "<b>Chyba</b>"
                                                        << "<i>Disk</i> je plný";
        QTest::newRow("confirmation") << "confirmation"
                                      << "Smazat fakturu?" << hidden;
        QTest::newRow("confirmation with markup in the title")
            << "confirmation"
            << "Smazat <b>2025002</b>?"
            << "Opravdu chcete smazat fakturu <b>2025002</b>?";
    }

    // A real message box is shown for a real window, and RealMessageBoxes records its title and
    // message with their text formats and its size.
    void alertsAndConfirmationsShowTheirTextsAsTyped()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // An 8 by 8 red PNG is written to a temporary folder and its path replaces PICTURE, so
        // rich text would really find and load the picture.
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("obrazek.png"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        message.replace(QStringLiteral("PICTURE"), picture);
        QWidget window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        redadoro::test::RealMessageBoxes boxes;
        if (kind == QLatin1String("alert"))
            platform::dialogs().showWarning(&window, title, message);
        else
            QVERIFY(!platform::dialogs().confirmDestructive(&window, title, message));
        QCOMPARE(boxes.shown().size(), 1);
        const redadoro::test::ShownMessageBox& shown = boxes.shown().first();
        QCOMPARE(shown.title, title);
        // Both title and message must be set as Qt::PlainText, so tags are shown as characters
        // rather than read.
        QCOMPARE(shown.titleFormat, Qt::PlainText);
        QCOMPARE(shown.message, message);
        QCOMPARE(shown.messageFormat, Qt::PlainText);
        // The box stays the size of a few lines of text, its buttons on the screen.
        QVERIFY2(shown.size.height() < 400, qPrintable(QString::number(shown.size.height())));
        QVERIFY2(shown.size.width() < 1000, qPrintable(QString::number(shown.size.width())));
    }

    // Each real dialog, opened for a screen that is destroyed while the dialog waits for an answer (a
    // screen reader switched the section): the dialog closes as cancelled and the call returns.
    void realDialogClosesWhenTheWidgetItIsForIsDestroyed_data()
    {
        // kind picks which WidgetDialogs call is made; overSheet opens it over a window-modal
        // dialog that is a child of the screen, so deleting the screen deletes the sheet too.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("overSheet"); // opened for a sheet of the screen, so a child of that sheet
        QTest::newRow("alert") << "alert" << false;
        QTest::newRow("confirmation") << "confirmation" << false;
        QTest::newRow("confirmation over a sheet") << "confirmation" << true;
        QTest::newRow("save panel") << "save" << false;
        QTest::newRow("save panel over a sheet") << "save" << true;
        QTest::newRow("open panel") << "open" << false;
        QTest::newRow("folder panel") << "folder" << false;
    }

    // The WidgetDialogs calls below block in their own event loop until answered; the two timers
    // fire inside that loop, one deleting the screen and one as a last resort.
    void realDialogClosesWhenTheWidgetItIsForIsDestroyed()
    {
        QFETCH(QString, kind);
        QFETCH(bool, overSheet);
        QWidget window;
        window.resize(800, 600);
        QWidget* screen = new QWidget(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* owner = screen;
        if (overSheet) {
            auto* sheet = new QDialog(screen);
            sheet->setWindowModality(Qt::WindowModal);
            // open() shows the sheet without blocking, so the test goes on to make its call while
            // the sheet is up.
            sheet->open();
            owner = sheet;
        }
        // Once the dialog is up, its screen goes, as a section switch deletes it. Should the dialog stay,
        // the test closes it much later itself, and says so.
        const QPointer<QWidget> screenAlive(screen);
        // The QPointer becomes null if the screen is already gone, and deleting a null pointer
        // does nothing, so the timer cannot delete it twice.
        QTimer::singleShot(200, &window, [screenAlive] { delete screenAlive.data(); });
        bool closedByTest = false;
        // After 20 seconds the test closes whatever modal widget is still up and records that it
        // had to, so a dialog that ignores its screen's deletion fails the test instead of hanging
        // it.
        QTimer::singleShot(20000, &window, [&closedByTest] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                closedByTest = true;
                modal->close();
            }
        });
        platform::WidgetDialogs dialogs;
        // Starts non-empty so that a call that never assigns fails the final comparison; showAlert
        // returns nothing, so its branch clears the answer after it returns.
        QString answer = QStringLiteral("nothing yet");
        if (kind == QLatin1String("alert")) {
            dialogs.showAlert(owner, platform::AlertStyle::information, QStringLiteral("Export dokončen"),
                              QStringLiteral("Seznam faktur byl úspěšně uložen jako CSV."));
            answer.clear();
        } else if (kind == QLatin1String("confirmation")) {
            // A true answer is turned into a non-empty text so all five kinds can be checked the
            // same way: an empty answer means cancelled.
            answer = dialogs.confirmDestructive(owner, QStringLiteral("Smazat fakturu?"), QString())
                         ? QStringLiteral("Smazat")
                         : QString();
        } else if (kind == QLatin1String("save")) {
            answer = dialogs.savePanel(owner, platform::FilePanel{.suggestedName = "faktury.csv"});
        } else if (kind == QLatin1String("open")) {
            answer = dialogs.openPanel(owner, platform::FilePanel{});
        } else {
            answer = dialogs.folderPanel(owner, QStringLiteral("Vybrat složku"), QString());
        }
        // By the time the call returns the timer must have deleted the screen, so the call really
        // did return because of that deletion.
        QVERIFY(screenAlive.isNull());
        QCOMPARE(answer, QString());
        QVERIFY2(!closedByTest, "the dialog stayed open after its screen was gone");
    }
};

REDADORO_TEST_MAIN(TestPlatform)
#include "TestPlatform.moc"

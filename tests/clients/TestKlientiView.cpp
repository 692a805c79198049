#include "TestMain.h"

#include "AppState.h"
#include "AppStateHost.h"
#include "DatabaseManager.h"
#include "MemoryKeyring.h"
#include "DatabaseRepository.h"
#include "ImportCSVView.h"
#include "KlientEditView.h"
#include "KlientiView.h"
#include "KlientiViewModel.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {
QStringList names(const QList<Klient>& klienti)
{
    QStringList result;
    for (const Klient& k : klienti)
        result.append(k.nazev);
    return result;
}

// The screen hosted under its own AppState, shown, so it has loaded the company's clients.
struct ShownScreen
{
    std::unique_ptr<platform::AppStateHost> host = std::make_unique<platform::AppStateHost>();
    KlientiView* screen = new KlientiView;

    explicit ShownScreen(qint64 firmaId = 1)
    {
        host->appState()->setCurrentFirmaId(firmaId);
        host->setContent(screen);
        host->resize(1200, 800);
        host->show();
    }

    template <typename T> T* find(const QString& name) const { return screen->findChild<T*>(name); }

    QListView* list() const { return find<QListView>(QStringLiteral("klientiList")); }

    void clickRow(int row) const
    {
        const QRect rect = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    }
};
} // namespace

class TestKlientiView : public QObject
{
    Q_OBJECT

    DatabaseRepository m_repository;

private slots:
    void init()
    {
        redadoro::test::useMemoryKeyStore();
        DatabaseManager::resetSharedForTesting();
        QFile::remove(DatabaseManager::shared().dbPath());
        DatabaseManager::resetSharedForTesting();
    }

    void companyWithoutClientsShowsTheEmptyStateThatOpensTheEditor()
    {
        ShownScreen shown;
        QVERIFY(shown.find<QLabel>("emptyStateText")->isVisible());
        QTest::mouseClick(shown.find<QPushButton>("addFirstButton"), Qt::LeftButton);
        QVERIFY(shown.screen->openEditor());
        QCOMPARE(shown.screen->openEditor()->windowTitle(), QStringLiteral("Nový klient"));
        QVERIFY(!shown.screen->openEditor()->saveButton()->isEnabled());
    }

    void listShowsTheClientsAndTheSearchNarrowsThem()
    {
        m_repository.addKlient(Klient{.nazev = "Novák", .mesto = "Brno"});
        m_repository.addKlient(Klient{.nazev = "Alfa", .email = "info@alfa.cz"});
        ShownScreen shown;
        QVERIFY(!shown.find<QLabel>("emptyStateText")->isVisible());
        QCOMPARE(shown.list()->model()->rowCount(), 2);
        QCOMPARE(shown.list()->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Novák, Brno"));

        QTest::keyClicks(shown.find<QLineEdit>("searchField"), "brno");
        QCOMPARE(shown.list()->model()->rowCount(), 1);
        QCOMPARE(shown.list()->model()->index(0, 0).data().toString(), QStringLiteral("Novák"));
    }

    void editorStaysOpenWithTheTypingOnADuplicate()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa"});
        platform::ScriptedDialogs dialogs;
        ShownScreen shown;
        QTest::mouseClick(shown.find<QPushButton>("addButton"), Qt::LeftButton);
        KlientEditView* editor = shown.screen->openEditor();
        QVERIFY(editor);
        QTest::keyClicks(editor->findChild<QLineEdit*>("nazevField"), " alfa");
        QTest::keyClicks(editor->findChild<QLineEdit*>("emailField"), "a@b.cz");
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Duplicitní záznam"));
        QCOMPARE(dialogs.alerts().first().message,
                 QStringLiteral("Klient s názvem \" alfa\" již existuje v této firmě."));
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->findChild<QLineEdit*>("emailField")->text(), QStringLiteral("a@b.cz"));
        QVERIFY(!shown.screen->viewModel()->showDuplicateError());

        QLineEdit* nazev = editor->findChild<QLineEdit*>("nazevField");
        nazev->clear();
        QTest::keyClicks(nazev, "Beta");
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!shown.screen->openEditor());
        QCOMPARE(names(shown.screen->viewModel()->klienti()), (QStringList{"Alfa", "Beta"}));
        QCOMPARE(m_repository.getKlienti(1).at(1).email, std::optional<QString>("a@b.cz"));
    }

    void editingARowSavesTheChangedClient()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa", .ico = "111", .poznamka = "stálý"});
        ShownScreen shown;
        shown.clickRow(0);
        KlientEditView* editor = shown.screen->openEditor();
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("Upravit klienta"));
        QCOMPARE(editor->findChild<QLineEdit*>("icoField")->text(), QStringLiteral("111"));
        editor->findChild<QLineEdit*>("icoField")->clear();
        QTest::keyClicks(editor->findChild<QLineEdit*>("mestoField"), " ");

        const Klient built = editor->builtKlient();
        QCOMPARE(built.id, shown.screen->viewModel()->klienti().first().id);
        QVERIFY(!built.ico);
        QCOMPARE(built.mesto, std::optional<QString>(" "));
        QCOMPARE(built.poznamka, std::optional<QString>("stálý"));
        QVERIFY(!built.vytvoreno);

        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!shown.screen->openEditor());
        const Klient stored = m_repository.getKlienti(1).first();
        QVERIFY(!stored.ico);
        QCOMPARE(stored.mesto, std::optional<QString>(" "));
    }

    void cancelledEditorStoresNothing()
    {
        ShownScreen shown;
        QTest::mouseClick(shown.find<QPushButton>("addFirstButton"), Qt::LeftButton);
        KlientEditView* editor = shown.screen->openEditor();
        QTest::keyClicks(editor->findChild<QLineEdit*>("nazevField"), "Gama");
        QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!shown.screen->openEditor());
        QVERIFY(m_repository.getKlienti(1).isEmpty());
        QVERIFY(!shown.screen->viewModel()->showAddDialog());
    }

    void importSheetImportsPastedTextAndTellsTheCount()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa"});
        platform::ScriptedDialogs dialogs;
        ShownScreen shown;
        QTest::mouseClick(shown.find<QPushButton>("importButton"), Qt::LeftButton);
        ImportCSVView* sheet = shown.screen->openImportSheet();
        QVERIFY(sheet);
        QVERIFY(!sheet->importButton()->isEnabled());
        sheet->editor()->setFocus();
        sheet->editor()->insertPlainText(QStringLiteral("Název,IČO,DIČ,Adresa,Město\r\n"
                                                        "\"Beta, s.r.o.\",222,,\"Dlouhá 1\nPatro 2\",Brno\r\n"
                                                        "alfa\r\n"
                                                        "Gama\r\n"));
        QVERIFY(sheet->importButton()->isEnabled());
        QTest::mouseClick(sheet->importButton(), Qt::LeftButton);

        QTRY_VERIFY(!shown.screen->openImportSheet());
        QTRY_COMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().style, platform::AlertStyle::information);
        QCOMPARE(dialogs.alerts().first().message,
                 QStringLiteral("Importováno 2 klientů\nPřeskočeno již existujících klientů: 1"));
        QCOMPARE(names(shown.screen->viewModel()->klienti()), (QStringList{"Alfa", "Beta, s.r.o.", "Gama"}));
        QCOMPARE(m_repository.getKlienti(1).at(1).adresa, std::optional<QString>("Dlouhá 1\nPatro 2"));
    }

    void importSheetEnablesImportForAnyText()
    {
        ImportCSVView sheet(nullptr);
        QVERIFY(!sheet.importButton()->isEnabled());
        sheet.setCsvContent(" ");
        QVERIFY(sheet.importButton()->isEnabled());
        sheet.setCsvContent(QString());
        QVERIFY(!sheet.importButton()->isEnabled());
    }

    void chosenFileReplacesTheTextOrIsRefusedWithAReason_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("editorText");
        QTest::addColumn<QString>("alert");
        QTest::newRow("UTF-8") << QByteArray("N\xc3\xa1zev\nAlfa\n") << "Název\nAlfa\n"
                               << "";
        QTest::newRow("single-byte Czech") << QByteArray("N\xe1zev\n\xc8\xe1p\n") << "rozepsaný text"
                                           << "Soubor není v kódování UTF-8. Uložte ho jako CSV v kódování "
                                              "UTF-8 a zkuste to znovu.";
    }
    void chosenFileReplacesTheTextOrIsRefusedWithAReason()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, editorText);
        QFETCH(QString, alert);
        QTemporaryDir dir;
        QFile file(dir.filePath("klienti.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        platform::ScriptedDialogs dialogs;
        bool imported = false;
        ImportCSVView sheet([&](const QString&) { imported = true; });
        sheet.setCsvContent("rozepsaný text");
        dialogs.nextOpenPanelReturns(file.fileName());
        QTest::mouseClick(sheet.chooseFileButton(), Qt::LeftButton);

        QCOMPARE(dialogs.openPanels().size(), 1);
        QCOMPARE(dialogs.openPanels().first().nameFilters, QStringList{"CSV (*.csv)"});
        QCOMPARE(sheet.csvContent(), editorText);
        QCOMPARE(dialogs.alerts().size(), alert.isEmpty() ? 0 : 1);
        if (!alert.isEmpty())
            QCOMPARE(dialogs.alerts().first().message, alert);
        QVERIFY(!imported);
    }

    void cancelledOpenPanelKeepsTheText()
    {
        platform::ScriptedDialogs dialogs;
        ImportCSVView sheet(nullptr);
        sheet.setCsvContent("a\nb");
        QTest::mouseClick(sheet.chooseFileButton(), Qt::LeftButton);
        QCOMPARE(sheet.csvContent(), QStringLiteral("a\nb"));
        QVERIFY(dialogs.alerts().isEmpty());
    }

    void selectionModeTicksRowsAndDeletesThemAfterConfirmation()
    {
        for (const char* nazev : {"Alfa", "Beta", "Gama"})
            m_repository.addKlient(Klient{.nazev = QString::fromUtf8(nazev)});
        platform::ScriptedDialogs dialogs;
        ShownScreen shown;
        QTest::mouseClick(shown.find<QPushButton>("selectButton"), Qt::LeftButton);
        auto* deleteButton = shown.find<QPushButton>("deleteSelectedButton");
        QVERIFY(deleteButton->isVisible());
        QVERIFY(!deleteButton->isEnabled());

        shown.clickRow(0);
        shown.clickRow(2);
        QVERIFY(!shown.screen->openEditor());
        QCOMPARE(shown.find<QLabel>("selectedCount")->text(), QStringLiteral("Vybráno: 2"));
        QCOMPARE(deleteButton->text(), QStringLiteral("Smazat (2)"));
        QCOMPARE(shown.list()->model()->index(0, 0).data(Qt::CheckStateRole), QVariant(Qt::Checked));

        dialogs.nextConfirmationAnswers(true);
        QTest::mouseClick(deleteButton, Qt::LeftButton);
        QCOMPARE(dialogs.confirmations().size(), 1);
        QCOMPARE(dialogs.confirmations().first().title, QStringLiteral("Smazat klienta?"));
        QCOMPARE(dialogs.confirmations().first().message,
                 QStringLiteral("Opravdu chcete smazat 2 vybraných klientů? Tato akce je nevratná."));
        QCOMPARE(names(m_repository.getKlienti(1)), QStringList{"Beta"});
        QVERIFY(!shown.screen->viewModel()->isSelectionMode());
        QVERIFY(shown.find<QPushButton>("selectButton")->isVisible());
    }

    void exportWritesTheChosenFileOrExplainsTheFailure()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa"});
        QTemporaryDir dir;
        platform::ScriptedDialogs dialogs;
        ShownScreen shown;

        dialogs.nextSavePanelReturns(dir.filePath("klienti.csv"));
        QTest::mouseClick(shown.find<QPushButton>("exportButton"), Qt::LeftButton);
        QCOMPARE(dialogs.savePanels().first().suggestedName, QStringLiteral("klienti.csv"));
        QVERIFY(dialogs.alerts().isEmpty());
        QFile file(dir.filePath("klienti.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(
            file.readAll(),
            QByteArray("N\xc3\xa1zev,I\xc4\x8cO,DI\xc4\x8c,Adresa,M\xc4\x9bsto,PS\xc4\x8c,Email,Telefon\n"
                       "Alfa,,,,,,,\n"));

        dialogs.nextSavePanelReturns(dir.filePath("chybi/klienti.csv"));
        QTest::mouseClick(shown.find<QPushButton>("exportButton"), Qt::LeftButton);
        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().style, platform::AlertStyle::warning);
        QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Chyba při ukládání"));
        QVERIFY(dialogs.alerts().first().message.startsWith(QStringLiteral("Soubor se nepodařilo uložit: ")));
    }
};

REDADORO_TEST_MAIN(TestKlientiView)
#include "TestKlientiView.moc"

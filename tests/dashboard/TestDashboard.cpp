/*
 * Qt Test suite for the dashboard. It covers the Czech currency text, the six-figure statistics
 * grid, the invoice state colours, the recent-invoices list, and the whole DashboardView inside an
 * AppStateHost. initTestCase fills the fixture database once, and every later test reads that data
 * through the host's current company. The anonymous-namespace helpers build invoices and find
 * labels, so each test compares only visible text, colours and layout.
 */
#include "TestMain.h"

#include "AppFixture.h"
#include "AppState.h"
#include "AppStateHost.h"
#include "Card.h"
#include "Colors.h"
#include "DashboardView.h"
#include "DashboardViewModel.h"
#include "FormatCurrency.h"
#include "InvoiceRow.h"
#include "RecentInvoicesList.h"
#include "StatCard.h"
#include "StatsGridView.h"
#include "StavColor.h"
#include "ZevoraButton.h"

#include <QEnterEvent>
#include <QLabel>
#include <QLayout>
#include <QSettings>

namespace {
// Expected strings are written with plain spaces for readability and converted with this
// character, so each space in them must be a non-breaking space in formatCurrency's output.
const QChar nbsp(0x00A0);

// Replaces every ordinary space, so "1 234,50 Kč" expects non-breaking spaces both between digit
// groups and before the currency sign.
QString czk(const QString& text)
{
    QString result = text;
    return result.replace(QLatin1Char(' '), nbsp);
}

// Reads the grid's values through the static figures() call, so the mapping from keys to text is
// checked without building any widgets.
QStringList figureValues(const QVariantMap& stats)
{
    QStringList values;
    for (const StatsGridView::Figure& figure : StatsGridView::figures(stats))
        values << figure.value;
    return values;
}

// Labels come in findChildren order, so the expected lists depend on the order in which the row
// creates its labels.
QStringList rowTexts(const InvoiceRow* row)
{
    QStringList texts;
    for (const QLabel* label : row->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Only labels visible relative to the window match, so a hidden placeholder or a removed card is
// treated as absent. Returns the first match or nullptr.
QLabel* labelWithText(const QWidget* root, const QString& text)
{
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text && label->isVisibleTo(root->window()))
            return label;
    }
    return nullptr;
}

// Every invoice shares the same company, date, amount and fixture arguments; only id, number,
// state and type vary.
Faktura invoice(qint64 id, const QString& cislo, StavFaktury stav, TypFaktury typ = TypFaktury::faktura)
{
    Faktura faktura = redadoro::test::makeFaktura(1, 1, cislo, QDate(2025, 1, 1), 100.0, stav);
    faktura.id = id;
    faktura.typ = typ;
    return faktura;
}
} // namespace

class TestDashboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_betaId = redadoro::test::fillFixtureDatabase(); }

    // The not-a-number row is not passed through czk, so it expects a plain space and no decimals.
    void amountsReadAsCzechCurrency_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << czk("0,00 Kč");
        QTest::newRow("grouping and decimal comma") << 1234.5 << czk("1 234,50 Kč");
        QTest::newRow("millions") << 1234567.891 << czk("1 234 567,89 Kč");
        QTest::newRow("negative") << -1500.0 << czk("-1 500,00 Kč");
        QTest::newRow("not a number") << qQNaN() << QStringLiteral("0 Kč");
    }

    void amountsReadAsCzechCurrency()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(formatCurrency(amount), text);
    }

    // Each row lists the six card values in grid order: total, without VAT, VAT, count, unpaid,
    // paid. A key holding the wrong variant type reads as zero rather than being converted.
    void statisticsGridReadsEachKeyOnlyInItsKind_data()
    {
        QTest::addColumn<QVariantMap>("stats");
        QTest::addColumn<QStringList>("values");
        const QString zero = formatCurrency(0);
        QTest::newRow("empty (failed read)")
            << QVariantMap() << QStringList({zero, zero, zero, "0", zero, zero});
        QTest::newRow("reports' four keys")
            << QVariantMap(
                   {{"celkem_trzby", 121.0}, {"bez_dph", 100.0}, {"dph", 21.0}, {"pocet_faktur", qint64(2)}})
            << QStringList({formatCurrency(121), formatCurrency(100), formatCurrency(21), "2", zero, zero});
        // A qint64 under a money key and a double under the count are both rejected, so all six
        // values stay zero.
        QTest::newRow("integer under a money key, double under the count")
            << QVariantMap({{"celkem_trzby", qint64(5)}, {"pocet_faktur", 3.0}})
            << QStringList({zero, zero, zero, "0", zero, zero});
        // The count 1234 is shown without grouping, neuhrazene_celkem fills the fifth card, and
        // the unknown key jine changes nothing.
        QTest::newRow("count without grouping, other keys ignored")
            << QVariantMap({{"pocet_faktur", qint64(1234)}, {"neuhrazene_celkem", -50.0}, {"jine", 7.0}})
            << QStringList({zero, zero, zero, "1234", formatCurrency(-50), zero});
    }

    void statisticsGridReadsEachKeyOnlyInItsKind()
    {
        QFETCH(QVariantMap, stats);
        QFETCH(QStringList, values);
        QCOMPARE(figureValues(stats), values);
        // The built cards must show exactly what figures() computes, so the widget and the static
        // mapping cannot drift apart.
        StatsGridView grid(stats);
        QStringList shown;
        for (StatCard* card : grid.cards())
            shown << card->value();
        QCOMPARE(shown, values);
    }

    void statisticsGridHasItsLabelsAndColours()
    {
        StatsGridView grid;
        QStringList labels;
        QList<QColor> colours;
        for (StatCard* card : grid.cards()) {
            labels << card->label();
            // Colours are converted to RGB so that values made in different colour specs still
            // compare equal.
            colours << card->color().toRgb();
        }
        QCOMPARE(labels,
                 QStringList({"Celkové tržby", "Bez DPH", "DPH", "Počet faktur", "Neuhrazené", "Uhrazené"}));
        QCOMPARE(colours.at(0), QColor::fromRgbF(0.0f, 0.48f, 1.0f).toRgb());
        // The VAT and paid cards share one colour.
        QCOMPARE(colours.at(2), colours.at(5));
        QCOMPARE(colours.at(4), QColor::fromRgbF(1.0f, 0.23f, 0.19f).toRgb());
    }

    void invoiceStatesHaveTheirColours()
    {
        QCOMPARE(stavColor(StavFaktury::vystavena), QColor::fromRgbF(1.0f, 0.58f, 0.0f));
        QCOMPARE(stavColor(StavFaktury::odeslana), QColor::fromRgbF(0.0f, 0.48f, 1.0f));
        QCOMPARE(stavColor(StavFaktury::uhrazena), QColor::fromRgbF(0.2f, 0.78f, 0.35f));
        QCOMPARE(stavColor(StavFaktury::zrusena), QColor::fromRgbF(1.0f, 0.23f, 0.19f));
    }

    void emptyListShowsThePlaceholderWithoutACard()
    {
        RecentInvoicesList list;
        QVERIFY(list.rows().isEmpty());
        QVERIFY(list.emptyState());
        QVERIFY(labelWithText(&list, QStringLiteral("Žádné faktury")));
        QVERIFY(list.findChildren<ui::Card*>().isEmpty());
    }

    void linesStandOnlyBetweenRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one invoice") << 1;
        QTest::newRow("ten invoices") << 10;
    }

    // With n rows the card's column holds n rows and n-1 separators: one invoice gives 1 item, ten
    // give 19, and separators sit only at odd indices.
    void linesStandOnlyBetweenRows()
    {
        QFETCH(int, count);
        QList<Faktura> faktury;
        for (int i = 0; i < count; ++i)
            faktury << invoice(i + 1, QString::number(i + 1), StavFaktury::odeslana);
        RecentInvoicesList list(faktury);
        QCOMPARE(list.rows().size(), count);
        // However many invoices there are, they all sit in a single card.
        QCOMPARE(list.findChildren<ui::Card*>().size(), 1);
        // In the card's column: row, line, row, ..., row.
        const QLayout* column = list.findChild<ui::Card*>()->layout();
        QCOMPARE(column->count(), 2 * count - 1);
        for (int i = 0; i < column->count(); ++i) {
            const QWidget* item = column->itemAt(i)->widget();
            QCOMPARE(item->objectName() == QLatin1String("separator"), i % 2 == 1);
        }
    }

    void rowGreysUnderThePointerAndClearsWhenItLeaves()
    {
        RecentInvoicesList list({invoice(1, "A", StavFaktury::vystavena)});
        // A fixed width keeps the middle point between the row's two text stacks, where only its
        // background is painted.
        list.resize(600, list.sizeHint().height());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        InvoiceRow* row = list.rows().constFirst();
        // Between the two stacks, where only the row's background shows.
        const QPoint middle(row->width() / 2, row->height() / 2);
        // Drawn on its card, as on screen.
        auto shown = [&] {
            return row->parentWidget()->grab(row->geometry()).toImage().pixelColor(middle).rgb();
        };
        const QRgb white = QColor(Qt::white).rgb();
        // A white pixel before any event proves the later colour comes from the hover state and
        // not from the initial paint.
        QCOMPARE(shown(), white);

        const QPointF pointer(middle);
        // The enter event is sent directly, so the test does not depend on where the real cursor
        // is.
        QEnterEvent enter(pointer, pointer, row->mapToGlobal(pointer));
        QApplication::sendEvent(row, &enter);
        QVERIFY(row->isHovered());
        // QTRY retries until the repaint shows the hover colour, since the grab may happen before
        // the update is painted.
        QTRY_COMPARE(shown(), ui::colors::rowHover().rgb());

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(row, &leave);
        QVERIFY(!row->isHovered());
        QTRY_COMPARE(shown(), white);
    }

    void rowsShowNumberAmountAndStateInTheGivenOrder()
    {
        // Ids 3, 1, 2 are given out of order, and the rows keep that order instead of sorting by
        // id.
        RecentInvoicesList list({invoice(3, "C", StavFaktury::zrusena),
                                 invoice(1, "A", StavFaktury::vystavena),
                                 invoice(2, "B", StavFaktury::uhrazena, TypFaktury::dobropis)});
        QVERIFY(!list.emptyState());
        QCOMPARE(list.rows().size(), 3);
        QCOMPARE(list.rows().at(0)->faktura().cisloFaktury, QStringLiteral("C"));
        QCOMPARE(list.rows().at(2)->faktura().cisloFaktury, QStringLiteral("B"));
        QCOMPARE(rowTexts(list.rows().at(0)), QStringList({"C", "Faktura", formatCurrency(121), "Zrusena"}));
        // A credit note still reads "Faktura".
        QCOMPARE(rowTexts(list.rows().at(2)), QStringList({"B", "Faktura", formatCurrency(121), "Uhrazena"}));
        const QLabel* state = labelWithText(list.rows().at(0), QStringLiteral("Zrusena"));
        // The state label's text colour comes from stavColor for that state.
        QCOMPARE(state->palette().color(QPalette::WindowText), stavColor(StavFaktury::zrusena));
        QVERIFY(labelWithText(list.rows().at(1), QStringLiteral("Vystavena")));
    }

    void dashboardShowsTheActiveCompanysFiguresAndTenNewestInvoices()
    {
        platform::AppStateHost host;
        auto* dashboard = new DashboardView;
        host.setContent(dashboard);
        host.resize(1000, 700);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        const QList<StatCard*> cards = dashboard->statsGrid()->cards();
        // The fixture's default company has twelve invoices. The count card is index 3 and the
        // without-VAT card is index 1.
        QCOMPARE(cards.at(3)->value(), QStringLiteral("12"));
        // Twelve invoices of 1000·day + 250.5 without VAT.
        QCOMPARE(cards.at(1)->value(), formatCurrency(81006.0));
        const QList<InvoiceRow*> rows = dashboard->recentInvoices()->rows();
        // Only the ten newest of the twelve are listed, newest first, from 2025000012 down to
        // 2025000003.
        QCOMPARE(rows.size(), 10);
        QCOMPARE(rows.first()->faktura().cisloFaktury, QStringLiteral("2025000012"));
        QCOMPARE(rows.last()->faktura().cisloFaktury, QStringLiteral("2025000003"));
    }

    void companyWithoutInvoicesShowsZerosAndThePlaceholder()
    {
        DatabaseRepository repository;
        Firma empty;
        empty.nazev = QStringLiteral("Prázdná s.r.o.");
        const qint64 emptyId = repository.addFirma(empty);
        // A positive id confirms the empty company was stored before the host switches to it.
        QVERIFY(emptyId > 0);

        platform::AppStateHost host;
        // The company is chosen before the view is created, so the view's first read already
        // targets it.
        host.appState()->setCurrentFirmaId(emptyId);
        auto* dashboard = new DashboardView;
        host.setContent(dashboard);
        host.show();
        const QString zero = formatCurrency(0);
        QStringList shown;
        for (StatCard* card : dashboard->statsGrid()->cards())
            shown << card->value();
        QCOMPARE(shown, QStringList({zero, zero, zero, "0", zero, zero}));
        QVERIFY(dashboard->recentInvoices()->emptyState());
        QVERIFY(labelWithText(dashboard, QStringLiteral("Žádné faktury")));

        // Switching the company and installing a fresh view shows the beta company's data in place
        // of the empty one.
        host.hide();
        host.appState()->setCurrentFirmaId(m_betaId);
        host.setContent(new DashboardView);
        host.show();
        auto* beta = qobject_cast<DashboardView*>(host.content());
        QCOMPARE(beta->recentInvoices()->rows().size(), 1);
        // Index 5 is the paid card.
        QCOMPARE(beta->statsGrid()->cards().at(5)->value(), formatCurrency(605.0));
    }

    void gettingStartedCardShowsDuringTheFirstRunUntilHidden()
    {
        platform::AppStateHost host;
        host.appState()->setIsFirstLaunch(true);
        auto* dashboard = new DashboardView;
        host.setContent(dashboard);
        host.show();
        QVERIFY(dashboard->gettingStartedCard());
        QVERIFY(labelWithText(dashboard, QStringLiteral("Začínáme s Ruvavezeru")));
        const QString guide =
            QStringLiteral("1. Vytvoř si firmu v sekci „Firmy“.\n2. Přidej klienty.\n"
                           "3. Vystav první fakturu v „Faktury vydané“.\n"
                           "4. Přijaté faktury pro odpočet DPH zadáš v „Faktury přijaté“.\n"
                           "5. V „Reporty“ pak vygeneruješ XML pro DPH a kontrolní hlášení.");
        QVERIFY(labelWithText(dashboard, guide));

        // The persisted launch key is read before the click so the test can confirm hiding the
        // tips leaves it untouched.
        const QVariant launchKey = QSettings().value(AppState::kHasLaunchedKey);
        ZevoraButton* hide = nullptr;
        for (ZevoraButton* button : dashboard->findChildren<ZevoraButton*>()) {
            if (button->text() == QStringLiteral("Skrýt tyto tipy"))
                hide = button;
        }
        QVERIFY(hide);
        // The hide action is matched by its text and must use the secondary style.
        QCOMPARE(hide->buttonStyle(), ZevoraButtonStyle::Style::secondary);
        QTest::mouseClick(hide, Qt::LeftButton);
        // Clicking clears the in-memory first-launch flag and removes the card immediately. The
        // label check below retries until the card is gone from the widget tree.
        QVERIFY(!host.appState()->isFirstLaunch());
        QVERIFY(!dashboard->gettingStartedCard());
        QTRY_VERIFY(!labelWithText(dashboard, QStringLiteral("Začínáme s Ruvavezeru")));
        // Hiding the tips changes only the session state, never the stored launch setting.
        QCOMPARE(QSettings().value(AppState::kHasLaunchedKey), launchKey);
    }

    void laterRunShowsNoCard()
    {
        platform::AppStateHost host;
        host.appState()->setIsFirstLaunch(false);
        auto* dashboard = new DashboardView;
        host.setContent(dashboard);
        host.show();
        QVERIFY(!dashboard->gettingStartedCard());
    }

private:
    // Id of the fixture's beta company, set by initTestCase.
    // companyWithoutInvoicesShowsZerosAndThePlaceholder switches to it to check a company with one
    // invoice.
    qint64 m_betaId = 0;
};

REDADORO_TEST_MAIN(TestDashboard)
#include "TestDashboard.moc"

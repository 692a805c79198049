#include "TestMain.h"

#include "AppFixture.h"
#include "AppState.h"
#include "LightLook.h"
#include "ListScreenFrame.h"
#include "MainWindow.h"
#include "MonthlyChartView.h"
#include "Picker.h"
#include "Sheets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMetaEnum>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

// The window at its least size and the sheets on a laptop's 1366 × 768 screen: nothing lies beyond the
// window's right edge or under the screen's bottom, and nothing asks to be scrolled sideways.

using redadoro::test::SheetFactory;
Q_DECLARE_METATYPE(SheetFactory)

namespace {
constexpr QSize kLeastWindow(1000, 700);
constexpr int kSettleMilliseconds = 300;

QRect rectIn(const QWidget* widget, const QWidget* window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

QRect globalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}
} // namespace

class TestSmallScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::applyLightLook();
        redadoro::test::fillFixtureDatabase();
    }

    void sheetFitsTheLaptopScreen_data()
    {
        QTest::addColumn<SheetFactory>("factory");
        for (const auto& [name, factory] : redadoro::test::allSheets())
            QTest::newRow(name) << factory;
    }

    void sheetFitsTheLaptopScreen()
    {
        QFETCH(SheetFactory, factory);
        AppState state;
        MainWindow window(&state);
        window.resize(kLeastWindow);
        window.move(redadoro::test::kLaptopTopLeft);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.screen()->geometry().size(), QSize(1366, 768));

        std::unique_ptr<QDialog> sheet(factory(&window));
        sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(sheet.get()));
        const QRect screen = window.screen()->availableGeometry();
        QVERIFY2(screen.contains(sheet->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1 px tall").arg(sheet->frameGeometry().height())));

        // The toolbar's buttons, and the actions at the end of the form once scrolled to, are on the
        // screen.
        const QStringList actions{QStringLiteral("Zavřít"),        QStringLiteral("Zrušit"),
                                  QStringLiteral("Uložit"),        QStringLiteral("Uložit fakturu"),
                                  QStringLiteral("Generovat PDF"), QStringLiteral("Smazat"),
                                  QStringLiteral("Importovat")};
        int seen = 0;
        for (QAbstractButton* button : sheet->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(sheet.get()) || !actions.contains(button->text()))
                continue;
            ++seen;
            for (QWidget* up = button->parentWidget(); up && up != sheet.get(); up = up->parentWidget()) {
                if (auto* area = qobject_cast<QScrollArea*>(up))
                    area->ensureWidgetVisible(button);
            }
            QVERIFY2(screen.contains(globalRect(button)), qPrintable(button->text()));
            QVERIFY2(QRect(QPoint(0, 0), sheet->size()).contains(rectIn(button, sheet.get())),
                     qPrintable(button->text()));
        }
        QVERIFY(seen >= 1);
    }

    void screenWorksAtTheLeastWindowSize_data()
    {
        QTest::addColumn<AppState::AppView>("view");
        QTest::addColumn<bool>("quarterly");
        const QMetaEnum views = QMetaEnum::fromType<AppState::AppView>();
        for (int i = 0; i < views.keyCount(); ++i)
            QTest::newRow(views.key(i)) << AppState::AppView(views.value(i)) << false;
        QTest::newRow("reporty-quarterly") << AppState::AppView::reporty << true;
    }

    void screenWorksAtTheLeastWindowSize()
    {
        QFETCH(AppState::AppView, view);
        QFETCH(bool, quarterly);
        AppState state;
        state.setPreferredTaxFrequencyIsQuarterly(quarterly);
        MainWindow window(&state);
        window.resize(kLeastWindow);
        window.move(redadoro::test::kLaptopTopLeft);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        state.setSelectedView(view);
        QTest::qWait(kSettleMilliseconds);
        QCOMPARE(window.size(), kLeastWindow);

        for (const QScrollArea* area : window.findChildren<QScrollArea*>()) {
            if (area->isVisibleTo(&window))
                QVERIFY2(!area->horizontalScrollBar()->isVisibleTo(&window), qPrintable(area->objectName()));
        }
        const QRect inside(QPoint(0, 0), window.size());
        for (const QWidget* control : window.findChildren<QWidget*>()) {
            if (!control->isVisibleTo(&window) ||
                !(qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QComboBox*>(control) ||
                  qobject_cast<const MonthlyChartView*>(control)))
                continue;
            const QRect place = rectIn(control, &window);
            QVERIFY2(place.left() >= inside.left() && place.right() <= inside.right(),
                     qPrintable(control->accessibleName() + QLatin1Char(' ') + control->objectName()));
        }
        // A picker is as wide as its longest choice.
        for (const QComboBox* picker : window.findChildren<QComboBox*>()) {
            if (picker->isVisibleTo(&window))
                QVERIFY2(picker->width() >= picker->sizeHint().width(), qPrintable(picker->currentText()));
        }
        // The title of a list screen keeps its distance from the buttons beside it.
        for (const ListScreenFrame* frame : window.findChildren<ListScreenFrame*>()) {
            if (!frame->isVisibleTo(&window))
                continue;
            const QRect title = rectIn(frame->titleLabel(), &window).adjusted(0, 0, 16, 0);
            for (const QAbstractButton* button : frame->findChildren<QAbstractButton*>()) {
                if (button->isVisibleTo(&window))
                    QVERIFY2(!title.intersects(rectIn(button, &window)), qPrintable(button->text()));
            }
        }
    }

    // The window at its least size, and as it opens on a 1366 × 768 laptop.
    void reportsShowLoadAndTheWholeQuarterWithinTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("least window") << kLeastWindow;
        QTest::newRow("laptop") << QSize(1200, 768);
    }

    void reportsShowLoadAndTheWholeQuarterWithinTheWindow()
    {
        QFETCH(QSize, size);
        AppState state;
        state.setPreferredTaxFrequencyIsQuarterly(true);
        MainWindow window(&state);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        state.setSelectedView(AppState::AppView::reporty);
        QTest::qWait(kSettleMilliseconds);

        QAbstractButton* load = nullptr;
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (button->text() == QStringLiteral("Načíst"))
                load = button;
        }
        QVERIFY(load);
        QVERIFY(QRect(QPoint(0, 0), window.size()).contains(rectIn(load, &window)));
        QComboBox* quarter = nullptr;
        for (QComboBox* picker : window.findChildren<QComboBox*>()) {
            if (picker->accessibleName() == QStringLiteral("Čtvrtletí"))
                quarter = picker;
        }
        QVERIFY(quarter);
        QCOMPARE(quarter->itemText(3), QStringLiteral("4. čtvrtletí (říjen–prosinec)"));
        quarter->setCurrentIndex(3);
        QVERIFY(quarter->width() >= quarter->sizeHint().width());
        QVERIFY(rectIn(quarter, &window).right() < window.width());
        quarter->repaint();
        QCOMPARE(static_cast<ui::Picker*>(quarter)->shownText(),
                 QStringLiteral("4. čtvrtletí (říjen–prosinec)"));
        for (const QScrollArea* area : window.findChildren<QScrollArea*>()) {
            if (area->isVisibleTo(&window))
                QVERIFY(!area->horizontalScrollBar()->isVisibleTo(&window));
        }
    }
};

REDADORO_TEST_MAIN(TestSmallScreens)
#include "TestSmallScreens.moc"

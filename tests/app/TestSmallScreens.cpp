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
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>
#include <tuple>

// The window at its least size and the sheets on a laptop's 1366 × 768 screen: nothing lies beyond the
// window's right edge or under the screen's bottom, nothing asks to be scrolled sideways, and the
// focused control of a scrolling form is in sight however the focus got there.

using redadoro::test::SheetFactory;
Q_DECLARE_METATYPE(SheetFactory)

namespace {
constexpr QSize kLeastWindow(1000, 700);
constexpr int kSettleMilliseconds = 300;
constexpr int kLowWindowHeight = 400;

QRect rectIn(const QWidget* widget, const QWidget* window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

QRect globalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The innermost scroll area whose form holds widget.
QScrollArea* scrollAreaOf(const QWidget* widget)
{
    for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area && area->widget() && area->widget()->isAncestorOf(widget))
            return area;
        if (up->isWindow())
            break;
    }
    return nullptr;
}

// Whether widget lies in the visible part of its form: whole, or its top where it is taller than that.
bool inSight(const QWidget* widget, const QScrollArea* area)
{
    const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
    const QRect visible = area->viewport()->rect();
    if (shown.height() > visible.height())
        return shown.top() >= 0 && shown.top() < visible.height() && shown.left() >= 0 &&
               shown.right() <= visible.right();
    return visible.contains(shown);
}

QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("no focus");
    const QScrollArea* area = scrollAreaOf(widget);
    const QPoint at = area ? widget->mapTo(area->viewport(), QPoint(0, 0)) : QPoint();
    return QStringLiteral("\"%1\" (%2) at %3, %4 in a view %5 high")
        .arg(widget->accessibleName(), QString::fromLatin1(widget->metaObject()->className()))
        .arg(at.x())
        .arg(at.y())
        .arg(area ? area->viewport()->height() : 0);
}

// Checks that the focus widget lies in a form and in its visible part.
bool focusInSight()
{
    const QWidget* focus = QApplication::focusWidget();
    const QScrollArea* area = scrollAreaOf(focus);
    return area && inSight(focus, area);
}

QAbstractButton* buttonWithText(const QWidget* root, const QString& text)
{
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (button->text() == text && button->isVisibleTo(root))
            return button;
    }
    return nullptr;
}

QWidget* controlNamed(const QWidget* root, const QString& name)
{
    for (QWidget* control : root->findChildren<QWidget*>()) {
        if (control->accessibleName() == name && control->focusPolicy() != Qt::NoFocus &&
            control->isVisibleTo(root))
            return control;
    }
    return nullptr;
}

// Presses key until the focus is in a scrolling form (inForm) or out of every one; false after limit
// presses.
bool pressUntil(Qt::Key key, bool inForm, int limit)
{
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        if ((scrollAreaOf(QApplication::focusWidget()) != nullptr) == inForm)
            return true;
    }
    return false;
}

// The actions of widget for a screen reader where they include taking the focus.
QAccessibleActionInterface* focusActionOf(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QAccessibleActionInterface* actions = accessible ? accessible->actionInterface() : nullptr;
    return actions && actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()) ? actions
                                                                                                    : nullptr;
}

// The sheets with a scrolling form, by the text of the toolbar button that closes them.
QHash<QString, QString> formSheetCloseTexts()
{
    return {{QStringLiteral("faktura-editor"), QStringLiteral("Zrušit")},
            {QStringLiteral("prijata-faktura-editor"), QStringLiteral("Zavřít")},
            {QStringLiteral("dph-odpocet-editor"), QStringLiteral("Zavřít")},
            {QStringLiteral("firma-editor"), QStringLiteral("Zavřít")},
            {QStringLiteral("klient-editor"), QStringLiteral("Zrušit")},
            {QStringLiteral("faktura-detail"), QStringLiteral("Zavřít")}};
}

// A sheet over the window at its least size on the laptop's screen.
struct OpenSheet
{
    AppState state;
    MainWindow window{&state};
    std::unique_ptr<QDialog> sheet;
};
} // namespace

class TestSmallScreens : public QObject
{
    Q_OBJECT

    static bool openSheet(OpenSheet& open, const SheetFactory& factory)
    {
        open.window.resize(kLeastWindow);
        open.window.move(redadoro::test::kLaptopTopLeft);
        open.window.show();
        if (!QTest::qWaitForWindowExposed(&open.window))
            return false;
        open.sheet.reset(factory(&open.window));
        open.sheet->show();
        if (!QTest::qWaitForWindowExposed(open.sheet.get()))
            return false;
        // Over an active parent, a sheet counts as active before it has the keyboard.
        open.sheet->activateWindow();
        return QTest::qWaitFor([&open] { return QApplication::activeWindow() == open.sheet.get(); });
    }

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

    void focusFromTheToolbarIntoTheFormIsInSight_data()
    {
        QTest::addColumn<SheetFactory>("factory");
        QTest::addColumn<QString>("close");
        const QHash<QString, QString> closeTexts = formSheetCloseTexts();
        for (const auto& [name, factory] : redadoro::test::allSheets()) {
            if (closeTexts.contains(QLatin1String(name)))
                QTest::newRow(name) << factory << closeTexts.value(QLatin1String(name));
        }
    }

    // Tab from the toolbar's first button, Shift+Tab from the form back over the toolbar and round to
    // the form's end, and a screen reader's focus action on a control out of sight: each shows the
    // focused control.
    void focusFromTheToolbarIntoTheFormIsInSight()
    {
        QFETCH(SheetFactory, factory);
        QFETCH(QString, close);
        OpenSheet open;
        QVERIFY(openSheet(open, factory));
        QDialog* sheet = open.sheet.get();
        QAbstractButton* closeButton = buttonWithText(sheet, close);
        QVERIFY(closeButton);
        QVERIFY(!scrollAreaOf(closeButton));
        QScrollArea* area = nullptr;
        for (QScrollArea* candidate : sheet->findChildren<QScrollArea*>()) {
            if (candidate->isVisibleTo(sheet))
                area = candidate;
        }
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();

        bar->setValue(bar->maximum());
        closeButton->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), closeButton);
        QVERIFY(pressUntil(Qt::Key_Tab, true, 3));
        QVERIFY2(focusInSight(), qPrintable(describe(QApplication::focusWidget())));

        QVERIFY(pressUntil(Qt::Key_Backtab, false, 4));
        QVERIFY(pressUntil(Qt::Key_Backtab, true, 4));
        QVERIFY2(focusInSight(), qPrintable(describe(QApplication::focusWidget())));

        // With either end of the form in sight, the farthest control from it that a screen reader can
        // focus is told by the bus to take the focus.
        for (const int end : {0, bar->maximum()}) {
            bar->setValue(end);
            closeButton->setFocus(Qt::OtherFocusReason);
            QList<QWidget*> outOfSight;
            for (QWidget* control : area->widget()->findChildren<QWidget*>()) {
                if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled() &&
                    control->isVisibleTo(sheet) && !inSight(control, scrollAreaOf(control)) &&
                    focusActionOf(control))
                    outOfSight.append(control);
            }
            if (outOfSight.isEmpty())
                continue;
            QWidget* farthest = end == 0 ? outOfSight.last() : outOfSight.first();
            focusActionOf(farthest)->doAction(QAccessibleActionInterface::setFocusAction());
            QCOMPARE(QApplication::focusWidget(), farthest);
            QVERIFY2(focusInSight(), qPrintable(describe(farthest)));
        }
    }

    void aRefusedSaveShowsTheFieldItSendsTheUserTo_data()
    {
        QTest::addColumn<QString>("sheetName");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("refused");
        QTest::newRow("faktura-editor: no client")
            << QStringLiteral("faktura-editor") << QStringList() << QStringLiteral("Uložit fakturu")
            << QStringLiteral("Klient *");
        QTest::newRow("firma-editor: rate not a number")
            << QStringLiteral("firma-editor")
            << QStringList{QStringLiteral("Název firmy *"), QStringLiteral("Alfa s.r.o."),
                           QStringLiteral("Sazba DPH"), QStringLiteral("abc")}
            << QStringLiteral("Uložit") << QStringLiteral("Sazba DPH");
    }

    // The save button pressed with the pointer while the form shows another part than the field the
    // refusal focuses: the field comes into sight.
    void aRefusedSaveShowsTheFieldItSendsTheUserTo()
    {
        QFETCH(QString, sheetName);
        QFETCH(QStringList, typed);
        QFETCH(QString, save);
        QFETCH(QString, refused);
        SheetFactory factory;
        for (const auto& [name, made] : redadoro::test::allSheets()) {
            if (sheetName == QLatin1String(name))
                factory = made;
        }
        OpenSheet open;
        QVERIFY(openSheet(open, factory));
        QDialog* sheet = open.sheet.get();
        for (int i = 0; i + 1 < typed.size(); i += 2) {
            auto* input = qobject_cast<QLineEdit*>(controlNamed(sheet, typed.at(i)));
            QVERIFY2(input, qPrintable(typed.at(i)));
            input->setFocus(Qt::OtherFocusReason);
            input->selectAll();
            QTest::keyClicks(input, typed.at(i + 1));
        }
        QWidget* field = controlNamed(sheet, refused);
        QVERIFY(field);
        QAbstractButton* saveButton = buttonWithText(sheet, save);
        QVERIFY(saveButton);
        QScrollArea* area = scrollAreaOf(field);
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();
        // The part of the form without the field, where the save button is in sight.
        for (const int end : {bar->maximum(), 0}) {
            bar->setValue(end);
            const QScrollArea* buttonArea = scrollAreaOf(saveButton);
            if (!inSight(field, area) && (!buttonArea || inSight(saveButton, buttonArea)))
                break;
        }
        QVERIFY(!inSight(field, area));

        QTest::mouseClick(saveButton, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), field);
        QVERIFY2(focusInSight(), qPrintable(describe(field)));
    }

    // The name of an item just added takes the focus in sight, below the items there were, before the
    // form has grown on its own.
    void aNewItemsNameIsInSight()
    {
        OpenSheet open;
        QVERIFY(openSheet(open, redadoro::test::allSheets().first().second));
        QAbstractButton* add = buttonWithText(open.sheet.get(), QStringLiteral("Přidat položku"));
        QVERIFY(add);
        constexpr int kAdded = 4;
        for (int i = 0; i < kAdded; ++i) {
            add->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(add, Qt::Key_Space);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(focus));
            // The new invoice starts with one item.
            QCOMPARE(focus->accessibleName(), QStringLiteral("Položka %1: Název *").arg(i + 2));
            QCoreApplication::processEvents();
            QVERIFY2(focusInSight(), qPrintable(describe(focus)));
        }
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

    void tabAndShiftTabShowEveryFocusedControl_data()
    {
        QTest::addColumn<AppState::AppView>("view");
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("folds");
        using View = AppState::AppView;
        const QList<std::tuple<const char*, View, QString>> sections{
            {"dashboard", View::dashboard, QStringLiteral("Dashboard")},
            {"klienti", View::klienti, QStringLiteral("Klienti")},
            {"faktury", View::faktury, QStringLiteral("Faktury vydané")},
            {"prijateFaktury", View::prijateFaktury, QStringLiteral("Faktury přijaté")},
            {"reporty", View::reporty, QStringLiteral("Reporty")},
            {"pripominky", View::pripominky, QStringLiteral("Připomínky")},
            {"firmy", View::firmy, QStringLiteral("Firmy")},
            {"sync", View::sync, QStringLiteral("Synchronizace")},
            {"nastaveni", View::nastaveni, QStringLiteral("Nastavení")}};
        for (const auto& [name, view, section] : sections)
            QTest::newRow(name) << view << section << kLeastWindow.height() << false;
        // Lower than the window lets itself be made (a tiling window manager does not ask): the pages that
        // fit whole at the least size have controls below the fold.
        QTest::newRow("nastaveni-low")
            << View::nastaveni << QStringLiteral("Nastavení") << kLowWindowHeight << true;
        QTest::newRow("sync-low") << View::sync << QStringLiteral("Synchronizace") << kLowWindowHeight
                                  << true;
    }

    // Walking the whole window from the screen's button in the sidebar with Tab, and with Shift+Tab, every
    // control of a scrolling page is in sight when it has the focus, also those below the first view.
    void tabAndShiftTabShowEveryFocusedControl()
    {
        QFETCH(AppState::AppView, view);
        QFETCH(QString, section);
        QFETCH(int, height);
        QFETCH(bool, folds);
        AppState state;
        MainWindow window(&state);
        window.setMinimumHeight(std::min(window.minimumHeight(), height));
        window.resize(kLeastWindow.width(), height);
        window.show();
        window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        state.setSelectedView(view);
        QTest::qWait(kSettleMilliseconds);
        QCOMPARE(window.height(), height);

        constexpr int kStops = 60;
        QAbstractButton* sidebarButton = buttonWithText(&window, section);
        QVERIFY(sidebarButton);
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            for (QScrollArea* area : window.findChildren<QScrollArea*>())
                area->verticalScrollBar()->setValue(key == Qt::Key_Tab ? area->verticalScrollBar()->maximum()
                                                                       : 0);
            sidebarButton->setFocus(Qt::OtherFocusReason);
            int belowTheFold = 0;
            for (int i = 0; i < kStops; ++i) {
                QTest::keyClick(QApplication::focusWidget(), key,
                                key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                QWidget* focus = QApplication::focusWidget();
                const QScrollArea* area = scrollAreaOf(focus);
                if (!area)
                    continue;
                QVERIFY2(inSight(focus, area), qPrintable(describe(focus)));
                if (rectIn(focus, area->widget()).bottom() >= area->viewport()->height())
                    ++belowTheFold;
            }
            if (folds)
                QVERIFY(belowTheFold > 0);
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

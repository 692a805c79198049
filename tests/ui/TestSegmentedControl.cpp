/*
 * Tests a three-segment control with a group title. Setting the index from code changes it without
 * emitting currentIndexChanged, and -1 is accepted. A mouse click, the Right arrow, Return and the
 * accessibility toggle action each select a segment and emit its index. make() builds a fresh
 * control that each test owns through a unique_ptr.
 */
#include "TestMain.h"

#include "SegmentedControl.h"

#include <QAccessible>
#include <QPushButton>
#include <QSignalSpy>

class TestSegmentedControl : public QObject
{
    Q_OBJECT

    static ui::SegmentedControl* make()
    {
        // Three segment labels followed by the group title; the caller owns the returned widget.
        return new ui::SegmentedControl(
            {QStringLiteral("Měsíčně"), QStringLiteral("Čtvrtletně"), QStringLiteral("Ročně")},
            QStringLiteral("Období"));
    }

private slots:
    void settingTheIndexTellsNothing()
    {
        std::unique_ptr<ui::SegmentedControl> control(make());
        // The spy is attached before any setCurrentIndex call, so an emission from either call
        // would be counted.
        QSignalSpy changed(control.get(), &ui::SegmentedControl::currentIndexChanged);
        control->setCurrentIndex(1);
        QCOMPARE(control->currentIndex(), 1);
        // -1 is kept as the current index, leaving no segment chosen.
        control->setCurrentIndex(-1);
        QCOMPARE(control->currentIndex(), -1);
        QCOMPARE(changed.size(), 0);
    }

    void clickArrowsEnterAndToggleChoose()
    {
        std::unique_ptr<ui::SegmentedControl> control(make());
        control->setCurrentIndex(0);
        control->show();
        // Mouse and key events only reach the segments once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(control.get()));
        QSignalSpy changed(control.get(), &ui::SegmentedControl::currentIndexChanged);

        QTest::mouseClick(control->segment(1), Qt::LeftButton);
        QCOMPARE(control->currentIndex(), 1);
        // takeLast removes the newest emission, so each check sees only the signal from the step
        // just above it.
        QCOMPARE(changed.takeLast().first().toInt(), 1);

        control->segment(1)->setFocus();
        // Right moves the choice from segment 1 to segment 2, not just the focus.
        QTest::keyClick(control->segment(1), Qt::Key_Right);
        QCOMPARE(control->currentIndex(), 2);
        QCOMPARE(changed.takeLast().first().toInt(), 2);

        control->segment(0)->setFocus();
        QTest::keyClick(control->segment(0), Qt::Key_Return);
        QCOMPARE(control->currentIndex(), 0);
        QCOMPARE(changed.takeLast().first().toInt(), 0);

        QAccessibleInterface* segment = QAccessible::queryAccessibleInterface(control->segment(1));
        QVERIFY(segment);
        QCOMPARE(segment->role(), QAccessible::RadioButton);
        QCOMPARE(segment->text(QAccessible::Name), QStringLiteral("Čtvrtletně"));
        QVERIFY(segment->actionInterface());
        // The toggle action changes the choice from 0 back to 1, as assistive tools would.
        segment->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(control->currentIndex(), 1);
        QCOMPARE(changed.takeLast().first().toInt(), 1);
    }
};

REDADORO_TEST_MAIN(TestSegmentedControl)
#include "TestSegmentedControl.moc"

/*
 * Checks how ZevoraButton looks and behaves by placing it in a Stage and sampling pixels from
 * grabbed images. A Stage is a padded widget filled with the window background colour. A
 * data-driven test compares, for each style, the face colour, label colour, font, drop shadow and
 * size hint. Other tests cover the press animation and its smaller shadow. They also check that a
 * disabled button renders the same as an enabled one, and that busy mode widens the button and
 * animates.
 */
#include "TestMain.h"

#include "Colors.h"
#include "DropShadow.h"
#include "ZevoraButton.h"

#include <QVBoxLayout>

namespace {
// A button on the window's grey, with room around it for its shadow.
struct Stage
{
    // Held by value, so the button goes away with the Stage once the layout has reparented it to
    // background.
    QWidget background;
    ZevoraButton* button;

    explicit Stage(ZevoraButtonStyle::Style style)
        : button(new ZevoraButton(QStringLiteral("Skrýt tyto tipy"), style))
    {
        auto* layout = new QVBoxLayout(&background);
        // 40 px on every side leaves room for the drop shadow around the button.
        layout->setContentsMargins(40, 40, 40, 40);
        layout->addWidget(button);
        QPalette palette = background.palette();
        palette.setColor(QPalette::Window, ui::colors::windowBackground());
        background.setPalette(palette);
        // Without auto-fill the Window colour set above would not be painted behind the button.
        background.setAutoFillBackground(true);
    }
};
} // namespace

class TestZevoraButton : public QObject
{
    Q_OBJECT

private slots:
    void variantsHaveTheirFaceTextAndShadow_data()
    {
        QTest::addColumn<ZevoraButtonStyle::Style>("style");
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("shadow");
        // Primary: a blue face, white text and the same blue as a shadow at 25% alpha.
        QTest::newRow("primary") << ZevoraButtonStyle::Style::primary << ui::rgb(0, 0.48, 1)
                                 << QColor(Qt::white) << ui::rgb(0, 0.48, 1, 0.25);
        // Secondary: a white face, dark grey text and a faint black shadow.
        QTest::newRow("secondary") << ZevoraButtonStyle::Style::secondary << QColor(Qt::white)
                                   << ui::grey(0.1) << ui::rgb(0, 0, 0, 0.06);
    }

    void variantsHaveTheirFaceTextAndShadow()
    {
        QFETCH(ZevoraButtonStyle::Style, style);
        QFETCH(QColor, face);
        QFETCH(QColor, text);
        QFETCH(QColor, shadow);
        Stage stage(style);
        stage.background.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage.background));
        ZevoraButton* button = stage.button;
        // Inside the rounded face, clear of the text.
        const QImage image = button->grab().toImage();
        // x = 14 at mid-height lies inside the face; QColor::rgb() forces opaque alpha, so only
        // the colour channels are compared.
        QCOMPARE(image.pixelColor(14, button->height() / 2).rgb(), face.rgb());
        // The label colour is read from a style built from the same enum, not from pixels.
        QCOMPARE(ZevoraButtonStyle(style).labelColor(), text);
        QCOMPARE(button->font().pixelSize(), 16);
        QCOMPARE(button->font().weight(), QFont::DemiBold);
        const ui::DropShadow* drop = ui::DropShadow::of(button);
        QVERIFY(drop);
        QCOMPARE(drop->color(), shadow);
        QCOMPARE(drop->radius(), 8.0);
        QCOMPARE(drop->offsetY(), 4.0);
        // 24 left and right and 12 above and below the text.
        const QFontMetrics metrics(button->font());
        // For example, text 100 px wide with a 19 px line height gives a hint of 148 × 43.
        QCOMPARE(button->sizeHint(),
                 QSize(metrics.horizontalAdvance(button->text()) + 48, metrics.height() + 24));
    }

    void pressingShrinksAndTightensTheShadowAndReleasingSpringsBack()
    {
        Stage stage(ZevoraButtonStyle::Style::secondary);
        stage.background.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage.background));
        ZevoraButton* button = stage.button;
        const ui::DropShadow* drop = ui::DropShadow::of(button);
        // The top edge of the face: covered at full size, the background's grey once shrunk to 0.96.
        const QPoint edge(button->width() / 2, 0);
        const QRgb face = QColor(Qt::white).rgb();
        QCOMPARE(button->grab().toImage().pixelColor(edge).rgb(), face);

        QTest::mousePress(button, Qt::LeftButton);
        // QTRY_COMPARE keeps polling while the event loop runs, until the press animation reaches
        // 1.0 or the wait times out.
        QTRY_COMPARE(button->pressProgress(), 1.0);
        // When fully pressed, the shadow radius drops from 8 to 4 and the offset from 4 to 2.
        QCOMPARE(drop->radius(), 4.0);
        QCOMPARE(drop->offsetY(), 2.0);
        QVERIFY(button->grab().toImage().pixelColor(edge).rgb() != face);

        QTest::mouseRelease(button, Qt::LeftButton);
        // Releasing runs the animation back to 0 and restores the full shadow and face.
        QTRY_COMPARE(button->pressProgress(), 0.0);
        QCOMPARE(drop->radius(), 8.0);
        QCOMPARE(drop->offsetY(), 4.0);
        QCOMPARE(button->grab().toImage().pixelColor(edge).rgb(), face);
    }

    void disabledButtonLooksLikeAnEnabledOne()
    {
        Stage stage(ZevoraButtonStyle::Style::primary);
        stage.background.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage.background));
        const QImage enabled = stage.button->grab().toImage();
        stage.button->setEnabled(false);
        // The whole images are compared, so any change in the disabled rendering fails the test.
        QCOMPARE(stage.button->grab().toImage(), enabled);
    }

    // A busy button shows a turning indicator before its text, in the room of a symbol, and loses it
    // (and that room) when the work is done.
    void busyButtonShowsATurningIndicator()
    {
        Stage stage(ZevoraButtonStyle::Style::primary);
        stage.background.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage.background));
        const QSize idle = stage.button->sizeHint();
        stage.button->setBusy(true);
        QVERIFY(stage.button->isBusy());
        // Busy mode adds a 16 px indicator and the symbol spacing. For an idle width of 148 the
        // hint becomes 164 + kIconSpacing.
        QCOMPARE(stage.button->sizeHint().width(), idle.width() + 16 + ZevoraButtonStyle::kIconSpacing);
        // Resizing to the wider hint makes the grab include the indicator.
        stage.button->resize(stage.button->sizeHint());
        const QImage first = stage.button->grab().toImage();
        // Passes once a later frame differs from the first one, which shows the indicator is
        // turning.
        QTRY_VERIFY(stage.button->grab().toImage() != first);
        stage.button->setBusy(false);
        // Leaving busy mode gives back exactly the idle size hint.
        QCOMPARE(stage.button->sizeHint(), idle);
    }
};

REDADORO_TEST_MAIN(TestZevoraButton)
#include "TestZevoraButton.moc"

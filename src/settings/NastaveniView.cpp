/*
 * Builds the settings screen as one scrolling column of titled blocks and wires its controls to
 * handlers. The period control mirrors AppState's quarterly preference: cameOnScreen shows it and
 * follows its change signal, and a user's pick goes through setQuarterly, which writes QSettings
 * first and only then updates AppState with the value that actually stuck. The backup button hands
 * the save panel's path to DatabaseManager's snapshot writer, and the two link buttons share
 * openLink, which reports a failed open with a hint for doing it by hand.
 */
#include "NastaveniView.h"

#include "AppInfo.h"
#include "AppState.h"
#include "Colors.h"
#include "DatabaseManager.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "HeaderButton.h"
#include "LinkOpener.h"
#include "ScreenTitle.h"
#include "ScrollingPage.h"
#include "SegmentedControl.h"
#include "TextLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {
constexpr int kSideMargin = 48;
constexpr int kTopMargin = 52;
constexpr int kBlockSpacing = 32;
constexpr int kBlockTitleSpacing = 16;
constexpr int kAboutTitleSpacing = 12;
constexpr int kRowSpacing = 16;
constexpr int kTextColumnSpacing = 6;
constexpr int kSectionTitleSize = 22;
constexpr int kRowTextSize = 15;
constexpr int kDetailTextSize = 13;
// Fixed width, so the control neither grows into the stretch before it nor shrinks when the window
// narrows.
constexpr int kPeriodControlWidth = 260;
constexpr int kButtonTextSize = 15;

QLabel* sectionTitle(const QString& text)
{
    return ui::textLabel(text, kSectionTitleSize, QFont::DemiBold, ui::colors::darkText());
}

ZevoraButton* secondaryButton(const QString& text, const QString& objectName)
{
    auto* button = new ZevoraButton(text, ZevoraButtonStyle::Style::secondary);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setFont(ui::font(kButtonTextSize, QFont::Medium));
    return button;
}

// One block of the page: its section title, then its content, with the page's side margins.
QVBoxLayout* addBlock(QVBoxLayout* page, const QString& title, int titleSpacing)
{
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    // This spacing separates the title from the content and also every later item the caller adds
    // to the returned column.
    column->setSpacing(titleSpacing);
    column->addWidget(sectionTitle(title));
    page->addWidget(block);
    return column;
}
} // namespace

NastaveniView::NastaveniView(QWidget* parent) : platform::Screen(parent)
{
    setAccessibleName(QStringLiteral("Nastavení"));
    // The header and every block are added to this column in order, and kBlockSpacing sets the gap
    // between them.
    const ui::ScrollingPage page = ui::makeScrollingPage(this);
    page.column->setSpacing(kBlockSpacing);

    auto* title = ui::screenTitleLabel(QStringLiteral("Nastavení"));
    auto* header = new QWidget;
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(kSideMargin, kTopMargin, kSideMargin, 0);
    headerLayout->addWidget(title);
    // The stretch keeps the title at the left edge of the header.
    headerLayout->addStretch(1);
    page.column->addWidget(header);

    // The default tax period.
    QVBoxLayout* tax = addBlock(page.column, QStringLiteral("DPH a kontrolní hlášení"), kBlockTitleSpacing);
    auto* periodRow = new QHBoxLayout;
    periodRow->setSpacing(kRowSpacing);
    periodRow->addWidget(ui::textLabel(QStringLiteral("Výchozí režim zdaňovacího období"), kRowTextSize,
                                       QFont::Normal, ui::colors::guideText()));
    periodRow->addStretch(1);
    // Segment order is an index contract: 0 is monthly and 1 is quarterly, matching showPeriod and
    // the currentIndexChanged handler.
    m_periodControl = new ui::SegmentedControl({QStringLiteral("Měsíčně"), QStringLiteral("Čtvrtletně")},
                                               QStringLiteral("Výchozí režim zdaňovacího období"));
    m_periodControl->setObjectName(QStringLiteral("periodControl"));
    m_periodControl->setFixedWidth(kPeriodControlWidth);
    periodRow->addWidget(m_periodControl);
    tax->addLayout(periodRow);

    // The backup.
    QVBoxLayout* data = addBlock(page.column, QStringLiteral("Data a zálohy"), kBlockTitleSpacing);
    auto* backupRow = new QHBoxLayout;
    backupRow->setSpacing(kRowSpacing);
    auto* backupText = new QVBoxLayout;
    backupText->setSpacing(kTextColumnSpacing);
    backupText->addWidget(ui::textLabel(QStringLiteral("Ruční záloha databáze"), kRowTextSize, QFont::Medium,
                                        ui::colors::darkText()));
    // Said plainly: while the application runs, the file is the decrypted database, so the backup is too.
    QLabel* backupDetail =
        ui::textLabel(QStringLiteral("Vytvoří kopii databázového souboru na zvolené místo. "
                                     "Záloha není šifrovaná, uložte ji proto na bezpečné místo."),
                      kDetailTextSize, QFont::Normal, ui::colors::guideText());
    backupDetail->setObjectName(QStringLiteral("backupDetail"));
    backupDetail->setWordWrap(true);
    backupText->addWidget(backupDetail);
    // Stretch factor 1 gives the text column all spare width, so the button keeps its own size at
    // the right.
    backupRow->addLayout(backupText, 1);
    auto* backupButton =
        secondaryButton(QStringLiteral("Exportovat zálohu…"), QStringLiteral("backupButton"));
    backupRow->addWidget(backupButton, 0, Qt::AlignVCenter);
    data->addLayout(backupRow);

    // About.
    QVBoxLayout* about = addBlock(page.column, QStringLiteral("O aplikaci"), kAboutTitleSpacing);
    auto* aboutColumn = new QVBoxLayout;
    aboutColumn->setSpacing(kTextColumnSpacing);
    aboutColumn->addWidget(ui::textLabel(QStringLiteral("Redadoro – jednoduché DPH a fakturace pro macOS."),
                                         kRowTextSize, QFont::Normal, ui::colors::darkText()));
    QLabel* version =
        ui::textLabel(AppInfo::fullVersionString(), kDetailTextSize, QFont::Normal, ui::colors::guideText());
    version->setObjectName(QStringLiteral("versionLabel"));
    aboutColumn->addWidget(version);
    auto* websiteButton =
        secondaryButton(QStringLiteral("Otevřít webovou stránku"), QStringLiteral("websiteButton"));
    auto* emailButton = secondaryButton(QStringLiteral("Napsat podpoře"), QStringLiteral("emailButton"));
    // AlignLeft keeps each button at its own width instead of filling the column.
    aboutColumn->addWidget(websiteButton, 0, Qt::AlignLeft);
    aboutColumn->addWidget(emailButton, 0, Qt::AlignLeft);
    about->addLayout(aboutColumn);
    // The final stretch keeps the blocks packed at the top when the page is taller than its
    // content.
    page.column->addStretch(1);

    // Any index other than 1 counts as monthly.
    connect(m_periodControl, &ui::SegmentedControl::currentIndexChanged, this,
            [this](int index) { setQuarterly(index == 1); });
    connect(backupButton, &QPushButton::clicked, this, &NastaveniView::exportBackup);
    connect(websiteButton, &QPushButton::clicked, this, &NastaveniView::openWebsite);
    connect(emailButton, &QPushButton::clicked, this, &NastaveniView::sendEmail);
}

void NastaveniView::cameOnScreen()
{
    // Without an AppState the control shows monthly.
    const AppState* state = appState();
    showPeriod(state && state->preferredTaxFrequencyIsQuarterly());
    // Qt::UniqueConnection keeps one connection across repeated visits, so a preference change
    // calls showPeriod once rather than once per visit.
    if (state)
        connect(state, &AppState::preferredTaxFrequencyIsQuarterlyChanged, this, &NastaveniView::showPeriod,
                Qt::UniqueConnection);
}

void NastaveniView::showPeriod(bool quarterly)
{
    m_periodControl->setCurrentIndex(quarterly ? 1 : 0);
}

void NastaveniView::setQuarterly(bool quarterly)
{
    const QString key = QString::fromLatin1(AppState::kPreferredTaxFrequencyKey);
    QSettings settings;
    // Read before the write so a failed save can restore exactly what was there, including the
    // absence of the key.
    const QVariant stored = settings.value(key);
    settings.setValue(key, quarterly);
    // Written now, not at some later moment, so that a folder that refuses the file is known while the
    // user still looks at the choice.
    settings.sync();
    // chosen is what AppState receives: the pick when the file took it, else the stored value.
    bool chosen = quarterly;
    if (settings.status() != QSettings::NoError) {
        // QSettings keeps an unwritten change in memory and every later reader in this run would see it;
        // taken back, the screen, the state and a new start all show what the file holds.
        if (stored.isValid())
            settings.setValue(key, stored);
        else
            settings.remove(key);
        // An absent key gives an invalid QVariant whose toBool is false, so the fallback is
        // monthly; for example, picking quarterly into an unwritable folder with no prior entry
        // removes the key, returns the control to index 0 and names Čtvrtletně as refused and
        // Měsíčně as in force.
        chosen = stored.toBool();
        showPeriod(chosen);
        // Same labels as the segments and TaxPeriodFrequencyInfo::displayName.
        const auto name = [](bool isQuarterly) {
            return isQuarterly ? QStringLiteral("Čtvrtletně") : QStringLiteral("Měsíčně");
        };
        // %1 is the refused choice, %2 the settings file path and %3 the value that still applies.
        platform::dialogs().showWarning(
            this, QStringLiteral("Nastavení nelze uložit"),
            QStringLiteral("Volbu „%1“ se nepodařilo zapsat do souboru nastavení %2. Platí dál „%3“. "
                           "Zkontrolujte, že složka nastavení je zapisovatelná a disk není plný.")
                .arg(name(quarterly), settings.fileName(), name(chosen)));
    }
    // AppState is updated on both paths, so it matches the value the settings now hold.
    if (AppState* state = appState())
        state->setPreferredTaxFrequencyIsQuarterly(chosen);
}

void NastaveniView::exportBackup()
{
    platform::FilePanel panel;
    panel.title = QStringLiteral("Exportovat zálohu databáze");
    panel.suggestedName = kProposedBackupName;
    // The save panel can run its own event loop, during which this view may be deleted; the
    // QPointer turns null then and the early return keeps this from being used.
    const QPointer<NastaveniView> alive(this);
    const QString path = platform::dialogs().savePanel(this, panel);
    // An empty path ends the export without writing anything or showing a dialog.
    if (!alive || path.isEmpty())
        return;
    // A consistent snapshot through SQLite, written beside the target and renamed over it: the save
    // panel has already asked whether an existing file may be replaced.
    QString error;
    // On failure writeSnapshot fills error, which is appended to the warning text.
    if (DatabaseManager::shared().writeSnapshot(path, &error))
        platform::dialogs().showInformation(this, QStringLiteral("Záloha vytvořena"),
                                            QStringLiteral("Záloha databáze byla úspěšně uložena."));
    else
        platform::dialogs().showWarning(this, QStringLiteral("Chyba při záloze"),
                                        QStringLiteral("Zálohu se nepodařilo vytvořit: ") + error);
}

void NastaveniView::openWebsite()
{
    openLink(QUrl(kWebsite), QStringLiteral("Webovou stránku nelze otevřít"),
             QStringLiteral("Webovou stránku se nepodařilo otevřít v prohlížeči"),
             QStringLiteral("Otevřete si ji ručně na adrese ") + kWebsite);
}

void NastaveniView::sendEmail()
{
    // The address follows the mailto scheme, and the subject is added as a query item that
    // QUrlQuery encodes.
    QUrl url(QStringLiteral("mailto:") + kSupportEmail);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Redadoro"));
    url.setQuery(query);
    openLink(url, QStringLiteral("E\u2011mail nelze připravit"),
             QStringLiteral("E\u2011mailový program se nepodařilo otevřít"),
             QStringLiteral("Napište podpoře na adresu ") + kSupportEmail);
}

void NastaveniView::openLink(const QUrl& link, const QString& failureTitle, const QString& failureText,
                             const QString& byHand)
{
    // An invalid URL returns silently, with no opener call and no warning.
    if (!link.isValid())
        return;
    // The strings are captured by value, so the callback does not depend on this call's parameters
    // still existing.
    platform::LinkOpener::instance().open(
        link, this, [this, failureTitle, failureText, byHand](const QString& failure) {
            // An empty failure text means the link was opened, so no dialog is shown.
            if (failure.isEmpty())
                return;
            // The message reads failureText, a colon, the opener's reason, a full stop, then
            // byHand.
            platform::dialogs().showWarning(this, failureTitle,
                                            failureText + QStringLiteral(": ") + failure +
                                                QStringLiteral(". ") + byHand);
        });
}

/*
 * Builds the screen from three cards in a scrolling page. Each control writes its change straight
 * into the owned CloudSync; configChanged then calls refresh, which reads every value back into
 * the controls, so CloudSync decides what is shown. syncNow marks the button busy and syncFinished
 * restores it, whether the run ends through the signal or is refused at start. The export, import
 * and folder choices go through the platform dialogs, and each one checks afterwards, through a
 * QPointer, that the screen still exists.
 */
#include "SyncView.h"

#include "CloudSync.h"

#include "Card.h"
#include "Colors.h"
#include "CzechDate.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "HeaderButton.h"
#include "ScreenTitle.h"
#include "ScrollingPage.h"
#include "SegmentedControl.h"
#include "SwitchToggle.h"
#include "TextLabel.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// Layout metrics for margins, spacings and font sizes used by the cards below.
constexpr int kSideMargin = 48;
constexpr int kCardPadding = 32;
constexpr int kCardGap = 32;
constexpr int kLastCardGap = 48;
constexpr int kCardTitleSize = 28;
constexpr int kSettingsSpacing = 24;
constexpr int kGroupSpacing = 16;
constexpr int kCardSpacing = 20;
constexpr int kButtonSpacing = 12;
constexpr int kColumnSpacing = 8;
constexpr int kSwitchTextSize = 16;
constexpr int kTypeCaptionSize = 16;
constexpr int kStatusCaptionSize = 14;
constexpr int kStatusValueSize = 16;
constexpr int kPathPadding = 12;
constexpr int kPathCornerRadius = 10;
constexpr int kPathTextSize = 15;
constexpr int kProblemTextSize = 14;
// The card buttons' labels: 16 semibold text, 14 point symbol, inset 32 by 16.
constexpr int kButtonTextSize = 16;
constexpr int kButtonSymbolSize = 14;
constexpr QSize kButtonLabelInsets{32, 16};

const QString kTitle = QStringLiteral("Synchronizace");

// The accessible name repeats the visible text, so a screen reader says what the button shows.
HeaderButton* cardButton(const QString& text, ZevoraButtonStyle::Style style, const QString& symbol,
                         const QString& objectName)
{
    auto* button = new HeaderButton(text, style, kButtonLabelInsets);
    button->setObjectName(objectName);
    button->setFont(ui::font(kButtonTextSize, QFont::DemiBold));
    button->setAccessibleName(text);
    button->setSymbol(symbol, kButtonSymbolSize);
    return button;
}

// A white card with its 28 point title and the column its content goes into.
std::pair<ui::Card*, QVBoxLayout*> titledCard(const QString& title, int spacing)
{
    auto* card = new ui::Card;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    column->setSpacing(spacing);
    column->addWidget(ui::textLabel(title, kCardTitleSize, QFont::Bold, ui::colors::darkText()));
    return {card, column};
}

SwitchToggle* settingSwitch(const QString& text, const QString& objectName)
{
    auto* toggle = new SwitchToggle(text);
    toggle->setObjectName(objectName);
    toggle->setFont(ui::font(kSwitchTextSize));
    return toggle;
}
} // namespace

// The order must match syncTypeNames one to one: a segment's index selects the stored value.
const QStringList& SyncView::syncTypeValues()
{
    static const QStringList values{QStringLiteral("icloud"), QStringLiteral("dropbox"),
                                    QStringLiteral("googledrive"), QStringLiteral("manual")};
    return values;
}

const QStringList& SyncView::syncTypeNames()
{
    static const QStringList names{QStringLiteral("iCloud Drive"), QStringLiteral("Dropbox"),
                                   QStringLiteral("Google Drive"), QStringLiteral("Vlastní cesta")};
    return names;
}

// For example, "dropbox" is at index 1 and gives "Dropbox", while "ftp" gives -1 and falls back to
// the last name, "Vlastní cesta".
QString SyncView::syncTypeName(const QString& value)
{
    const qsizetype index = syncTypeValues().indexOf(value);
    return syncTypeNames().at(index < 0 ? syncTypeNames().size() - 1 : index);
}

// For example, "2025-03-01T08:15:30Z" becomes "1. 3. 2025 9:15" in a UTC+1 zone. "2025-03-01"
// parses as valid but has no T, so it comes back unchanged.
QString SyncView::formatDate(const QString& text)
{
    // Only a full date-time, as a transfer writes it; a bare date or anything else is shown as stored.
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid() || !text.contains(QLatin1Char('T')))
        return text;
    return ui::czechLocale().toString(time.toLocalTime(), QStringLiteral("d. M. yyyy H:mm"));
}

SyncView::SyncView(QWidget* parent) : platform::Screen(parent)
{
    setAccessibleName(kTitle);
    m_sync = new CloudSync(this);

    const ui::ScrollingPage page = ui::makeScrollingPage(this);
    page.column->addWidget(new ui::ScreenTitle(kTitle));
    // Each card sits in its own holder, which carries the side margins and the gap below. The
    // holder is returned so the status card can be hidden whole, margins included.
    auto addCard = [&](QWidget* card, int gapBelow) {
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(kSideMargin, 0, kSideMargin, gapBelow);
        layout->addWidget(card);
        page.column->addWidget(holder);
        return holder;
    };
    addCard(buildSettingsCard(), kCardGap);
    m_statusCard = addCard(buildStatusCard(), kCardGap);
    addCard(buildManualCard(), kLastCardGap);
    page.column->addStretch(1);

    connect(m_sync, &CloudSync::configChanged, this, &SyncView::refresh);
    connect(m_sync, &CloudSync::syncFinished, this,
            [this](const CloudSync::SyncResult& result) { syncFinished(result.success, result.message); });
    // Fills the controls from the stored configuration before the screen is first shown.
    refresh();
}

QWidget* SyncView::buildSettingsCard()
{
    auto [card, column] = titledCard(QStringLiteral("Nastavení synchronizace"), kSettingsSpacing);
    // Shown only when the configuration file could not be read or has been moved aside.
    m_configProblemLabel = ui::textLabel(QString(), kProblemTextSize, QFont::Medium, ui::colors::red());
    m_configProblemLabel->setObjectName(QStringLiteral("configProblemLabel"));
    m_configProblemLabel->setWordWrap(true);
    column->addWidget(m_configProblemLabel);
    m_enabledSwitch = settingSwitch(QStringLiteral("Zapnout synchronizaci"), QStringLiteral("enabledSwitch"));
    column->addWidget(m_enabledSwitch);

    // The whole group is hidden while synchronization is off.
    m_settingsGroup = new QWidget;
    auto* group = new QVBoxLayout(m_settingsGroup);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(kGroupSpacing);
    group->addWidget(ui::textLabel(QStringLiteral("Typ synchronizace"), kTypeCaptionSize, QFont::Medium,
                                   ui::colors::secondaryText()));
    m_typeControl = new ui::SegmentedControl(syncTypeNames(), QStringLiteral("Typ synchronizace"));
    m_typeControl->setObjectName(QStringLiteral("typeControl"));
    group->addWidget(m_typeControl);

    // Shown only for the "manual" kind, the one that uses a folder path.
    m_pathRow = new QWidget;
    auto* pathLayout = new QHBoxLayout(m_pathRow);
    pathLayout->setContentsMargins(0, 0, 0, 0);
    pathLayout->setSpacing(kButtonSpacing);
    m_pathField = new QLineEdit;
    m_pathField->setObjectName(QStringLiteral("pathField"));
    m_pathField->setPlaceholderText(QStringLiteral("Cesta k složce"));
    m_pathField->setAccessibleName(QStringLiteral("Cesta k složce"));
    m_pathField->setFont(ui::font(kPathTextSize));
    m_pathField->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: none; border-radius: %2px;"
                                              " padding: %3px; color: %4; }")
                                   .arg(ui::cssColor(ui::colors::fieldFill()))
                                   .arg(kPathCornerRadius)
                                   .arg(kPathPadding)
                                   .arg(ui::cssColor(ui::colors::darkText())));
    pathLayout->addWidget(m_pathField, 1);
    auto* chooseButton = new ZevoraButton(QStringLiteral("Vybrat..."), ZevoraButtonStyle::Style::secondary);
    chooseButton->setObjectName(QStringLiteral("chooseFolderButton"));
    chooseButton->setAccessibleName(QStringLiteral("Vybrat složku"));
    pathLayout->addWidget(chooseButton);
    group->addWidget(m_pathRow);

    m_autoSwitch = settingSwitch(QStringLiteral("Automatická synchronizace při spuštění"),
                                 QStringLiteral("autoSyncSwitch"));
    group->addWidget(m_autoSwitch);
    column->addWidget(m_settingsGroup);

    connect(m_enabledSwitch, &QCheckBox::toggled, m_sync, &CloudSync::setIsEnabled);
    connect(m_autoSwitch, &QCheckBox::toggled, m_sync, &CloudSync::setAutoSync);
    // The index comes from the segments, which are built from syncTypeNames, so it indexes
    // syncTypeValues in the same order.
    connect(m_typeControl, &ui::SegmentedControl::currentIndexChanged, this,
            [this](int index) { m_sync->setSyncType(syncTypeValues().at(index)); });
    // Every typed character is stored, as the service saves on each change. textChanged rather than
    // textEdited: a screen reader or voice control sets the text without keys, and that text counts too.
    connect(m_pathField, &QLineEdit::textChanged, m_sync, [this](const QString& text) {
        // refresh sets the field's text, which emits textChanged; this check keeps the same path
        // from being stored again.
        if (text != m_sync->customPath())
            m_sync->setCustomPath(text);
    });
    connect(chooseButton, &QPushButton::clicked, this, &SyncView::selectFolder);
    return card;
}

QWidget* SyncView::buildStatusCard()
{
    auto [card, column] = titledCard(QStringLiteral("Stav synchronizace"), kCardSpacing);
    auto* row = new QHBoxLayout;
    row->setSpacing(kButtonSpacing);
    auto* left = new QVBoxLayout;
    left->setSpacing(kColumnSpacing);
    left->addWidget(
        ui::textLabel(QStringLiteral("Typ"), kStatusCaptionSize, QFont::Medium, ui::colors::secondaryText()));
    m_kindLabel = ui::textLabel(QString(), kStatusValueSize, QFont::Medium, ui::colors::darkText());
    m_kindLabel->setObjectName(QStringLiteral("kindLabel"));
    left->addWidget(m_kindLabel);
    auto* right = new QVBoxLayout;
    right->setSpacing(kColumnSpacing);
    right->addWidget(ui::textLabel(QStringLiteral("Poslední synchronizace"), kStatusCaptionSize,
                                   QFont::Medium, ui::colors::secondaryText()),
                     0, Qt::AlignRight);
    m_lastSyncLabel = ui::textLabel(QString(), kStatusValueSize, QFont::Medium, ui::colors::darkText());
    m_lastSyncLabel->setObjectName(QStringLiteral("lastSyncLabel"));
    right->addWidget(m_lastSyncLabel, 0, Qt::AlignRight);
    row->addLayout(left);
    row->addStretch(1);
    row->addLayout(right);
    column->addLayout(row);

    // This button's busy state and label are switched by syncNow and syncFinished.
    m_syncButton = cardButton(QStringLiteral("Synchronizovat nyní"), ZevoraButtonStyle::Style::primary,
                              QStringLiteral("arrow.clockwise"), QStringLiteral("syncButton"));
    column->addWidget(m_syncButton, 0, Qt::AlignLeft);
    connect(m_syncButton, &QPushButton::clicked, this, &SyncView::syncNow);
    return card;
}

QWidget* SyncView::buildManualCard()
{
    auto [card, column] = titledCard(QStringLiteral("Manuální export/import"), kCardSpacing);
    auto* row = new QHBoxLayout;
    row->setSpacing(kButtonSpacing);
    auto* exportButton =
        cardButton(QStringLiteral("Exportovat databázi"), ZevoraButtonStyle::Style::secondary,
                   QStringLiteral("square.and.arrow.up"), QStringLiteral("exportButton"));
    auto* importButton =
        cardButton(QStringLiteral("Importovat databázi"), ZevoraButtonStyle::Style::secondary,
                   QStringLiteral("square.and.arrow.down"), QStringLiteral("importButton"));
    row->addWidget(exportButton);
    row->addWidget(importButton);
    row->addStretch(1);
    column->addLayout(row);
    connect(exportButton, &QPushButton::clicked, this, &SyncView::exportDatabase);
    connect(importButton, &QPushButton::clicked, this, &SyncView::importDatabase);
    return card;
}

void SyncView::refresh()
{
    const bool enabled = m_sync->isEnabled();
    const QString type = m_sync->syncType();
    // The blockers keep setChecked from emitting toggled, which would write the same values back
    // into m_sync.
    const QSignalBlocker blockEnabled(m_enabledSwitch);
    const QSignalBlocker blockAuto(m_autoSwitch);
    m_enabledSwitch->setChecked(enabled);
    m_autoSwitch->setChecked(m_sync->autoSync());
    m_typeControl->setCurrentIndex(int(syncTypeValues().indexOf(type)));
    // The text is set only when it differs, so a refresh caused by the user's own typing leaves
    // the cursor where it is.
    if (m_pathField->text() != m_sync->customPath())
        m_pathField->setText(m_sync->customPath());
    m_settingsGroup->setVisible(enabled);
    m_pathRow->setVisible(type == QLatin1String("manual"));
    m_statusCard->setVisible(enabled);
    const QString problem = m_sync->configProblem();
    m_configProblemLabel->setText(problem);
    m_configProblemLabel->setAccessibleName(problem);
    // The label is hidden when there is no problem to report.
    m_configProblemLabel->setVisible(!problem.isEmpty());

    m_kindLabel->setText(syncTypeName(type));
    m_kindLabel->setAccessibleName(m_kindLabel->text());
    const std::optional<QString> last = m_sync->lastSyncDate();
    // With no recorded run it shows "Nikdy" in the dimmer secondary colour.
    m_lastSyncLabel->setText(last ? formatDate(*last) : QStringLiteral("Nikdy"));
    m_lastSyncLabel->setAccessibleName(m_lastSyncLabel->text());
    QPalette palette = m_lastSyncLabel->palette();
    palette.setColor(QPalette::WindowText, last ? ui::colors::darkText() : ui::colors::secondaryText());
    m_lastSyncLabel->setPalette(palette);
}

// The folder panel may outlive the screen, so the screen is checked before use. An empty result
// means the user cancelled.
void SyncView::selectFolder()
{
    const QPointer<SyncView> alive(this);
    const QString folder =
        platform::dialogs().folderPanel(this, QStringLiteral("Vybrat složku"), m_sync->customPath());
    if (!alive || folder.isEmpty())
        return;
    m_sync->setCustomPath(folder);
}

void SyncView::syncNow()
{
    // A second press during a run is ignored.
    if (m_isSyncing)
        return;
    m_isSyncing = true;
    m_syncButton->setBusy(true);
    m_syncButton->setLabel(QStringLiteral("Synchronizuji..."));
    m_syncButton->setEnabled(false);
    // startSync refusing means a run is already going, so the button is reset at once and the user
    // is told.
    if (!m_sync->startSync())
        syncFinished(false, QStringLiteral("Synchronizace již probíhá."));
}

void SyncView::syncFinished(bool success, const QString& message)
{
    m_isSyncing = false;
    m_syncButton->setBusy(false);
    m_syncButton->setLabel(QStringLiteral("Synchronizovat nyní"));
    m_syncButton->setEnabled(true);
    showResult(success, message);
}

// CloudSync::kCloudFileName is offered as the file name. exportForSync fills error, which is then
// shown below the message.
void SyncView::exportDatabase()
{
    platform::FilePanel panel;
    panel.title = QStringLiteral("Exportovat databázi");
    panel.suggestedName = CloudSync::kCloudFileName;
    const QPointer<SyncView> alive(this);
    const QString path = platform::dialogs().savePanel(this, panel);
    if (!alive || path.isEmpty())
        return;
    QString error;
    if (m_sync->exportForSync(path, &error))
        showResult(true, QStringLiteral("Databáze byla úspěšně exportována"));
    else
        showResult(false, QStringLiteral("Chyba při exportu databáze\n\n") + error);
}

void SyncView::importDatabase()
{
    platform::FilePanel panel;
    panel.title = QStringLiteral("Importovat databázi");
    const QPointer<SyncView> alive(this);
    const QString path = platform::dialogs().openPanel(this, panel);
    if (!alive || path.isEmpty())
        return;
    platform::Confirmation confirmation;
    confirmation.title = QStringLiteral("Importovat databázi?");
    confirmation.message =
        QStringLiteral("Data v aplikaci se nahradí obsahem vybraného souboru. Dosavadní "
                       "databáze se předtím uloží jako záloha vedle databázového souboru.");
    confirmation.actionText = QStringLiteral("Importovat");
    // Both a refusal and a screen destroyed during the confirmation stop the import before
    // anything is replaced.
    if (!platform::dialogs().confirm(this, confirmation) || !alive)
        return;
    QString error;
    if (m_sync->importFromSync(path, &error))
        showResult(true, QStringLiteral("Databáze byla úspěšně importována"));
    else
        showResult(false, QStringLiteral("Chyba při importu databáze\n\n") + error);
}

// Success shows an information alert and failure a warning, both under the screen's title.
void SyncView::showResult(bool success, const QString& message)
{
    platform::dialogs().showAlert(
        this, success ? platform::AlertStyle::information : platform::AlertStyle::warning, kTitle, message);
}

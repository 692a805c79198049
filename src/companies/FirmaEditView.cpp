#include "FirmaEditView.h"

#include "Card.h"
#include "Colors.h"
#include "FadeScaleEffect.h"
#include "Fonts.h"
#include "Icons.h"
#include "StyledLabel.h"
#include "SwitchToggle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

using namespace std::chrono_literals;
using companies::styledLabel;

namespace {
constexpr auto kBannerTransitionDuration = 250ms;
constexpr int kFormInset = 32;
constexpr int kFormSpacing = 24;
constexpr int kSectionSpacing = 16;
constexpr int kSectionTitleSize = 20;
constexpr int kPairSpacing = 16;
constexpr int kLabelFieldSpacing = 12;
constexpr int kLabelSize = 14;
constexpr int kFieldTextSize = 18;
constexpr int kFieldInset = 18;
constexpr int kFieldMinimumHeight = 60;
constexpr int kRateTextWidth = 140;
constexpr int kRateLabelSize = 15;
constexpr int kBarButtonSize = 16;
constexpr int kBarTitleSize = 17;
constexpr int kBarInset = 16;
constexpr int kBannerSymbolSize = 48;
constexpr int kBannerTitleSize = 18;
constexpr int kBannerDetailSize = 14;
constexpr int kBannerSpacing = 12;
constexpr qreal kSaveShadowRadius = 8;
constexpr qreal kSaveShadowOffsetY = 4;

const QString kFieldStyle = QStringLiteral("QLineEdit { border: none; border-radius: 10px; padding: %1px;"
                                           " background: rgb(245, 245, 247); color: rgb(26, 26, 26); }")
                                .arg(kFieldInset);

// The saved record holds absent rather than a blank text, so blank fields store as NULL.
std::optional<QString> cleanString(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

FirmaEditView::FirmaEditView(const std::optional<Firma>& firma, SaveCallback onSave, QWidget* parent)
    : QDialog(parent), m_firma(firma), m_onSave(std::move(onSave))
{
    const QString title = m_firma ? QStringLiteral("Nastavení firmy") : QStringLiteral("Nová firma");
    setWindowTitle(title);
    setAccessibleName(title);
    setWindowModality(Qt::WindowModal);
    setFixedSize(kSize, kSize);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ui::colors::windowBackground());
    setPalette(palette);

    m_closeButton = new QPushButton(QStringLiteral("Zavřít"));
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setAccessibleName(QStringLiteral("Zavřít"));
    m_closeButton->setAutoDefault(false);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setFont(ui::font(kBarButtonSize, QFont::Medium));
    m_closeButton->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; padding: 10px 20px;"
                       " color: rgb(26, 26, 26); }"));
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    m_saveButton = new QPushButton(QStringLiteral("Uložit"));
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setAccessibleName(QStringLiteral("Uložit"));
    m_saveButton->setDefault(true);
    m_saveButton->setCursor(Qt::PointingHandCursor);
    m_saveButton->setFont(ui::font(kBarButtonSize, QFont::DemiBold));
    m_saveButton->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-radius: 12px; padding: 14px 28px; color: white;"
                       " background: rgb(0, 122, 255); }"
                       "QPushButton:disabled { background: rgba(142, 142, 147, 77); }"));
    connect(m_saveButton, &QPushButton::clicked, this, &FirmaEditView::save);

    auto* titleLabel = styledLabel(title, kBarTitleSize, QFont::DemiBold, ui::colors::darkText());
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setAlignment(Qt::AlignCenter);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("navigationBar"));
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, Qt::white);
    bar->setPalette(barPalette);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(kBarInset, kBarInset / 2, kBarInset, kBarInset / 2);
    barLayout->addWidget(m_closeButton);
    barLayout->addWidget(titleLabel, 1);
    barLayout->addWidget(m_saveButton);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildForm());
    scroll->viewport()->setAutoFillBackground(true);
    scroll->viewport()->setPalette(palette);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("QFrame { border: none; background: rgb(222, 222, 224); }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(divider);
    layout->addWidget(scroll, 1);

    if (m_firma)
        fillFrom(*m_firma);
    showSazbaDph();
    connect(m_nazev, &QLineEdit::textChanged, this, &FirmaEditView::updateSaveButton);
    connect(m_sazbaDph, &QLineEdit::textEdited, this, &FirmaEditView::readSazbaDph);
    connect(m_sazbaDph, &QLineEdit::editingFinished, this, &FirmaEditView::showSazbaDph);
    updateSaveButton();
}

QWidget* FirmaEditView::buildForm()
{
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("form"));
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(kFormInset, kFormInset, kFormInset, kFormInset);
    layout->setSpacing(kFormSpacing);
    layout->addWidget(buildBanner());

    m_nazev = addTextField(QStringLiteral("Název firmy *"));
    QLineEdit* ico = addTextField(QStringLiteral("IČO"));
    QLineEdit* dic = addTextField(QStringLiteral("DIČ"));
    layout->addWidget(section(
        QStringLiteral("Základní údaje"),
        {labelledField(QStringLiteral("Název firmy *"), m_nazev),
         pair(labelledField(QStringLiteral("IČO"), ico), labelledField(QStringLiteral("DIČ"), dic))}));

    QLineEdit* adresa = addTextField(QStringLiteral("Adresa"));
    QLineEdit* mesto = addTextField(QStringLiteral("Město"));
    QLineEdit* psc = addTextField(QStringLiteral("PSČ"));
    layout->addWidget(section(QStringLiteral("Adresa"), {labelledField(QStringLiteral("Adresa"), adresa),
                                                         pair(labelledField(QStringLiteral("Město"), mesto),
                                                              labelledField(QStringLiteral("PSČ"), psc))}));

    QLineEdit* email = addTextField(QStringLiteral("Email"));
    QLineEdit* telefon = addTextField(QStringLiteral("Telefon"));
    layout->addWidget(
        section(QStringLiteral("Kontakt"), {pair(labelledField(QStringLiteral("Email"), email),
                                                 labelledField(QStringLiteral("Telefon"), telefon))}));

    QLineEdit* bankaNazev = addTextField(QStringLiteral("Název banky"));
    QLineEdit* bankaUcet = addTextField(QStringLiteral("Číslo účtu"));
    QLineEdit* bankaIban = addTextField(QStringLiteral("IBAN"));
    QLineEdit* bankaSwift = addTextField(QStringLiteral("SWIFT"));
    layout->addWidget(section(QStringLiteral("Bankovní údaje"),
                              {labelledField(QStringLiteral("Název banky"), bankaNazev),
                               pair(labelledField(QStringLiteral("Číslo účtu"), bankaUcet),
                                    labelledField(QStringLiteral("IBAN"), bankaIban)),
                               labelledField(QStringLiteral("SWIFT"), bankaSwift)}));

    m_plavecDph = new SwitchToggle(QStringLiteral("Plátce DPH"));
    m_plavecDph->setObjectName(QStringLiteral("plavecDph"));
    m_plavecDph->setChecked(true);

    m_sazbaDph = new QLineEdit;
    m_sazbaDph->setObjectName(QStringLiteral("sazbaDph"));
    m_sazbaDph->setAccessibleName(QStringLiteral("Sazba DPH"));
    m_sazbaDph->setFont(ui::font(kFieldTextSize));
    m_sazbaDph->setStyleSheet(kFieldStyle);
    m_sazbaDph->setMinimumHeight(kFieldMinimumHeight);
    m_sazbaDph->setFixedWidth(kRateTextWidth + 2 * kFieldInset);
    auto* rateRow = new QWidget;
    auto* rateLayout = new QHBoxLayout(rateRow);
    rateLayout->setContentsMargins(0, 0, 0, 0);
    rateLayout->addWidget(
        styledLabel(QStringLiteral("Sazba DPH"), kRateLabelSize, QFont::Normal, ui::colors::darkText()));
    rateLayout->addStretch();
    rateLayout->addWidget(m_sazbaDph);
    rateLayout->addWidget(
        styledLabel(QStringLiteral("%"), kRateLabelSize, QFont::Normal, ui::colors::darkText()));
    layout->addWidget(section(QStringLiteral("DPH"), {m_plavecDph, rateRow}));
    layout->addStretch();
    return form;
}

QWidget* FirmaEditView::buildBanner()
{
    m_banner = new QFrame;
    m_banner->setObjectName(QStringLiteral("savedBanner"));
    m_banner->setAccessibleName(QStringLiteral("Nastavení úspěšně uloženo!"));
    m_banner->setStyleSheet(
        QStringLiteral("QFrame#savedBanner { background: rgba(51, 199, 89, 26);"
                       " border: 2px solid rgba(51, 199, 89, 77); border-radius: 16px; }"));
    auto* layout = new QVBoxLayout(m_banner);
    layout->setContentsMargins(20, 24, 20, 24);
    layout->setSpacing(kBannerSpacing);
    auto* symbol = new QLabel;
    symbol->setPixmap(platform::Icons::pixmap(QStringLiteral("checkmark.circle.fill"), kBannerSymbolSize,
                                              ui::colors::green(), devicePixelRatioF()));
    symbol->setAccessibleName(QStringLiteral("Uloženo"));
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    layout->addWidget(styledLabel(QStringLiteral("Nastavení úspěšně uloženo!"), kBannerTitleSize,
                                  QFont::DemiBold, ui::colors::green()),
                      0, Qt::AlignHCenter);
    layout->addWidget(styledLabel(QStringLiteral("Všechna data byla uložena do databáze"), kBannerDetailSize,
                                  QFont::Normal, ui::colors::secondaryText()),
                      0, Qt::AlignHCenter);
    // The banner fades and scales in and out together.
    m_bannerTransition = new FadeScaleEffect(m_banner);
    m_bannerTransition->setProgress(0.0);
    m_banner->setGraphicsEffect(m_bannerTransition);
    m_bannerAnimation = new QPropertyAnimation(m_bannerTransition, "progress", this);
    m_bannerAnimation->setDuration(int(kBannerTransitionDuration.count()));
    m_bannerAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_bannerAnimation, &QPropertyAnimation::finished, this, [this] {
        if (!m_showSavedMessage)
            m_banner->hide();
    });
    m_banner->hide();
    return m_banner;
}

QWidget* FirmaEditView::section(const QString& title, const QList<QWidget*>& rows)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSectionSpacing);
    layout->addWidget(styledLabel(title, kSectionTitleSize, QFont::DemiBold, ui::colors::darkText()));
    for (QWidget* row : rows)
        layout->addWidget(row);
    return widget;
}

QWidget* FirmaEditView::labelledField(const QString& label, QLineEdit* field)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kLabelFieldSpacing);
    layout->addWidget(styledLabel(label, kLabelSize, QFont::Medium, ui::colors::secondaryText()));
    layout->addWidget(field);
    return widget;
}

QWidget* FirmaEditView::pair(QWidget* first, QWidget* second)
{
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kPairSpacing);
    layout->addWidget(first, 1);
    layout->addWidget(second, 1);
    return widget;
}

QLineEdit* FirmaEditView::addTextField(const QString& label)
{
    auto* field = new QLineEdit;
    field->setAccessibleName(label);
    field->setFont(ui::font(kFieldTextSize));
    field->setStyleSheet(kFieldStyle);
    field->setMinimumHeight(kFieldMinimumHeight);
    m_fields.append({label, field});
    return field;
}

QLineEdit* FirmaEditView::field(const QString& label) const
{
    for (const auto& [name, field] : m_fields)
        if (name == label)
            return field;
    return nullptr;
}

void FirmaEditView::fillFrom(const Firma& firma)
{
    m_currentFirmaId = firma.id;
    m_nazev->setText(firma.nazev);
    const auto fill = [this](const char* label, const std::optional<QString>& value) {
        field(QString::fromUtf8(label))->setText(value.value_or(QString()));
    };
    fill("IČO", firma.ico);
    fill("DIČ", firma.dic);
    fill("Adresa", firma.adresa);
    fill("Město", firma.mesto);
    fill("PSČ", firma.psc);
    fill("Email", firma.email);
    fill("Telefon", firma.telefon);
    fill("Název banky", firma.bankaNazev);
    fill("Číslo účtu", firma.bankaUcet);
    fill("IBAN", firma.bankaIban);
    fill("SWIFT", firma.bankaSwift);
    m_plavecDph->setChecked(firma.plavecDph);
    m_sazbaDphValue = firma.sazbaDph;
}

bool FirmaEditView::canSave() const
{
    return !m_nazev->text().trimmed().isEmpty();
}

void FirmaEditView::updateSaveButton()
{
    const bool enabled = canSave();
    m_saveButton->setEnabled(enabled);
    if (enabled)
        ui::applyShadow(m_saveButton, ui::rgb(0.0, 0.48, 1.0, 0.25), kSaveShadowRadius, kSaveShadowOffsetY);
    else
        ui::applyShadow(m_saveButton, Qt::transparent, kSaveShadowRadius, kSaveShadowOffsetY);
}

void FirmaEditView::showSazbaDph()
{
    m_sazbaDph->setText(QLocale().toString(m_sazbaDphValue, 'g', QLocale::FloatingPointShortest));
}

void FirmaEditView::readSazbaDph(const QString& text)
{
    bool ok = false;
    double value = QLocale().toDouble(text.trimmed(), &ok);
    // A decimal point is read too where the desktop's language writes a comma.
    if (!ok)
        value = QLocale::c().toDouble(text.trimmed(), &ok);
    // Text that is not a finite number leaves the rate as it was.
    if (ok && std::isfinite(value))
        m_sazbaDphValue = value;
}

void FirmaEditView::save()
{
    if (!canSave())
        return;

    Firma record;
    record.id = m_currentFirmaId;
    record.nazev = m_nazev->text().trimmed();
    record.ico = cleanString(field(QStringLiteral("IČO"))->text());
    record.dic = cleanString(field(QStringLiteral("DIČ"))->text());
    record.adresa = cleanString(field(QStringLiteral("Adresa"))->text());
    record.mesto = cleanString(field(QStringLiteral("Město"))->text());
    record.psc = cleanString(field(QStringLiteral("PSČ"))->text());
    record.email = cleanString(field(QStringLiteral("Email"))->text());
    record.telefon = cleanString(field(QStringLiteral("Telefon"))->text());
    record.bankaNazev = cleanString(field(QStringLiteral("Název banky"))->text());
    record.bankaUcet = cleanString(field(QStringLiteral("Číslo účtu"))->text());
    record.bankaIban = cleanString(field(QStringLiteral("IBAN"))->text());
    record.bankaSwift = cleanString(field(QStringLiteral("SWIFT"))->text());
    record.plavecDph = m_plavecDph->isChecked();
    record.sazbaDph = m_sazbaDphValue;
    record.aktivni = m_firma ? m_firma->aktivni : true;
    record.vytvoreno = std::nullopt;

    const FirmaSaveOutcome outcome = m_onSave ? m_onSave(record) : FirmaSaveOutcome::failed();
    // A refused or failed save leaves the editor as it was: the screen tells the user why, and the
    // editor stays bound to nothing it did not create.
    if (!outcome.isSaved())
        return;
    if (!m_currentFirmaId)
        m_currentFirmaId = outcome.id;

    setSavedMessageShown(true);
    // Each save hides the banner once; a later save does not restart an earlier save's timer.
    QTimer::singleShot(kSavedBannerDuration, this, [this] { setSavedMessageShown(false); });
}

void FirmaEditView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FirmaEditView::setSavedMessageShown(bool shown)
{
    if (m_showSavedMessage == shown)
        return;
    m_showSavedMessage = shown;
    m_bannerAnimation->stop();
    m_bannerAnimation->setStartValue(m_bannerTransition->progress());
    m_bannerAnimation->setEndValue(shown ? 1.0 : 0.0);
    if (shown)
        m_banner->show();
    m_bannerAnimation->start();
}

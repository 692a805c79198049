/*
 * Builds the modal client editor and turns its fields back into a Klient. The constructor puts a
 * white bar with Zrušit, the title and Uložit above a scrolling page of four form sections. It
 * then fills the fields from the given client, if there is one, and keeps Uložit enabled only
 * while the name is non-empty. Uložit runs save, which builds the client through builtKlient and
 * passes it to the callback. Zrušit rejects the dialog. The callback's outcome decides whether the
 * sheet accepts or stays open.
 */
#include "KlientEditView.h"

#include "Accessibility.h"
#include "FormSection.h"
#include "LabelledFormField.h"

#include "Colors.h"
#include "EditorSheet.h"
#include "Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kContentPadding = 32;
constexpr int kSectionSpacing = 24;
constexpr int kNoteTextSize = 18;
constexpr int kNoteMinimumHeight = 120;
constexpr int kBarPadding = 12;
constexpr int kBarTitleSize = 15;

// Only a zero-length text becomes absent; a text of spaces, such as " ", is kept as given.
std::optional<QString> optionalText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// A plain QWidget paints no background of its own, so autoFillBackground is needed for the white
// Window colour to show behind the toolbar.
QWidget* bar(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    return widget;
}
} // namespace

KlientEditView::KlientEditView(const std::optional<Klient>& klient, SaveCallback onSave, QWidget* parent)
    : QDialog(parent), m_klient(klient), m_onSave(std::move(onSave))
{
    // The presence of a client alone picks the mode, so the window title, the accessible name and
    // the centred label all share this one text.
    const QString title = klient ? QStringLiteral("Upravit klienta") : QStringLiteral("Nový klient");
    setWindowTitle(title);
    setAccessibleName(title);
    // Blocks input to the parent window only, not to the whole application.
    setWindowModality(Qt::WindowModal);
    ui::EditorSheet::fixSize(this, QSize(kWidth, kHeight));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The toolbar: the title between the two actions, as a sheet shows it.
    QWidget* top = bar(this);
    auto* topRow = new QHBoxLayout(top);
    // Gives 24 pixels at the sides and 12 at the top and bottom.
    topRow->setContentsMargins(kBarPadding * 2, kBarPadding, kBarPadding * 2, kBarPadding);
    m_cancel = new QPushButton(QStringLiteral("Zrušit"), top);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setAccessibleName(QStringLiteral("Zrušit"));
    // Without this, Zrušit would become the default button while it has focus, and Enter would
    // cancel. Uložit stays the only default button, so Enter saves.
    m_cancel->setAutoDefault(false);
    auto* titleLabel = new QLabel(title, top);
    titleLabel->setObjectName(QStringLiteral("editorTitle"));
    titleLabel->setFont(ui::font(kBarTitleSize, QFont::DemiBold));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setAccessibleName(title);
    m_save = new QPushButton(QStringLiteral("Uložit"), top);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setAccessibleName(QStringLiteral("Uložit"));
    m_save->setDefault(true);
    topRow->addWidget(m_cancel);
    // The label takes the leftover width with stretch 1, which keeps the buttons pinned to the two
    // ends of the bar.
    topRow->addWidget(titleLabel, 1);
    topRow->addWidget(m_save);
    column->addWidget(top);

    auto* scroll = new QScrollArea(this);
    ui::nameScrollStop(scroll, title);
    scroll->setFrameShape(QFrame::NoFrame);
    // Resizing the page to the viewport, with the horizontal bar off, makes the sections follow
    // the sheet's width and scroll only vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("editorPage"));
    // The id selector limits the background to the page itself, so child widgets keep their own
    // backgrounds.
    page->setStyleSheet(
        QStringLiteral("QWidget#editorPage { background: %1; }").arg(ui::colors::windowBackground().name()));
    auto* sections = new QVBoxLayout(page);
    sections->setContentsMargins(kContentPadding, kContentPadding, kContentPadding, kContentPadding);
    sections->setSpacing(kSectionSpacing);

    m_nazev = new LabelledFormField(QStringLiteral("Název *"), QStringLiteral("nazevField"));
    m_ico = new LabelledFormField(QStringLiteral("IČO"), QStringLiteral("icoField"));
    m_dic = new LabelledFormField(QStringLiteral("DIČ"), QStringLiteral("dicField"));
    m_adresa = new LabelledFormField(QStringLiteral("Adresa"), QStringLiteral("adresaField"));
    m_mesto = new LabelledFormField(QStringLiteral("Město"), QStringLiteral("mestoField"));
    m_psc = new LabelledFormField(QStringLiteral("PSČ"), QStringLiteral("pscField"));
    m_email = new LabelledFormField(QStringLiteral("Email"), QStringLiteral("emailField"));
    m_telefon = new LabelledFormField(QStringLiteral("Telefon"), QStringLiteral("telefonField"));

    auto* zakladni = new FormSection(QStringLiteral("Základní údaje"), page);
    // A row with one field gives it the full width; two fields in a row sit side by side.
    zakladni->addRow({m_nazev});
    zakladni->addRow({m_ico, m_dic});
    auto* adresa = new FormSection(QStringLiteral("Adresa"), page);
    adresa->addRow({m_adresa});
    adresa->addRow({m_mesto, m_psc});
    auto* kontakt = new FormSection(QStringLiteral("Kontakt"), page);
    kontakt->addRow({m_email, m_telefon});
    auto* poznamka = new FormSection(QStringLiteral("Poznámka"), page);
    // The note is a multi-line QPlainTextEdit, unlike the single-line fields, so it is read with
    // toPlainText and filled with setPlainText.
    m_poznamka = LabelledFormField::noteInput(kNoteTextSize, kNoteMinimumHeight);
    poznamka->addRow({m_poznamka});

    for (FormSection* section : {zakladni, adresa, kontakt, poznamka})
        sections->addWidget(section);
    // When the sections are shorter than the viewport, the stretch keeps them at the top.
    sections->addStretch(1);
    scroll->setWidget(page);
    column->addWidget(scroll, 1);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &KlientEditView::save);
    // Only the name gates saving, so only its edits re-check the button.
    connect(m_nazev->input(), &QLineEdit::textChanged, this, &KlientEditView::updateSaveButton);

    // The fields are filled before the button check, so editing a client that has a name opens
    // with Uložit already enabled.
    fillForm();
    updateSaveButton();
    m_nazev->input()->setFocus();
}

void KlientEditView::fillForm()
{
    // A new client leaves every field blank.
    if (!m_klient)
        return;
    const Klient& k = *m_klient;
    m_nazev->setText(k.nazev);
    // Absent optional values show as empty fields; builtKlient turns those back into absent
    // values.
    m_ico->setText(k.ico.value_or(QString()));
    m_dic->setText(k.dic.value_or(QString()));
    m_adresa->setText(k.adresa.value_or(QString()));
    m_mesto->setText(k.mesto.value_or(QString()));
    m_psc->setText(k.psc.value_or(QString()));
    m_email->setText(k.email.value_or(QString()));
    m_telefon->setText(k.telefon.value_or(QString()));
    m_poznamka->setPlainText(k.poznamka.value_or(QString()));
}

Klient KlientEditView::builtKlient() const
{
    // The creation time is not carried over: the database keeps its own.
    return Klient{
        .id = m_klient ? m_klient->id : std::nullopt,
        .firmaId = m_klient ? m_klient->firmaId : 1,
        .nazev = m_nazev->text(),
        .ico = optionalText(m_ico->text()),
        .dic = optionalText(m_dic->text()),
        .adresa = optionalText(m_adresa->text()),
        .mesto = optionalText(m_mesto->text()),
        .psc = optionalText(m_psc->text()),
        .email = Klient::emailFromText(m_email->text()),
        .telefon = optionalText(m_telefon->text()),
        .poznamka = optionalText(m_poznamka->toPlainText()),
        .vytvoreno = std::nullopt,
    };
}

void KlientEditView::save()
{
    // Repeats the button's rule, so save never passes on a client without a name.
    if (m_nazev->text().isEmpty())
        return;
    // Without a callback the sheet accepts at once. With one, a failed save returns here and keeps
    // everything the user typed.
    if (m_onSave && !m_onSave(builtKlient()).isSaved())
        return;
    accept();
}

void KlientEditView::updateSaveButton()
{
    // The text is not trimmed, so a name made only of spaces enables Uložit.
    m_save->setEnabled(!m_nazev->text().isEmpty());
}

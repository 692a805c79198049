#include "DphOdpocetEditView.h"

#include "VatAmountsEditor.h"

#include "Colors.h"
#include "DateField.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "LabelledFormField.h"
#include "NumberField.h"
#include "SheetToolbar.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kFormInset = 32;
constexpr double kScreenShare = 0.9;
constexpr int kBlockSpacing = 24;
constexpr int kNoteTextSize = 16;

} // namespace

DphOdpocetEditView::DphOdpocetEditView(const std::optional<DphOdpocetPolozka>& polozka, SaveCallback onSave,
                                       QWidget* parent, const QDate& today)
    : QDialog(parent), m_form(polozka, today), m_onSave(std::move(onSave))
{
    const QString title =
        m_form.isNew() ? QStringLiteral("Položka odpočtu DPH") : QStringLiteral("Upravit položku odpočtu");
    setWindowTitle(title);
    setAccessibleName(title);
    setWindowModality(Qt::WindowModal);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ui::colors::windowBackground());
    setPalette(palette);

    m_toolbar = new ui::SheetToolbar(title);
    connect(m_toolbar->closeButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(m_toolbar->saveButton(), &QPushButton::clicked, this, &DphOdpocetEditView::save);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* form = buildForm();
    scroll->setWidget(form);
    scroll->viewport()->setAutoFillBackground(true);
    scroll->viewport()->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(scroll, 1);
    // The whole form at once where the screen has the room; a smaller screen scrolls it.
    const int wanted = m_toolbar->sizeHint().height() + form->sizeHint().height();
    const int room = screen() ? int(screen()->availableGeometry().height() * kScreenShare) : wanted;
    m_sizeHint = QSize(kMinimumWidth, std::max(kMinimumHeight, std::min(wanted, room)));
    resize(m_sizeHint);

    updateSaveButton();
    m_castky->baseField()->setFocus();
}

DphOdpocetEditView::~DphOdpocetEditView() = default;

QPushButton* DphOdpocetEditView::saveButton() const
{
    return m_toolbar->saveButton();
}

QPushButton* DphOdpocetEditView::closeButton() const
{
    return m_toolbar->closeButton();
}

QWidget* DphOdpocetEditView::buildForm()
{
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("form"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(kFormInset, kFormInset, kFormInset, kFormInset);
    column->setSpacing(kBlockSpacing);

    m_datum = new ui::DateField(m_form.datumPlneni, QStringLiteral("Datum zdanitelného plnění"));
    m_datum->setObjectName(QStringLiteral("datumPlneniField"));
    m_castky = new received::VatAmountsEditor(&m_form.castky, QStringLiteral("Základ DPH 21 % *"), this);

    m_poznamka = LabelledFormField::noteInput(kNoteTextSize, kNoteMinimumHeight);
    m_poznamka->setPlainText(m_form.poznamka);

    column->addWidget(LabelledFormField::captioned(QStringLiteral("Datum zdanitelného plnění *"), m_datum));
    column->addWidget(m_castky->baseBlock());
    column->addWidget(m_castky->vatBlock());
    column->addWidget(LabelledFormField::captioned(
        QStringLiteral("Poznámka (např. „drobný nákup kancelářských potřeb“)"), m_poznamka));
    column->addStretch(1);

    connect(m_datum, &QDateEdit::dateChanged, this, [this](const QDate& date) { m_form.datumPlneni = date; });
    connect(m_castky, &received::VatAmountsEditor::edited, this, &DphOdpocetEditView::updateSaveButton);
    connect(m_poznamka, &QPlainTextEdit::textChanged, this,
            [this] { m_form.poznamka = m_poznamka->toPlainText(); });
    return form;
}

void DphOdpocetEditView::updateSaveButton()
{
    m_toolbar->setSaveEnabled(m_form.canSave());
}

void DphOdpocetEditView::save()
{
    if (!m_form.canSave())
        return;
    const SaveOutcome outcome = m_onSave ? m_onSave(m_form.record()) : SaveOutcome::failed();
    if (outcome.isSaved()) {
        accept();
        return;
    }
    // The database did not take the item: nothing typed is lost, and the user can try again.
    platform::dialogs().showWarning(
        this, QStringLiteral("Položka nebyla uložena"),
        QStringLiteral("Položku odpočtu DPH se nepodařilo uložit do databáze. Údaje "
                       "zůstávají ve formuláři, můžete to zkusit znovu."));
}

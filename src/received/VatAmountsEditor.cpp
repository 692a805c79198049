#include "VatAmountsEditor.h"

#include "VatRecalculation.h"

#include "LabelledFormField.h"
#include "NumberField.h"
#include "SwitchToggle.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace received {
namespace {
const QString kZeroPlaceholder = QStringLiteral("0,00");

ui::NumberField* amountField(const QString& objectName)
{
    auto* field = new ui::NumberField(ui::NumberField::Kind::amount);
    field->setObjectName(objectName);
    // The form reads the text at each keystroke and shows it as typed; the field must not rewrite it.
    field->setKeepsTypedText(true);
    field->clear();
    field->setPlaceholderText(kZeroPlaceholder);
    return field;
}

// The text is replaced only when it differs, so the cursor of the field being typed in stays put.
void showText(ui::NumberField* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}
} // namespace

VatAmountsEditor::VatAmountsEditor(VatRecalculation* state, const QString& baseCaption, QObject* parent)
    : QObject(parent), m_state(state)
{
    m_base = amountField(QStringLiteral("bezDphField"));
    m_baseBlock = new LabelledFormField(baseCaption, m_base);

    m_switch = new SwitchToggle(QStringLiteral("Zadat DPH ručně"));
    m_switch->setObjectName(QStringLiteral("customDphSwitch"));
    m_switch->setAccessibleName(QStringLiteral("Zadat DPH ručně"));

    m_dph = amountField(QStringLiteral("dphField"));
    auto* dphBlock = new LabelledFormField(QStringLiteral("DPH 21 %"), m_dph);
    m_dphOpacity = new QGraphicsOpacityEffect(dphBlock);
    dphBlock->setGraphicsEffect(m_dphOpacity);
    m_celkem = amountField(QStringLiteral("celkemField"));
    m_celkem->setReadOnly(true);
    auto* celkemBlock = new LabelledFormField(QStringLiteral("Celkem vč. DPH"), m_celkem);
    auto* celkemOpacity = new QGraphicsOpacityEffect(celkemBlock);
    celkemOpacity->setOpacity(kTotalOpacity);
    celkemBlock->setGraphicsEffect(celkemOpacity);

    m_vatBlock = new QWidget;
    auto* column = new QVBoxLayout(m_vatBlock);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSwitchSpacing);
    column->addWidget(m_switch);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(kPairSpacing);
    pair->addWidget(dphBlock, 1);
    pair->addWidget(celkemBlock, 1);
    column->addLayout(pair);

    // Edits by the user only (typed, pasted, or set through the accessibility bus): the texts this
    // editor writes itself recompute nothing.
    connect(m_base, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_showing)
            return;
        m_state->editBezDph(text);
        showState();
        emit edited();
    });
    connect(m_dph, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_showing)
            return;
        m_state->editDph(text);
        showState();
        emit edited();
    });
    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) {
        m_state->setUseCustomDph(on);
        showSwitch();
        emit edited();
    });
    showState();
    showSwitch();
}

void VatAmountsEditor::showState()
{
    const QScopedValueRollback showing(m_showing, true);
    showText(m_base, m_state->bezDph());
    showText(m_dph, m_state->dph());
    showText(m_celkem, m_state->celkem());
}

void VatAmountsEditor::showUnreadable()
{
    ui::NumberField* field = nullptr;
    switch (m_state->unreadable()) {
    case VatRecalculation::Unreadable::none: return;
    case VatRecalculation::Unreadable::base: field = m_base; break;
    case VatRecalculation::Unreadable::dph: field = m_dph; break;
    }
    field->checkTypedText();
    field->setFocus();
}

void VatAmountsEditor::showSwitch()
{
    const bool on = m_state->useCustomDph();
    if (m_switch->isChecked() != on)
        m_switch->setChecked(on);
    m_dph->setReadOnly(!on);
    // A locked VAT is not the user's to mend: a save falls back to 21 % for it.
    if (!on)
        m_dph->clearMessage();
    m_dphOpacity->setOpacity(on ? 1.0 : kLockedOpacity);
}
} // namespace received

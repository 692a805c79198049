#pragma once
// The amount blocks shared by the received-invoice and deduction editors: the base field, and under
// the "Zadat DPH ručně" switch the VAT and total fields side by side. It shows a VatRecalculation and
// passes the user's edits to it: each base edit recomputes VAT and total; each VAT edit recomputes
// the total while the switch is on. The VAT field is editable only while the switch is on (drawn at
// 0.6 opacity otherwise); the total never is (0.8).

#include <QObject>

class LabelledFormField;
class QGraphicsOpacityEffect;
class QWidget;
class SwitchToggle;

namespace ui {
class NumberField;
}

namespace received {
class VatRecalculation;

class VatAmountsEditor : public QObject
{
    Q_OBJECT

public:
    static constexpr double kLockedOpacity = 0.6;
    static constexpr double kTotalOpacity = 0.8;
    static constexpr int kSwitchSpacing = 8;
    static constexpr int kPairSpacing = 16;

    // Shows state, which must outlive the editor. The two blocks have no parent until laid out.
    VatAmountsEditor(VatRecalculation* state, const QString& baseCaption, QObject* parent = nullptr);

    // "Základ DPH 21 % *" with its field.
    QWidget* baseBlock() const { return m_baseBlock; }
    // The switch with the VAT and total fields under it.
    QWidget* vatBlock() const { return m_vatBlock; }

    ui::NumberField* baseField() const { return m_base; }
    ui::NumberField* dphField() const { return m_dph; }
    ui::NumberField* celkemField() const { return m_celkem; }
    SwitchToggle* customDphSwitch() const { return m_switch; }

    // After a refused save: the line under the first amount that does not read says why ("Neplatná
    // částka") and the focus goes to that field. Nothing happens when every amount reads.
    void showUnreadable();

signals:
    // A user edit changed the amounts.
    void edited();

private:
    void showState();
    void showSwitch();

    VatRecalculation* m_state;
    QWidget* m_baseBlock = nullptr;
    QWidget* m_vatBlock = nullptr;
    ui::NumberField* m_base = nullptr;
    ui::NumberField* m_dph = nullptr;
    ui::NumberField* m_celkem = nullptr;
    SwitchToggle* m_switch = nullptr;
    QGraphicsOpacityEffect* m_dphOpacity = nullptr;
    // True while the editor writes the texts itself.
    bool m_showing = false;
};
} // namespace received

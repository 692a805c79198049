#pragma once
// The base, VAT and total texts of the received-invoice and deduction forms with the manual-VAT
// switch. The VAT and the total follow each edit of the base at 21 %; with the switch on the user
// types the VAT and the total follows base plus VAT. Turning the switch on or off recomputes nothing.
// Unreadable texts count as 0 while recomputing; saving falls back to 21 % of the base for the VAT.

#include <QString>

namespace received {
class VatRecalculation
{
public:
    // The amounts a save stores: the base (0 when unreadable), the VAT read from its text (21 % of the
    // base when unreadable) and their sum.
    struct Amounts
    {
        double base = 0.0;
        double dph = 0.0;
        double total = 0.0;
    };

    const QString& bezDph() const { return m_bezDph; }
    const QString& dph() const { return m_dph; }
    const QString& celkem() const { return m_celkem; }
    bool useCustomDph() const { return m_useCustomDph; }

    // A user edit of the base: VAT and total follow (only the total while the switch is on).
    void editBezDph(const QString& text);
    // A user edit of the VAT: the total follows while the switch is on; otherwise the text only.
    void editDph(const QString& text);
    void setUseCustomDph(bool on) { m_useCustomDph = on; }

    // Fills the three texts from stored amounts, with no recalculation.
    void load(double base, double dph, double total);

    void recalcFromBase();
    void recalcFromBaseAndDph();

    // Saving needs a readable base.
    bool baseIsReadable() const;
    Amounts amountsToSave() const;

private:
    QString m_bezDph;
    QString m_dph;
    QString m_celkem;
    bool m_useCustomDph = false;
};
} // namespace received

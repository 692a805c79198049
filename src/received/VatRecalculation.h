#pragma once
// The base, VAT and total texts of the received-invoice and deduction forms with the manual-VAT
// switch. The VAT and the total follow each edit of the base at 21 %; with the switch on the user
// types the VAT and the total follows base plus VAT. Turning the switch on or off recomputes nothing,
// and while it is off the VAT text takes no edit from anyone. The arithmetic is in whole haléře from
// the typed decimals, so the texts show exactly what a save stores and base + VAT is the total.
// Unreadable texts count as 0 while recomputing; saving falls back to 21 % of the base for an empty VAT.

#include <QString>

namespace received {
class VatRecalculation
{
public:
    // The amounts a save stores: the base (0 when unreadable) and the VAT read from its text (21 % of
    // the base when unreadable), each in whole haléře, and their sum.
    struct Amounts
    {
        double base = 0.0;
        double dph = 0.0;
        double total = 0.0;
    };

    // The amount text that keeps a save from happening.
    enum class Unreadable
    {
        none,
        base,
        dph,
    };

    const QString& bezDph() const { return m_bezDph; }
    const QString& dph() const { return m_dph; }
    const QString& celkem() const { return m_celkem; }
    bool useCustomDph() const { return m_useCustomDph; }

    // A user edit of the base: VAT and total follow (only the total while the switch is on).
    void editBezDph(const QString& text);
    // A user edit of the VAT: taken only while the switch is on, and then the total follows.
    void editDph(const QString& text);
    void setUseCustomDph(bool on) { m_useCustomDph = on; }

    // Fills the three texts from stored amounts, with no recalculation.
    void load(double base, double dph, double total);

    void recalcFromBase();
    void recalcFromBaseAndDph();

    // A base has been typed (it may still not read).
    bool hasBase() const;
    // Saving needs a readable base.
    bool baseIsReadable() const;
    // The first amount text that was typed and does not read: the base, or the VAT while the switch
    // is on (an empty VAT is no error, it falls back to 21 %).
    Unreadable unreadable() const;
    Amounts amountsToSave() const;

private:
    QString m_bezDph;
    QString m_dph;
    QString m_celkem;
    bool m_useCustomDph = false;
};
} // namespace received

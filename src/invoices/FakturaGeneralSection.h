#pragma once
// The first block of the invoice editor, "Základní údaje": the number, type, client, the issue,
// taxable-supply and due dates, the two symbols and the payment method, each bound to the editor's
// state. It checks nothing: the save decides what it refuses.

#include <QWidget>

class FakturaEditViewModel;
class LabelledFormField;
class QComboBox;
class QDateEdit;

class FakturaGeneralSection : public QWidget
{
    Q_OBJECT

public:
    explicit FakturaGeneralSection(FakturaEditViewModel* viewModel, QWidget* parent = nullptr);

    // Shows the state's values where an input shows something else (a typed text is left alone).
    void refresh();
    // Fills the client picker from the state's clients.
    void refreshKlienti();
    // The inputs in the order Tab visits them.
    QList<QWidget*> focusChain() const;

    LabelledFormField* cisloField() const { return m_cislo; }
    QComboBox* typPicker() const { return m_typ; }
    QComboBox* klientPicker() const { return m_klient; }
    QDateEdit* vystaveniPicker() const { return m_vystaveni; }
    QDateEdit* zdanPlneniPicker() const { return m_zdanPlneni; }
    QDateEdit* splatnostiPicker() const { return m_splatnosti; }
    LabelledFormField* variabilniField() const { return m_variabilni; }
    LabelledFormField* konstantniField() const { return m_konstantni; }
    LabelledFormField* zpusobPlatbyField() const { return m_zpusobPlatby; }

private:
    FakturaEditViewModel* m_viewModel;
    LabelledFormField* m_cislo = nullptr;
    QComboBox* m_typ = nullptr;
    QComboBox* m_klient = nullptr;
    QDateEdit* m_vystaveni = nullptr;
    QDateEdit* m_zdanPlneni = nullptr;
    QDateEdit* m_splatnosti = nullptr;
    LabelledFormField* m_variabilni = nullptr;
    LabelledFormField* m_konstantni = nullptr;
    LabelledFormField* m_zpusobPlatby = nullptr;
};

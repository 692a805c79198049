#pragma once
// The "Nastavení" screen: the default VAT period the reports screen starts with, a backup of the
// database to a file the user chooses, and the product line with the version and two links. It has
// no view model; its state is AppState and the user preferences.

#include "Screen.h"

class QUrl;

namespace ui {
class SegmentedControl;
}

class NastaveniView : public platform::Screen
{
    Q_OBJECT

public:
    static inline const QString kProposedBackupName = QStringLiteral("redadoro_zaloha.db");
    static inline const QString kWebsite = QStringLiteral("https://www.redadoro.cz");
    static inline const QString kSupportEmail = QStringLiteral("podpora@redadoro.cz");

    explicit NastaveniView(QWidget* parent = nullptr);

    ui::SegmentedControl* periodControl() const { return m_periodControl; }

protected:
    void cameOnScreen() override;

private:
    void showPeriod(bool quarterly);
    void setQuarterly(bool quarterly);
    void exportBackup();
    void openWebsite();
    void sendEmail();
    // Hands the link to the desktop; when no program takes it, tells so with the title and the text
    // before the reason, and the text after it that says where to go by hand.
    void openLink(const QUrl& link, const QString& failureTitle, const QString& failureText,
                  const QString& byHand);

    ui::SegmentedControl* m_periodControl = nullptr;
};

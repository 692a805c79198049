#pragma once
// The screen of the "Firmy" section: every company with the active one marked and named in a banner,
// adding and editing through the company editor, single and bulk deletion, and the choice of the
// active company. It is the one screen that writes AppState's current company.

#include "Firma.h"
#include "FirmaEditView.h"
#include "SaveOutcome.h"
#include "Screen.h"

#include <QJsonArray>
#include <QList>
#include <QMenu>
#include <QPointer>

#include <chrono>

class AppState;
class FirmaRow;
class HeaderButton;
class ListScreenFrame;
class FirmyViewModel;
class QLabel;
class QToolButton;
class QVBoxLayout;

class FirmyView : public platform::Screen
{
    Q_OBJECT

public:
    // The list is read once more a little after an add, when the new company is surely in it.
    static constexpr std::chrono::milliseconds kAddReloadDelay{500};

    explicit FirmyView(QWidget* parent = nullptr);

    FirmyViewModel* viewModel() const { return m_viewModel; }
    QList<FirmaRow*> rows() const { return m_rows; }
    // The open add or edit dialog, if any.
    FirmaEditView* editor() const { return m_editor; }
    QMenu* contextMenu() const { return m_contextMenu; }

protected:
    void cameOnScreen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    QWidget* buildBanner();
    void buildEmptyState();
    QWidget* buildList();

    void refreshHeader();
    void refreshBanner();
    void rebuildList();
    void refreshCheckboxes();

    void rowClicked(const Firma& firma);
    void makeActive(const Firma& firma);
    void openEditorFor(const Firma& firma);
    void showContextMenu(const Firma& firma, const QPoint& globalPos, bool byKeyboard);

    void presentAddDialog(bool shown);
    void presentEditDialog(bool shown);
    void presentEditor(const std::optional<Firma>& firma, bool isAdd);
    void presentDeleteConfirmation(bool shown);
    void presentDuplicateError(bool shown);
    void presentSaveError(bool shown);
    QWidget* alertParent();

    SaveOutcome addCallback(const Firma& firma);
    SaveOutcome editCallback(const Firma& firma);
    void confirmDeletion();

    FirmyViewModel* m_viewModel = nullptr;
    QPointer<AppState> m_appState;
    QPointer<FirmaEditView> m_editor;
    QPointer<QMenu> m_contextMenu;

    QWidget* m_normalButtons = nullptr;
    QWidget* m_selectionButtons = nullptr;
    QLabel* m_countLabel = nullptr;
    HeaderButton* m_deleteButton = nullptr;
    QWidget* m_banner = nullptr;
    QLabel* m_bannerText = nullptr;
    ListScreenFrame* m_frame = nullptr;
    QWidget* m_cardContent = nullptr;
    QVBoxLayout* m_cardLayout = nullptr;
    QList<FirmaRow*> m_rows;
    // What the rows show, so a reload that changes nothing keeps the rows (and a click in progress).
    QJsonArray m_shownFirmy;
    qint64 m_shownActiveId = 0;
    bool m_shownSelecting = false;
    bool m_rowsBuilt = false;
    QList<QToolButton*> m_checkboxes;
};

#pragma once
// The "Připomínky" screen: the active company's invoices past their due date and still owed, the most
// overdue first, with the button that checks again. It loads each time it comes on screen.

#include "Screen.h"

class ListScreenFrame;
class PripominkyListModel;
class PripominkyViewModel;

namespace ui {
class RowListView;
}

class PripominkyView : public platform::Screen
{
    Q_OBJECT

public:
    explicit PripominkyView(QWidget* parent = nullptr);

    PripominkyViewModel* viewModel() const { return m_viewModel; }
    ListScreenFrame* frame() const { return m_frame; }

protected:
    void cameOnScreen() override;

private:
    qint64 currentFirmaId() const;
    void refreshRows();

    PripominkyViewModel* m_viewModel = nullptr;
    PripominkyListModel* m_listModel = nullptr;
    ListScreenFrame* m_frame = nullptr;
    ui::RowListView* m_list = nullptr;
};

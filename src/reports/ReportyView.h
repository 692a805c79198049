#pragma once
// The "Reporty" screen: the period pickers and "Načíst", the two filing exports, the monthly chart and
// the statistics grid of the loaded period. The pickers write the view model's period; only showing
// the screen and "Načíst" load the report. Every control is reachable by keyboard and named.

#include "Screen.h"

class MonthlyChartView;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class ReportyViewModel;
class StatsGridView;
class ZevoraButton;

namespace ui {
class SegmentedControl;
}

class ReportyView : public platform::Screen
{
    Q_OBJECT

public:
    static constexpr int kModePickerWidth = 260;
    static constexpr int kYearPickerWidth = 140;
    static constexpr int kMonthPickerWidth = 160;
    static constexpr int kQuarterPickerWidth = 220;

    explicit ReportyView(QWidget* parent = nullptr);

    ReportyViewModel* viewModel() const { return m_viewModel; }
    ui::SegmentedControl* modePicker() const { return m_modePicker; }
    QComboBox* yearPicker() const { return m_yearPicker; }
    QComboBox* monthPicker() const { return m_monthPicker; }
    QComboBox* quarterPicker() const { return m_quarterPicker; }
    ZevoraButton* loadButton() const { return m_loadButton; }
    ZevoraButton* kontrolniHlaseniButton() const { return m_kontrolniHlaseniButton; }
    ZevoraButton* priznaniButton() const { return m_priznaniButton; }
    MonthlyChartView* chart() const { return m_chart; }
    StatsGridView* statsGrid() const { return m_statsGrid; }
    QWidget* exportSection() const { return m_exportSection; }
    QWidget* overviewSection() const { return m_overviewSection; }

protected:
    void cameOnScreen() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildControls(QWidget* parent);
    QWidget* pickerCard(const QString& label, QWidget* picker, int width, QWidget* parent);
    void fillYears();
    // The pickers show the view model's period.
    void showPeriod();
    void showReport();
    // The pickers and "Načíst" on one row where the screen is wide enough; a narrower one takes the
    // period's picker and "Načíst" to a second row rather than cutting them off.
    void fitControls();
    qint64 firmaId() const;

    ReportyViewModel* m_viewModel = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    ui::SegmentedControl* m_modePicker = nullptr;
    QComboBox* m_yearPicker = nullptr;
    QComboBox* m_monthPicker = nullptr;
    QComboBox* m_quarterPicker = nullptr;
    QWidget* m_monthCard = nullptr;
    QWidget* m_quarterCard = nullptr;
    ZevoraButton* m_loadButton = nullptr;
    QHBoxLayout* m_firstRow = nullptr;
    QHBoxLayout* m_secondRow = nullptr;
    QWidget* m_exportSection = nullptr;
    ZevoraButton* m_kontrolniHlaseniButton = nullptr;
    ZevoraButton* m_priznaniButton = nullptr;
    QWidget* m_overviewSection = nullptr;
    MonthlyChartView* m_chart = nullptr;
    QWidget* m_gridSection = nullptr;
    StatsGridView* m_statsGrid = nullptr;
};

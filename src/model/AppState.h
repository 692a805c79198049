#pragma once
// The one application-wide state of the process: the active company, the section shown in the
// window, whether this run is the first launch, and the default VAT period.

#include <QObject>

class AppState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 currentFirmaId READ currentFirmaId WRITE setCurrentFirmaId NOTIFY currentFirmaIdChanged)
    Q_PROPERTY(AppView selectedView READ selectedView WRITE setSelectedView NOTIFY selectedViewChanged)
    Q_PROPERTY(bool isFirstLaunch READ isFirstLaunch WRITE setIsFirstLaunch NOTIFY isFirstLaunchChanged)
    Q_PROPERTY(bool preferredTaxFrequencyIsQuarterly READ preferredTaxFrequencyIsQuarterly WRITE
                   setPreferredTaxFrequencyIsQuarterly NOTIFY preferredTaxFrequencyIsQuarterlyChanged)

public:
    enum class AppView
    {
        dashboard,
        klienti,
        faktury,
        prijateFaktury,
        reporty,
        pripominky,
        firmy,
        sync,
        nastaveni,
    };
    Q_ENUM(AppView)

    static constexpr const char* kHasLaunchedKey = "hasLaunchedRedadoro";
    static constexpr const char* kPreferredTaxFrequencyKey = "preferredTaxFrequencyIsQuarterly";

    explicit AppState(QObject* parent = nullptr);

    qint64 currentFirmaId() const { return m_currentFirmaId; }
    void setCurrentFirmaId(qint64 id);
    AppView selectedView() const { return m_selectedView; }
    void setSelectedView(AppView view);
    bool isFirstLaunch() const { return m_isFirstLaunch; }
    void setIsFirstLaunch(bool value);
    bool preferredTaxFrequencyIsQuarterly() const { return m_preferredTaxFrequencyIsQuarterly; }
    // Only changes the in-memory value; the settings screen writes the preference itself.
    void setPreferredTaxFrequencyIsQuarterly(bool value);

signals:
    void currentFirmaIdChanged(qint64 id);
    void selectedViewChanged(AppState::AppView view);
    void isFirstLaunchChanged(bool value);
    void preferredTaxFrequencyIsQuarterlyChanged(bool value);

private:
    qint64 m_currentFirmaId = 1;
    AppView m_selectedView = AppView::dashboard;
    bool m_isFirstLaunch = true;
    bool m_preferredTaxFrequencyIsQuarterly = false;
};

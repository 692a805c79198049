/*
 * Builds the application state from the stored settings, and gives each property a setter that
 * stores the value and emits its change signal. The constructor records the launch in the settings
 * at once, so a later construction that reads the same settings finds the key and reports no first
 * launch.
 */
#include "AppState.h"

#include <QSettings>

AppState::AppState(QObject* parent)
    : QObject(parent)
{
    QSettings settings;
    // Any stored value counts as an earlier launch, also false.
    if (settings.contains(kHasLaunchedKey)) {
        m_isFirstLaunch = false;
    } else {
        m_isFirstLaunch = true;
        settings.setValue(kHasLaunchedKey, true);
    }
    // No stored preference reads as false.
    m_preferredTaxFrequencyIsQuarterly = settings.value(kPreferredTaxFrequencyKey, false).toBool();
}

void AppState::setCurrentFirmaId(qint64 id)
{
    m_currentFirmaId = id;
    // Emits on every call, also when id equals the current value, so listeners must bear repeats;
    // the other setters behave the same.
    emit currentFirmaIdChanged(id);
}

void AppState::setSelectedView(AppView view)
{
    m_selectedView = view;
    emit selectedViewChanged(view);
}

void AppState::setIsFirstLaunch(bool value)
{
    m_isFirstLaunch = value;
    emit isFirstLaunchChanged(value);
}

void AppState::setPreferredTaxFrequencyIsQuarterly(bool value)
{
    m_preferredTaxFrequencyIsQuarterly = value;
    emit preferredTaxFrequencyIsQuarterlyChanged(value);
}

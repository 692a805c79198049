/*
 * Replaces an active company id that matches no stored company with the first listed company's id,
 * printing a warning.
 */
#include "ActiveFirmaCheck.h"

#include "AppState.h"
#include "DatabaseRepository.h"
#include "Log.h"

void ActiveFirmaCheck::selectExistingFirma(AppState& state, DatabaseRepository& repository)
{
    if (repository.getFirma(state.currentFirmaId()))
        return;
    const QList<Firma> firmy = repository.getFirmy();
    // No company, or a first one without an id, leaves the id unchanged.
    if (firmy.isEmpty() || !firmy.constFirst().id)
        return;
    redadoro::printLine(QStringLiteral("⚠️ Firma s ID %1 neexistuje, aktivní je firma „%2“")
                            .arg(state.currentFirmaId())
                            .arg(firmy.constFirst().nazev));
    state.setCurrentFirmaId(*firmy.constFirst().id);
}

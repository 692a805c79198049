/*
 * Maps each invoice state to a palette colour; a value outside the four listed ones falls through
 * to orange, the colour of vystavena.
 */
#include "StavColor.h"

#include "Colors.h"

QColor stavColor(StavFaktury stav)
{
    switch (stav) {
    case StavFaktury::vystavena: return ui::colors::orange();
    case StavFaktury::odeslana: return ui::colors::blue();
    case StavFaktury::uhrazena: return ui::colors::green();
    case StavFaktury::zrusena: return ui::colors::red();
    }
    return ui::colors::orange();
}

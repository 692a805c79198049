#pragma once
// The colour in which the screens show an invoice state.

#include "StavFaktury.h"

#include <QColor>

QColor stavColor(StavFaktury stav);

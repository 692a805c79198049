#pragma once
// One reminder: an issued invoice that is past its due date and still owed, with the number of whole
// calendar days since it fell due (1 or more). Each reminder gets a new identity when it is built.

#include "Faktura.h"

#include <QUuid>

struct Pripominka
{
    Pripominka(const Faktura& faktura, qint64 daysOverdue);

    QUuid id;
    Faktura faktura;
    qint64 daysOverdue = 0;
};

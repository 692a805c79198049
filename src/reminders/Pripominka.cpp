/*
 * Copies the invoice into the reminder and draws a fresh random identity.
 */
#include "Pripominka.h"

Pripominka::Pripominka(const Faktura& faktura, qint64 daysOverdue)
    : id(QUuid::createUuid()), faktura(faktura), daysOverdue(daysOverdue)
{}

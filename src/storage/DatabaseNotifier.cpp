/*
 * Gives every caller the same single DatabaseNotifier, built on first use.
 */
#include "DatabaseNotifier.h"

DatabaseNotifier& DatabaseNotifier::instance()
{
    static DatabaseNotifier notifier;
    return notifier;
}

/*
 * Keeps the state as a dynamic property on the provider widget and finds it again by walking up
 * the parent chain.
 */
#include "AppStateLookup.h"

#include "AppState.h"

#include <QPointer>
#include <QWidget>

namespace {
constexpr const char* kProvidedStateProperty = "redadoroAppState";
}

namespace platform {
void provideAppState(QWidget* host, AppState* state)
{
    // Held as a plain QObject pointer, which QVariant can carry; findAppState casts it back.
    host->setProperty(kProvidedStateProperty, QVariant::fromValue(static_cast<QObject*>(state)));
}

AppState* findAppState(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kProvidedStateProperty);
        // The first widget that carries the property ends the walk, even when its value is not an
        // AppState. An inner provider thus hides the outer ones.
        if (value.isValid())
            return qobject_cast<AppState*>(value.value<QObject*>());
    }
    return nullptr;
}
} // namespace platform

#pragma once
// The application's light look: the Fusion style with a light palette, whatever the desktop's theme
// (a dark desktop theme would otherwise give dark fields on the light screens), and the screens' font.

namespace platform {
// Call once after the QApplication exists, before the first window is shown.
void applyLightLook();
} // namespace platform

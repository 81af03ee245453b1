#pragma once

class QQuickWindow;

// The development aids (--route, --screenshot, --signed-in-as, ...) are a
// library of their own, built when QOR_DEV_AIDS is on. The program loads it when
// it lies next to the module, and it installs itself here; without it their
// options are refused.
namespace devhooks {

// Runs once the main window exists. False when an option's value cannot be
// used; the reason is on stderr.
using Apply = bool (*)(QQuickWindow* window);

void install(Apply apply);
Apply installed(); // null without the aids

} // namespace devhooks

#pragma once

#include <QtGlobal>

class QQuickWindow;

// Aids for developers and scripts (screenshots, benchmarks), driven by the
// options --route, --route-arg, --window-size and --screenshot. They change
// nothing when those options are not given. They build as a library of their
// own, which the program loads when it finds it next to the module; its
// devAidsInstall() hands `apply` to the module (core/devhooks.h).
namespace devaids {

// Returns false when an option's value cannot be used; the reason is on stderr.
bool apply(QQuickWindow* window);

} // namespace devaids

extern "C" Q_DECL_EXPORT void devAidsInstall();

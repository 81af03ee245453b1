#pragma once

class QQuickWindow;

// Aids for developers and scripts (screenshots, benchmarks), driven by the
// options --route, --route-arg, --window-size and --screenshot. They change
// nothing when those options are not given.
namespace devaids {

// Returns false when an option's value cannot be used; the reason is on stderr.
bool apply(QQuickWindow* window);

} // namespace devaids

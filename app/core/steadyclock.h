#pragma once

#include <QtGlobal>

// A clock that only moves forward and keeps counting while the machine sleeps,
// so that time measured across a suspended laptop is the time that passed.
// Its zero is arbitrary: only differences of its readings mean anything.
namespace steadyclock {
qint64 nowMs();
}

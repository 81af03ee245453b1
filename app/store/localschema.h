#pragma once

#include "store/sqlworker.h"

// Both local files carry the same four tables; each fills only those of its
// role (videos in one, the running test in the other).
SqlSchema localSchema(int version, const QString& createLogLine = {});

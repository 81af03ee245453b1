#pragma once

// The strict reader lives in core/ since the request layer, the store and the
// platform layers read the service's JSON with it too. Records and holders
// still include it by this name.
#include "core/jsonreader.h"

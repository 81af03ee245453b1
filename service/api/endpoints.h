#pragma once

#include "reply.h"

#include <vector>

class Context;

// One API path below /backend/api/v1. Endpoints that need a signed-in user have the
// session checked before their handler runs.
struct Endpoint
{
    const char* path;
    Reply (*handler)(Context&);
    bool needsSession = true;
    bool createsRecords = false; // a resent copy gets the first reply (see Resends)
};

std::vector<Endpoint> authEndpoints();
std::vector<Endpoint> dashboardEndpoints();
std::vector<Endpoint> courseEndpoints();
std::vector<Endpoint> videoEndpoints();
std::vector<Endpoint> testListEndpoints();
std::vector<Endpoint> testMarksEndpoints();
std::vector<Endpoint> objectiveEndpoints();
std::vector<Endpoint> doubtEndpoints();
std::vector<Endpoint> liveEndpoints();

#pragma once

#include <QString>
#include <functional>
#include <optional>

// The guarded engine set-up of start-up: steps run in order; the first one that
// fails has its text written to the debug log and the remaining steps are
// skipped. Start-up goes on either way.
namespace startupguard {

struct Step
{
    const char* name;
    std::function<std::optional<QString>()> run; // an error text, or none
};

// Returns how many steps succeeded.
int run(const QList<Step>& steps);

// The real steps: the media engine, then the SQL driver proved by opening and
// closing an in-memory database.
QList<Step> engineSteps();

} // namespace startupguard

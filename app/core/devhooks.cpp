/*
 * Keeps one function pointer for the process; each install replaces the last.
 */
#include "core/devhooks.h"

namespace devhooks {
namespace {
Apply g_apply = nullptr;
} // namespace

void install(Apply apply)
{
    g_apply = apply;
}

Apply installed()
{
    return g_apply;
}

} // namespace devhooks

// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/FaultSeam.h"

#include <utility>

namespace sys {
namespace {

// Keeps the one hook shared by the whole process, which seam::run asks before each call; an empty
// hook injects nothing.
FaultHook &hook()
{
    static FaultHook installed;
    return installed;
}

} // namespace

void setFaultHook(FaultHook faultHook)
{
    hook() = std::move(faultHook);
}

int seam::injected(const char *call)
{
    return hook() ? hook()(call) : 0;
}

} // namespace sys

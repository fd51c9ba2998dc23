// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "runtime/SystemCalls.h"

#include <cerrno>

// The fault seam both implementations of the platform layer call through; only they include it.
namespace sys::seam {

// The error the test's hook gives the call, or 0 to let it run.
int injected(const char *call);

// Runs call unless the hook fails it; an interrupted call is made again (the hook is asked
// again too, so an injected EINTR is followed by the real call). A call that answers with a
// negative number has failed, with errno set.
template <class Call> auto run(const char *name, Call call) -> decltype(call())
{
    for (;;) {
        if (const int error = injected(name)) {
            errno = error;
            if (error == EINTR)
                continue;
            return -1;
        }
        const auto result = call();
        if (result < 0 && errno == EINTR)
            continue;
        return result;
    }
}

} // namespace sys::seam

#pragma once

#include <cstdio>
#include <cstdlib>

#include "platform/bytes.h"

namespace keyfold {

/// Defined by each target. A crash, a hang, a leak, an escaping exception or a failed `Check` is a finding.
void Fuzz(ByteView input);

inline void Check(bool holds, const char* promise) {
    if (holds)
        return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

}  // namespace keyfold

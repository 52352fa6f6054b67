#pragma once

#include <exception>

#include "platform/task.h"
#include "vault/vault_status.h"

namespace keyfold {

/// The status of `operation`, or `failure` when it throws.
inline Task<VaultStatus> Guarded(Task<VaultStatus> operation, VaultStatus failure) {
    try {
        co_return co_await operation;
    } catch (const std::exception&) {
        co_return failure;
    }
}

}  // namespace keyfold

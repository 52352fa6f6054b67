#pragma once

#include <exception>
#include <string>

#include "platform/task.h"
#include "vault/file_log.h"
#include "vault/vault_status.h"

namespace keyfold {

/// The status of `operation`, or `failure` when it throws; what the exception said goes to `log`.
inline Task<VaultStatus> Guarded(Task<VaultStatus> operation, VaultStatus failure, FileLog& log) {
    try {
        co_return co_await operation;
    } catch (const std::exception& error) {
        log.Write(std::string(NameOf(failure)).append(" after an exception: ").append(error.what()));
        co_return failure;
    }
}

}  // namespace keyfold

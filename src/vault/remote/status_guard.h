#pragma once

#include <exception>
#include <string>
#include <type_traits>

#include "platform/task.h"
#include "vault/local/file_log.h"
#include "vault/remote/sync_result.h"

namespace keyfold {

/// The result of `operation`, or a failure at `failure` when it throws; what the exception said goes to
/// `log`. `Result` is `VaultStatus` or `SyncResult`.
template <class Result>
Task<Result> Guarded(Task<Result> operation, VaultStatus failure, FileLog& log) {
    try {
        co_return co_await operation;
    } catch (const std::exception& error) {
        log.Write(std::string(NameOf(failure)).append(" after an exception: ").append(error.what()));
        if constexpr (std::is_same_v<Result, SyncResult>)
            co_return SyncResult(failure, {.kind = SyncCause::Kind::Fault});
        else
            co_return failure;
    }
}

}  // namespace keyfold

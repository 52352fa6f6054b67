#pragma once

#include "platform/bytes.h"
#include "platform/task.h"
#include "vault/async_result.h"

namespace keyfold {

/// A place that holds a copy of the vault. Every task ends, and reports a failure through its result.
/// Calls are made on the main thread and may overlap. A name is a plain file name, without a folder.
class SyncProvider {
public:
    using TokenCallback = std::function<void(std::string access, std::string refresh)>;

    virtual ~SyncProvider() = default;

    /// Names the provider in log lines.
    [[nodiscard]] virtual std::string_view Kind() const = 0;

    /// `callback` is called whenever the tokens change, with the form in which they are to be stored.
    virtual void SetTokenCallback(TokenCallback callback) = 0;

    /// Takes back a stored pair, without any request. Empty means none.
    virtual void SetTokens(std::string access, std::string refresh) = 0;

    /// Forgets the tokens.
    virtual void SignOut() = 0;

    /// Gets ready for file calls. Only with `interactive` may it turn to the user.
    virtual Task<AsyncResult<bool>> EnsureSignedInAsync(bool interactive) = 0;

    /// Creates the file or replaces its content.
    virtual Task<AsyncResult<bool>> UploadAsync(Bytes data, std::string name) = 0;

    /// A missing file gives a result for which `IsNotFound` holds.
    virtual Task<AsyncResult<Bytes>> DownloadAsync(std::string name) = 0;

    virtual Task<AsyncResult<bool>> DeleteAsync(std::string name) = 0;
};

}  // namespace keyfold

#pragma once

#include "platform/bytes.h"
#include "platform/task.h"
#include "vault/remote/async_result.h"

namespace keyfold {

/// What a read that may find the file unchanged brought.
struct FileRead {
    /// Empty when `unchanged`.
    Bytes data;
    /// A strong validator of `data`, by which a later read can learn that the file has not changed; or empty.
    std::string etag;
    /// The file is still the one that the validator that was given stands for.
    bool unchanged = false;
};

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

    /// Like `DownloadAsync`. Where `known_etag` still stands for the file, it may say so instead of sending
    /// it; by default it sends it always, and learns no validator.
    virtual Task<AsyncResult<FileRead>> ReadIfChangedAsync(std::string name, std::string /*known_etag*/) {
        AsyncResult<Bytes> bytes = co_await DownloadAsync(std::move(name));
        if (!bytes.Succeeded())
            co_return bytes.Error();
        co_return FileRead{.data = std::move(bytes).Value()};
    }
};

}  // namespace keyfold

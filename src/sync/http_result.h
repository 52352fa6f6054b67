#pragma once

#include "platform/http_client.h"
#include "vault/remote/async_result.h"

namespace keyfold {

/// The body of a request that succeeded; otherwise a `WebRequestException`. Its response code is 0 unless the
/// very address that was asked for gave it: a 404 from where a redirect led says nothing about the file.
[[nodiscard]] AsyncResult<Bytes> ToResult(HttpResponse response);

/// Like `ToResult`, for servers whose 404 means that the item does not exist: that gives `NotFoundError`.
[[nodiscard]] AsyncResult<Bytes> ToFileResult(HttpResponse response);

/// The error for which `IsNotFound` holds. `item` is a name or a redacted address.
[[nodiscard]] ApiException NotFoundError(const std::string& item);

}  // namespace keyfold

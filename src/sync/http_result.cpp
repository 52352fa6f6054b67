#include "sync/http_result.h"

namespace keyfold {

AsyncResult<Bytes> ToResult(HttpResponse response) {
    if (IsRequestOk(response))
        return std::move(response.body);
    return WebRequestException{std::move(response.error), response.redirected ? 0 : response.status};
}

AsyncResult<Bytes> ToFileResult(HttpResponse response) {
    const std::string item = response.redacted_url;
    AsyncResult<Bytes> result = ToResult(std::move(response));
    if (result.ResponseCode() == HttpStatus::kNotFound)
        return NotFoundError(item);
    return result;
}

ApiException NotFoundError(const std::string& item) {
    return {"\"" + item + "\" does not exist", ApiErrorCode::NotFound};
}

}  // namespace keyfold

#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace keyfold {

/// A failed HTTP request. Like `ApiException` it is a value, carried by a result and never thrown.
struct WebRequestException {
    std::string message;
    /// 0 when no answer came.
    std::int64_t response_code = 0;
};

enum class ApiErrorCode { Other = 0, NotFound = 1 };

/// A failure that Keyfold itself found.
struct ApiException {
    std::string message;
    ApiErrorCode code = ApiErrorCode::Other;
};

/// Why an operation failed; `std::monostate` when no reason is known.
using RequestError = std::variant<std::monostate, WebRequestException, ApiException>;

/// The outcome of a network operation. A value or an error converts to it:
///
///     if (!listing.Succeeded())
///         co_return listing.Error();
///     if (files.empty())
///         co_return ApiException{"no such file", ApiErrorCode::NotFound};
///     co_return content;
template <class T>
class AsyncResult {
public:
    /// Receives the result when it succeeded and null when it failed.
    using Handler = std::function<void(const AsyncResult*)>;
    /// Names an attached handler, so that it can be detached again.
    using HandlerId = std::uint64_t;

    /// Not yet completed.
    AsyncResult() = default;
    AsyncResult(T value) { SetValue(std::move(value)); }
    AsyncResult(RequestError error) { SetError(std::move(error)); }
    AsyncResult(WebRequestException error) { SetError(std::move(error)); }
    AsyncResult(ApiException error) { SetError(std::move(error)); }

    /// Failed with an `ApiException`, or without a reason when `message` is empty.
    [[nodiscard]] static AsyncResult Fail(std::string message) {
        return message.empty() ? RequestError() : RequestError(ApiException{std::move(message)});
    }

    void SetValue(T value) {
        value_ = std::move(value);
        Complete(this);
    }

    void SetError(RequestError error) {
        error_ = std::move(error);
        failed_ = true;
        Complete(nullptr);
    }

    /// `handler` is called once, when the result is set. Handlers may be attached and detached from any
    /// thread.
    HandlerId OnCompleted(Handler handler) { return handlers_.Attach(std::move(handler)); }

    /// Stops `id` from being called; false when it is not attached, or has already been called.
    bool DetachHandler(HandlerId id) { return handlers_.Detach(id); }

    [[nodiscard]] bool IsCompleted() const { return completed_; }
    [[nodiscard]] bool IsFailed() const { return failed_; }
    [[nodiscard]] bool Succeeded() const { return completed_ && !failed_; }

    /// The type's default until a value is set.
    [[nodiscard]] const T& Value() const& { return value_; }
    [[nodiscard]] T Value() && { return std::move(value_); }

    [[nodiscard]] const RequestError& Error() const { return error_; }

    /// The HTTP status of a failed request; 0 for any other result.
    [[nodiscard]] std::int64_t ResponseCode() const {
        const auto* error = std::get_if<WebRequestException>(&error_);
        return error != nullptr ? error->response_code : 0;
    }

    /// Empty when there is no error.
    [[nodiscard]] std::string ErrorMessage() const {
        if (const auto* error = std::get_if<WebRequestException>(&error_))
            return error->message;
        if (const auto* error = std::get_if<ApiException>(&error_))
            return error->message;
        return {};
    }

private:
    // Copies carry the handlers that are attached at that moment; the lock is never copied.
    class HandlerList {
    public:
        using Attached = std::vector<std::pair<HandlerId, Handler>>;

        HandlerList() = default;
        HandlerList(const HandlerList& other) : handlers_(other.Snapshot()), next_id_(other.NextId()) {}
        HandlerList(HandlerList&& other) noexcept : handlers_(other.Take()), next_id_(other.NextId()) {}
        HandlerList& operator=(const HandlerList& other) {
            if (this != &other)
                Replace(other.Snapshot(), other.NextId());
            return *this;
        }
        HandlerList& operator=(HandlerList&& other) noexcept {
            if (this != &other)
                Replace(other.Take(), other.NextId());
            return *this;
        }
        ~HandlerList() = default;

        HandlerId Attach(Handler handler) {
            const std::scoped_lock lock(mutex_);
            handlers_.emplace_back(next_id_, std::move(handler));
            return next_id_++;
        }

        bool Detach(HandlerId id) {
            const std::scoped_lock lock(mutex_);
            return std::erase_if(handlers_, [id](const auto& attached) { return attached.first == id; }) > 0;
        }

        /// Empties the list; each handler is called at most once.
        [[nodiscard]] Attached Take() {
            const std::scoped_lock lock(mutex_);
            return std::exchange(handlers_, {});
        }

    private:
        void Replace(Attached handlers, HandlerId next_id) {
            const std::scoped_lock lock(mutex_);
            handlers_ = std::move(handlers);
            next_id_ = next_id;
        }
        [[nodiscard]] Attached Snapshot() const {
            const std::scoped_lock lock(mutex_);
            return handlers_;
        }
        [[nodiscard]] HandlerId NextId() const {
            const std::scoped_lock lock(mutex_);
            return next_id_;
        }

        mutable std::mutex mutex_;
        Attached handlers_;
        HandlerId next_id_ = 1;
    };

    void Complete(const AsyncResult* argument) {
        completed_ = true;
        // Called outside the lock, so that a handler may attach or detach others.
        for (const auto& attached : handlers_.Take())
            attached.second(argument);
    }

    T value_{};
    RequestError error_;
    bool completed_ = false;
    bool failed_ = false;
    HandlerList handlers_;
};

/// Failed with the error of `result`, whatever its state.
template <class T>
[[nodiscard]] AsyncResult<bool> FailFrom(const AsyncResult<T>& result) {
    return result.Error();
}

/// True when `result` succeeded, whatever its value; otherwise failed with its error.
template <class T>
[[nodiscard]] AsyncResult<bool> ToBoolResult(const AsyncResult<T>& result) {
    return result.Succeeded() ? AsyncResult<bool>(true) : FailFrom(result);
}

/// Whether the provider said that the item does not exist. A bare HTTP 404 does not count.
template <class T>
[[nodiscard]] bool IsNotFound(const AsyncResult<T>& result) {
    const auto* error = std::get_if<ApiException>(&result.Error());
    return error != nullptr && error->code == ApiErrorCode::NotFound;
}

}  // namespace keyfold

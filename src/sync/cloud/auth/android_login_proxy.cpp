#include "sync/cloud/auth/android_login_proxy.h"

namespace keyfold {
namespace {

constexpr std::size_t kArgumentCount = 5;

AndroidLoginResult ReadResult(const JavaArguments& arguments) {
    if (arguments.size() != kArgumentCount || !std::holds_alternative<bool>(arguments.front()))
        return {.failed = true, .error = "unexpected callback arguments"};
    const auto text = [&arguments](std::size_t index) {
        const auto* object = std::get_if<JavaReference>(&arguments[index]);
        return object != nullptr && *object != nullptr ? (*object)->ToString() : "";
    };
    return {std::get<bool>(arguments.front()), text(1), text(2), text(3), text(4)};
}

}  // namespace

AndroidLoginProxy::HandlerId AndroidLoginProxy::AddResultHandler(Handler handler) {
    const std::scoped_lock lock(mutex_);
    handlers_.emplace(next_id_, std::move(handler));
    return next_id_++;
}

void AndroidLoginProxy::RemoveResultHandler(HandlerId id) {
    const std::scoped_lock lock(mutex_);
    handlers_.erase(id);
}

void AndroidLoginProxy::Invoke(const JavaArguments& arguments) {
    const AndroidLoginResult result = ReadResult(arguments);
    const std::scoped_lock lock(mutex_);
    for (const auto& [id, handler] : handlers_)
        handler(result);
}

}  // namespace keyfold

#pragma once

#include <map>
#include <mutex>

#include "platform/java_bridge.h"

namespace keyfold {

/// The outcome of a sign-in on the Java side.
struct AndroidLoginResult {
    bool failed = false;
    std::string error;
    std::string verifier;
    std::string redirect_uri;
    std::string code;
};

/// Receives the Java side's callback. Safe on any thread.
class AndroidLoginProxy {
public:
    /// Runs on Java's thread, and must not call the proxy.
    using Handler = std::function<void(const AndroidLoginResult&)>;
    using HandlerId = int;

    HandlerId AddResultHandler(Handler handler);
    /// Once this returns, the handler is not running and never will.
    void RemoveResultHandler(HandlerId id);

    /// Serves both methods of the Java interface. Their arguments are the members of the result, in order;
    /// one gives the error as a text, the other as any object.
    void Invoke(const JavaArguments& arguments);

private:
    std::mutex mutex_;
    std::map<HandlerId, Handler> handlers_;
    HandlerId next_id_ = 0;
};

}  // namespace keyfold

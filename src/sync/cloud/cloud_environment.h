#pragma once

#include <functional>
#include <string>

namespace keyfold {

class FileLog;
class HttpClient;
class Scheduler;
class SecureConfig;

/// What a cloud provider needs from the rest of the program. All of it outlives the provider.
struct CloudEnvironment {
    Scheduler& scheduler;
    HttpClient& http;
    SecureConfig& secure;
    FileLog& log;
    /// Shows an address in the user's browser. False when there is no browser to show it in.
    std::function<bool(const std::string& url)> open_browser;
};

}  // namespace keyfold

#pragma once

#include <filesystem>
#include <string>

#include "platform/scheduler.h"

namespace keyfold {

/// Does with `url` what a browser does, on a worker: follows its redirects and gives the last page, or the
/// reason why there is none. At a stand-in's authorisation page, that signs the user in.
Task<std::string> Browse(Scheduler& scheduler, std::string url, std::filesystem::path ca_file);

/// A `CloudEnvironment::open_browser` with a user in front of it who consents at once.
[[nodiscard]] std::function<bool(const std::string&)> ConsentingBrowser(Scheduler& scheduler,
                                                                        std::filesystem::path ca_file);

}  // namespace keyfold

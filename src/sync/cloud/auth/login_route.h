#pragma once

#include "platform/clock.h"
#include "vault/remote/async_result.h"

/// What the three routes by which a user can sign in have in common.
namespace keyfold::LoginRoute {

/// How long the user has to give their consent.
inline constexpr Duration kWaitLimit = 3min;

inline constexpr const char* kErrorPrefix = "The sign-in was refused: ";

[[nodiscard]] inline ApiException TimedOut() {
    return {"The sign-in was not completed in time"};
}

[[nodiscard]] inline ApiException Cancelled() {
    return {"The sign-in was cancelled"};
}

}  // namespace keyfold::LoginRoute

#pragma once

#include <string>
#include <string_view>

/// Questions to the user. They are shown only when standard input is a terminal; otherwise each answer is
/// the next line of it. The end of the input is an empty answer.
namespace keyfold::Console {

[[nodiscard]] bool IsInteractive();

[[nodiscard]] std::string Ask(std::string_view question);

/// Like `Ask`, but what is typed is not shown.
[[nodiscard]] std::string AskSecret(std::string_view question);

}  // namespace keyfold::Console

#pragma once

#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace keyfold {

using Arguments = std::span<const std::string_view>;

/// The command line or an answer is wrong. The message never repeats a value, which may be a stray secret.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& problem)
        : std::runtime_error(problem + ". See `keyfold-setup --help`.") {}
};

/// One command's options, each written `--name value` or `--name=value`.
class Options {
public:
    /// Throws `UsageError` for anything but the options in `known`.
    Options(Arguments arguments, const std::vector<std::string_view>& known);

    /// The value, or `fallback` when the option was not given.
    [[nodiscard]] std::string Optional(std::string_view name, std::string_view fallback = {}) const;

    /// Asks for an option that was not given, when there is a terminal to ask on.
    [[nodiscard]] std::string Required(std::string_view name) const;

    /// `problem` follows the option's name: "is missing", "must be a port number".
    [[noreturn]] static void Refuse(std::string_view name, std::string_view problem);

private:
    std::map<std::string_view, std::string_view> values_;
};

}  // namespace keyfold

#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace keyfold {

/// A part of a `ConfigError` in English, with `{0}`, `{1}` and so on where its arguments go, so that a window
/// can say it in the user's language. The pattern is the key to its translation.
struct ConfigText {
    // Implicit, so that a text without arguments reads as a plain string where it is thrown.
    ConfigText(const char* pattern) : pattern(pattern) {}
    ConfigText(std::string pattern, std::vector<std::string> arguments = {})
        : pattern(std::move(pattern)), arguments(std::move(arguments)) {}

    /// The pattern with its arguments in place.
    [[nodiscard]] std::string Filled() const;

    std::string pattern;
    std::vector<std::string> arguments;
};

/// One line for the user: the file, what is wrong with it, and what to do.
class ConfigError : public std::runtime_error {
public:
    ConfigError(const std::filesystem::path& file, const ConfigText& problem, const ConfigText& remedy)
        : ConfigError(file, {}, problem, remedy) {}
    /// What is wrong with one member of the file, named in full.
    ConfigError(const std::filesystem::path& file, std::string member, const ConfigText& problem,
                const ConfigText& remedy);

    [[nodiscard]] const std::filesystem::path& File() const { return file_; }
    /// Empty when the problem is the whole file's.
    [[nodiscard]] const std::string& Member() const { return member_; }
    [[nodiscard]] const ConfigText& Problem() const { return problem_; }
    [[nodiscard]] const ConfigText& Remedy() const { return remedy_; }

private:
    std::filesystem::path file_;
    std::string member_;
    ConfigText problem_;
    ConfigText remedy_;
};

}  // namespace keyfold

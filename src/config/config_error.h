#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace keyfold {

/// One line for the user: the file, what is wrong with it, and what to do.
class ConfigError : public std::runtime_error {
public:
    ConfigError(const std::filesystem::path& file, const std::string& problem, const std::string& remedy)
        : std::runtime_error(file.string() + ": " + problem + ". " + remedy + ".") {}
};

}  // namespace keyfold

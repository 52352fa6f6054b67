/*
 * Turns the parts of a configuration error into one English line for standard error, and keeps the
 * parts so that a window can translate them.
 */
#include "config/config_error.h"

#include <charconv>

namespace keyfold {
namespace {

// Adds the full stops itself, so patterns carry none: config.json: "caFile" must name a file that
// you can read. Correct or remove it.
std::string Line(const std::filesystem::path& file, const std::string& member, const ConfigText& problem,
                 const ConfigText& remedy) {
    const std::string subject = member.empty() ? std::string() : '"' + member + "\" ";
    return file.string() + ": " + subject + problem.Filled() + ". " + remedy.Filled() + ".";
}

}  // namespace

std::string ConfigText::Filled() const {
    // In one pass, so that what an argument brings in is never taken for a placeholder.
    std::string filled;
    for (std::size_t at = 0; at < pattern.size();) {
        const std::size_t end = pattern.find('}', at);
        std::size_t index = 0;
        if (pattern[at] == '{' && end != std::string::npos) {
            const auto [stop, error] = std::from_chars(pattern.data() + at + 1, pattern.data() + end, index);
            // Only a whole number with a matching argument counts. With one argument, "{0}" is
            // replaced, while "{1}", "{}" and "{0 }" stay as they are.
            if (error == std::errc() && stop == pattern.data() + end && index < arguments.size()) {
                filled += arguments[index];
                at = end + 1;
                continue;
            }
        }
        filled += pattern[at++];
    }
    return filled;
}

ConfigError::ConfigError(const std::filesystem::path& file, std::string member, const ConfigText& problem,
                         const ConfigText& remedy)
    : std::runtime_error(Line(file, member, problem, remedy)),
      file_(file),
      member_(std::move(member)),
      problem_(problem),
      remedy_(remedy) {}

}  // namespace keyfold

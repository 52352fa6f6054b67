#include "setup/options.h"

#include <algorithm>

#include "setup/console.h"

namespace keyfold {
namespace {

constexpr std::string_view kPrefix = "--";

}  // namespace

Options::Options(Arguments arguments, const std::vector<std::string_view>& known) {
    for (auto next = arguments.begin(); next != arguments.end(); ++next) {
        if (!next->starts_with(kPrefix))
            throw UsageError("an argument is neither an option nor the value of one");
        const std::string_view option = next->substr(kPrefix.size());
        const std::string_view name = option.substr(0, option.find('='));
        if (std::ranges::find(known, name) == known.end())
            Refuse(name, "is not an option of this command");

        if (name != option)
            values_[name] = option.substr(name.size() + 1);
        else if (++next != arguments.end() && !next->starts_with(kPrefix))
            values_[name] = *next;
        else
            Refuse(name, "needs a value");
    }
}

std::string Options::Optional(std::string_view name, std::string_view fallback) const {
    const auto found = values_.find(name);
    return std::string(found == values_.end() ? fallback : found->second);
}

std::string Options::Required(std::string_view name) const {
    std::string value = Optional(name);
    if (value.empty() && Console::IsInteractive())
        value = Console::Ask(name);
    if (value.empty())
        Refuse(name, "is missing");
    return value;
}

void Options::Refuse(std::string_view name, std::string_view problem) {
    throw UsageError(std::string(kPrefix).append(name).append(" ").append(problem));
}

}  // namespace keyfold

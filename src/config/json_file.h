#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/config_error.h"
#include "platform/json.h"

/// What the two configuration files share. Every failure is thrown as a `ConfigError`.
namespace keyfold::JsonFile {

/// The content, or nothing when there is no such file. One of more than `most_bytes` is damaged.
[[nodiscard]] std::optional<std::string> Read(const std::filesystem::path& file, std::size_t most_bytes);

/// The object that `text`, the content of `file`, must be.
[[nodiscard]] Json::Document Parse(const std::filesystem::path& file, std::string_view text,
                                   const ConfigText& remedy);

enum class IfPresent { Replace, Fail };

/// Writes atomically, making the folder when it is missing.
void Write(const std::filesystem::path& file, std::string_view text, IfPresent if_present);

/// One object of a file, read member by member. A member that is `null` counts as missing.
class Section {
public:
    /// `object` must outlive the section and those below it.
    Section(std::filesystem::path file, const Json::Value& object, ConfigText remedy);

    /// Null when the member is missing.
    [[nodiscard]] const Json::Value* Find(std::string_view name) const;

    /// The member, which must be an object unless it is missing. `remedy` is for faults in it.
    [[nodiscard]] std::optional<Section> Child(std::string_view name, ConfigText remedy) const;

    /// Empty when the member is missing.
    [[nodiscard]] std::string OptionalText(std::string_view name) const;
    [[nodiscard]] std::string RequiredText(std::string_view name) const;

    /// `problem` follows the member's full name: "is missing", "must be a text".
    [[noreturn]] void Refuse(std::string_view name, const ConfigText& problem) const;

private:
    std::filesystem::path file_;
    const Json::Value* object_;
    ConfigText remedy_;
    /// The names that lead here, each followed by a dot.
    std::string prefix_;
};

/// Changes single members of a document, and leaves all others as they are and where they are.
class Editor {
public:
    /// The names that lead to a member. Objects on the way are made as needed.
    using Path = std::initializer_list<std::string_view>;

    Editor() = default;
    explicit Editor(Json::Document document) : document_(std::move(document)) {}

    void SetText(Path path, std::string_view text);
    void SetNumbers(Path path, std::span<const std::uint16_t> numbers);

    [[nodiscard]] std::string Format() const;

private:
    Json::Value& Reach(Path path);

    Json::Document document_;
};

}  // namespace keyfold::JsonFile

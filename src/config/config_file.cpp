/*
 * Reads the configuration file into a Config and writes changed mail or provider settings back.
 * Load and both store functions go through Interpret, which parses the text and checks each
 * section, so a file is stored only if it could also be loaded. A fault ends the work with a
 * ConfigError that names the member and a remedy. Editing starts from the file's present content,
 * so the sections that are not being changed stay.
 */
#include "config/config_file.h"

#include <algorithm>

#include <unistd.h>

#include "config/json_file.h"
#include "config/value_forms.h"
#include "platform/sntp.h"
#include "sealing/password_cipher.h"

namespace keyfold::ConfigFile {
namespace {

namespace fs = std::filesystem;
using JsonFile::Section;
using ProviderSchema::Need;
using ProviderSchema::Provider;

// The readers and the store functions share these names; changing one makes existing files lose
// that member.
constexpr char kMail[] = "mail";
constexpr char kMailText[] = "settings";
constexpr char kMailSalt[] = "salt";
constexpr char kMailPassword[] = "password";
constexpr char kProviders[] = "providers";
constexpr char kClientId[] = "clientId";
constexpr char kClientSecret[] = "clientSecret";
constexpr char kLoopbackPorts[] = "loopbackPorts";
constexpr char kTimeServers[] = "timeServers";
constexpr char kCaFile[] = "caFile";

// The start failure window finds its translation by this exact wording, as it does for the other
// texts here.
constexpr char kCorrectIt[] = "Correct or remove it";

// The argument stays apart from the pattern for the translation: "mail" gives "Correct it, or run
// `keyfold-setup mail`".
ConfigText RunSetup(const std::string& command) {
    return {"Correct it, or run `keyfold-setup {0}`", {command}};
}

EncipheredMailSettings ReadMail(const Section& root) {
    // The section may be absent, which gives empty settings. Once it is there, all three members
    // are required.
    const std::optional<Section> mail = root.Child(kMail, RunSetup("mail"));
    if (!mail)
        return {};
    EncipheredMailSettings enciphered{.text = mail->RequiredText(kMailText),
                                      .salt = mail->RequiredText(kMailSalt),
                                      .password = mail->RequiredText(kMailPassword)};
    // The shortest length comes from the cipher, so the check and the message follow when it
    // changes.
    if (enciphered.salt.size() < PasswordCipher::kShortestSalt)
        mail->Refuse(kMailSalt,
                     {"must be at least {0} bytes", {std::to_string(PasswordCipher::kShortestSalt)}});
    return enciphered;
}

std::vector<std::uint16_t> ReadPorts(const Section& section) {
    const auto is_port = [](const Json::Value& item) {
        return item.IsInt() && ValueForms::IsPort(item.GetInt());
    };
    // The code below relies on Refuse not returning: the list may be null or no array. The check
    // of each item also comes before its value is narrowed to 16 bits.
    const Json::Value* list = section.Find(kLoopbackPorts);
    if (list == nullptr || !list->IsArray() || list->Size() != ProviderSchema::kLoopbackPortCount ||
        !std::all_of(list->Begin(), list->End(), is_port))
        section.Refuse(kLoopbackPorts, "must be a list of three port numbers");

    std::vector<std::uint16_t> ports;
    for (const Json::Value& item : list->GetArray())
        ports.push_back(item.GetInt());
    return ports;
}

// A member that the provider does not use is not even looked up, so its presence in the file
// causes no error.
std::string ReadText(const Section& section, std::string_view name, Need need) {
    if (need == Need::Unused)
        return {};
    return need == Need::Required ? section.RequiredText(name) : section.OptionalText(name);
}

void ReadProvider(const Section& section, const Provider& provider, ProviderSettings& settings) {
    // One table drives reading and storing: each field knows its JSON name, the member of the
    // settings that it fills, and whether this provider needs it. A new field in the table is
    // handled here and in StoreProvider without further code.
    for (const ProviderSchema::Field& field : ProviderSchema::kFields) {
        std::string text = ReadText(section, field.member, field.NeedOf(provider));
        // An optional text that is left out is not checked for its form, and the setting keeps its
        // default.
        if (text.empty())
            continue;
        if (const auto fault = field.FaultOf(text))
            section.Refuse(field.member, std::string(*fault));
        settings.*field.value = std::move(text);
    }
    settings.protected_client_id = section.RequiredText(kClientId);
    settings.protected_client_secret = ReadText(section, kClientSecret, provider.client_secret);
    if (provider.has_loopback_ports)
        settings.loopback_ports = ReadPorts(section);
}

CloudSettings ReadProviders(const Section& root) {
    CloudSettings settings;
    const std::optional<Section> providers = root.Child(kProviders, kCorrectIt);
    if (!providers)
        return settings;
    // A provider without a section keeps its default settings. Each child section brings its own
    // remedy, which names the setup command for that provider.
    for (const Provider& provider : ProviderSchema::kProviders) {
        if (const auto section =
                providers->Child(provider.name, RunSetup("provider " + std::string(provider.name))))
            ReadProvider(*section, provider, settings.*provider.settings);
    }
    return settings;
}

std::vector<std::string> ReadTimeServers(const Section& root) {
    // Only a missing member selects the default servers. An empty list passes the check, because
    // all_of holds for no items, and gives no servers.
    const Json::Value* list = root.Find(kTimeServers);
    if (list == nullptr)
        return {Sntp::kDefaultServers.begin(), Sntp::kDefaultServers.end()};
    const auto is_server = [](const Json::Value& item) {
        return item.IsString() && ValueForms::IsServer(Json::TextOf(item));
    };
    if (!list->IsArray() || !std::all_of(list->Begin(), list->End(), is_server))
        root.Refuse(kTimeServers, R"(must be a list of "host" or "host:port")");

    std::vector<std::string> servers;
    for (const Json::Value& item : list->GetArray())
        servers.emplace_back(Json::TextOf(item));
    return servers;
}

fs::path ReadCaFile(const Section& root, const fs::path& folder) {
    const std::string name = root.OptionalText(kCaFile);
    if (name.empty())
        return {};
    // A relative name counts from the folder of the configuration file, and an absolute one
    // replaces that folder: "ca.pem" is looked for beside config.json, "/etc/ssl/ca.pem" where it
    // says.
    fs::path file = folder / name;
    std::error_code ignored;
    // With the error code, a path that cannot be examined counts as no regular file instead of
    // throwing a filesystem error that names no member.
    if (!fs::is_regular_file(file, ignored) || access(file.c_str(), R_OK) != 0)
        root.Refuse(kCaFile, "must name a file that you can read");
    return file;
}

// The sections are read in the order written here, so with several faults the first one found is
// reported, mail before providers. What is returned holds its own strings, since the document ends
// with this function.
Config Interpret(const fs::path& file, std::string_view text) {
    const Json::Document document = JsonFile::Parse(file, text, kCorrectIt);
    const Section root(file, document, kCorrectIt);
    return {.mail = ReadMail(root),
            .providers = ReadProviders(root),
            .time_servers = ReadTimeServers(root),
            .ca_file = ReadCaFile(root, file.parent_path())};
}

// Needs valid JSON but does not check the members, so a store can replace a member that Load would
// refuse. A missing or empty file starts a new document.
JsonFile::Editor BeginEdit(const fs::path& file) {
    const std::string text = JsonFile::Read(file, kLargestFile).value_or("");
    return text.empty() ? JsonFile::Editor() : JsonFile::Editor(JsonFile::Parse(file, text, kCorrectIt));
}

void EndEdit(const fs::path& file, const JsonFile::Editor& editor) {
    const std::string text = editor.Format();
    // Called for its checks alone: it throws before the write, and the file on disk then stays as
    // it was. A fault in a section that was not edited stops the store too.
    Interpret(file, text);
    JsonFile::Write(file, text, JsonFile::IfPresent::Replace);
}

}  // namespace

Config Load(const ConfigPaths& paths) {
    // No file at the usual place is fine and reads as an empty object: no mail, no providers, the
    // default time servers. A file that the user named must exist.
    const std::optional<std::string> text = JsonFile::Read(paths.config_file, kLargestFile);
    if (!text && paths.config_file_is_named)
        throw ConfigError(paths.config_file, "is missing", "Point KEYFOLD_CONFIG at a file, or unset it");
    return Interpret(paths.config_file, text.value_or("{}"));
}

void StoreMail(const ConfigPaths& paths, const EncipheredMailSettings& mail) {
    JsonFile::Editor editor = BeginEdit(paths.config_file);
    editor.SetText({kMail, kMailText}, mail.text);
    editor.SetText({kMail, kMailSalt}, mail.salt);
    editor.SetText({kMail, kMailPassword}, mail.password);
    EndEdit(paths.config_file, editor);
}

void StoreProvider(const ConfigPaths& paths, const Provider& provider, const ProviderSettings& settings) {
    JsonFile::Editor editor = BeginEdit(paths.config_file);
    for (const ProviderSchema::Field& field : ProviderSchema::kFields) {
        if (!(settings.*field.value).empty())
            editor.SetText({kProviders, provider.name, field.member}, settings.*field.value);
    }
    // The ports and the secret are written under the same conditions under which ReadProvider
    // looks for them; the two functions have to change together.
    if (provider.has_loopback_ports)
        editor.SetNumbers({kProviders, provider.name, kLoopbackPorts}, settings.loopback_ports);
    editor.SetText({kProviders, provider.name, kClientId}, settings.protected_client_id);
    if (provider.client_secret != Need::Unused)
        editor.SetText({kProviders, provider.name, kClientSecret}, settings.protected_client_secret);
    EndEdit(paths.config_file, editor);
}

}  // namespace keyfold::ConfigFile

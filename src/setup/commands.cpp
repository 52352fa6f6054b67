/*
 * Carries out the three setup commands: drawing the sealing tables, storing the mail account and
 * storing a provider. Mail and Provider check their options first, then ask for secrets, and write
 * the configuration as their last step, so that a refused value does not leave a half-written
 * entry. Provider needs the tables that Init has put in place, because it seals the client id and
 * secret under them. Bad input is reported through UsageError or Options::Refuse.
 */
#include "setup/commands.h"

#include <algorithm>
#include <iostream>

#include <QByteArray>
#include <QList>

#include "config/config_file.h"
#include "config/sealing_file.h"
#include "config/value_forms.h"
#include "sealing/secure_config.h"
#include "setup/console.h"

namespace keyfold::Commands {
namespace {

using ProviderSchema::Need;

constexpr std::string_view kPortsOption = "ports";

/// `value`, when it has the form that option `name` needs.
std::string Checked(std::string_view name, std::string value, bool (*has_form)(std::string_view),
                    const std::string& form) {
    if (!has_form(value))
        Options::Refuse(name, "must be " + form);
    return value;
}

// An unused secret is not asked for at all, and an optional one may be left empty.
std::string AskSecret(const std::string& name, Need need) {
    if (need == Need::Unused)
        return {};
    std::string secret = Console::AskSecret(need == Need::Optional ? name + " (if any)" : name);
    if (secret.empty() && need == Need::Required)
        throw UsageError("the " + name + " is missing from standard input");
    return secret;
}

std::string AskProtected(const SecureConfig& secure, const std::string& name, Need need) {
    const std::string secret = AskSecret(name, need);
    std::string value = secure.Protect(secret);
    // Protecting turns characters outside ASCII into question marks, so reading the value back
    // shows whether the secret survived. A failed seal is caught too, as its empty result does not
    // match a secret that was given. An empty optional secret matches and stays empty.
    if (secure.Unprotect(value) != secret)
        throw UsageError("the " + name + " must be ASCII text");
    return value;
}

std::vector<std::uint16_t> ParsePorts(const std::string& text) {
    std::vector<std::uint16_t> ports;
    for (const QByteArray& item : QByteArray::fromStdString(text).split(','))
        ports.push_back(item.toUShort());
    if (ports.size() != ProviderSchema::kLoopbackPortCount || !std::ranges::all_of(ports, ValueForms::IsPort))
        Options::Refuse(kPortsOption, "must be three port numbers with commas between them");
    return ports;
}

const ProviderSchema::Provider& FindProvider(Arguments arguments) {
    for (const ProviderSchema::Provider& provider : ProviderSchema::kProviders) {
        // Without arguments there is no front to read, so the loop falls through to the error.
        if (!arguments.empty() && arguments.front() == provider.name)
            return provider;
    }
    throw UsageError("the provider must be a, b or c");
}

// The names that the command line may hold for this provider. ReadPlainSettings goes by the same
// needs, so the two must agree on which options exist.
std::vector<std::string_view> OptionsOf(const ProviderSchema::Provider& provider) {
    std::vector<std::string_view> names;
    for (const ProviderSchema::Field& field : ProviderSchema::kFields) {
        if (field.NeedOf(provider) != Need::Unused)
            names.push_back(field.option);
    }
    if (provider.has_loopback_ports)
        names.push_back(kPortsOption);
    return names;
}

ProviderSettings ReadPlainSettings(const ProviderSchema::Provider& provider, const Options& options) {
    ProviderSettings settings;
    for (const ProviderSchema::Field& field : ProviderSchema::kFields) {
        // Each field of the schema holds a pointer to the member it fills, so a new plain setting
        // needs an entry there and no code here.
        std::string& text = settings.*field.value;
        text = field.NeedOf(provider) == Need::Required ? options.Required(field.option)
                                                        : options.Optional(field.option);
        // An empty text passes whatever its fault, since an optional or unused setting may be
        // missing.
        if (const auto fault = field.FaultOf(text); fault && !text.empty())
            Options::Refuse(field.option, *fault);
    }
    if (provider.has_loopback_ports)
        settings.loopback_ports = ParsePorts(options.Required(kPortsOption));
    return settings;
}

}  // namespace

void Init(const ConfigPaths& paths, Arguments arguments) {
    if (!arguments.empty())
        throw UsageError("init takes no arguments");
    // Tables that exist are kept, so a second run does not replace those that stored data depends
    // on. The advice to back up is printed only for new ones.
    if (SealingFile::Initialise(paths) == SealingFile::Outcome::Kept) {
        std::cout << "Kept the sealing tables in " << paths.sealing_file.string() << ".\n";
        return;
    }
    std::cout << "Drew new sealing tables into " << paths.sealing_file.string() << ".\n"
              << "Back this file up now, and keep it secret: it opens your vault, and nothing else does.\n"
              << "Copy it to each further device instead of running `keyfold-setup init` there.\n";
}

void Mail(const ConfigPaths& paths, Arguments arguments) {
    using namespace ValueForms;
    constexpr std::string_view kSubmissionPort = "587";
    const Options options(arguments, {"host", "port", "user", "from", "name"});

    MailSettings mail;
    mail.host = Checked("host", options.Required("host"), IsHost, "a host name, without a port");
    // toInt gives 0 for text that is no number, and the port check then has to refuse it.
    mail.port = QByteArray::fromStdString(options.Optional("port", kSubmissionPort)).toInt();
    if (!IsPort(mail.port))
        Options::Refuse("port", "must be a port number");
    mail.user_name = Checked("user", options.Required("user"), IsLine, "one line of text");
    const std::string from =
        IsSenderAddress(mail.user_name) ? options.Optional("from", mail.user_name) : options.Required("from");
    mail.sender_address = Checked("from", from, IsSenderAddress, "an e-mail address");
    mail.sender_name = Checked("name", options.Optional("name", "Keyfold"), IsLine, "one line of text");
    // Asked for last, so that nobody types a password before a wrong option is reported.
    mail.password = AskSecret("password", Need::Required);

    ConfigFile::StoreMail(paths, EncipherMailSettings(mail));
    std::cout << "Stored the mail account in " << paths.config_file.string() << ".\n";
}

void Provider(const ConfigPaths& paths, Arguments arguments) {
    const ProviderSchema::Provider& provider = FindProvider(arguments);
    // FindProvider has thrown if there were no arguments, so there is a first one to skip here.
    const Options options(arguments.subspan(1), OptionsOf(provider));
    SealedBlob blob(SealingFile::Load(paths));
    blob.ShuffleOrder();
    // Refers to `blob`, which is therefore declared first. It is given no provider settings,
    // because only Protect and Unprotect are used.
    const SecureConfig secure(blob);

    ProviderSettings settings = ReadPlainSettings(provider, options);
    settings.protected_client_id = AskProtected(secure, "client id", Need::Required);
    settings.protected_client_secret = AskProtected(secure, "client secret", provider.client_secret);

    ConfigFile::StoreProvider(paths, provider, settings);
    std::cout << "Stored provider " << provider.name << " in " << paths.config_file.string() << ".\n";
}

}  // namespace keyfold::Commands

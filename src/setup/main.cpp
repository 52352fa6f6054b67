#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "platform/product.h"
#include "setup/commands.h"

namespace keyfold {
namespace {

constexpr std::string_view kHelp = R"(Sets up this installation of Keyfold.

  keyfold-setup init
      Draws the sealing tables, once, on your first device. Tables that exist are kept.

  keyfold-setup mail --host HOST --user USER [--port 587] [--from ADDRESS] [--name Keyfold]
      Stores the SMTP account that sends the one-time codes. The sender is the user unless
      --from names another. Secret: the password.

  keyfold-setup provider a --authorize-url URL --token-url URL --api-url URL --upload-url URL
                           --scope TEXT --folder-type TEXT [--name TEXT]
      Stores a service that finds files by query. Secrets: the client id, and the client
      secret if there is one.

  keyfold-setup provider b --authorize-url URL --token-url URL --upload-url URL
                           --download-url URL --delete-url URL --argument-header NAME
                           --ports P1,P2,P3 [--scope TEXT] [--name TEXT]
      Stores a service that addresses files by path. Secret: the client id.

  keyfold-setup provider c --authorize-url URL --token-url URL --api-url URL --upload-url URL
                           --ports P1,P2,P3 [--scope TEXT] [--name TEXT]
      Stores a service that addresses folders and files by identifier. Secrets: the client
      id and the client secret.

  keyfold-setup --help | --version

Every URL is https. The ports are those of the redirect addresses http://127.0.0.1:PORT/ that
you registered with the service; the closing slash is part of the address.

Secrets are never arguments. On a terminal they are asked for without being shown, and so,
openly, is a missing option. Otherwise they are read from standard input, one to a line.

The files are sealing.json and config.json in $XDG_CONFIG_HOME/keyfold (~/.config/keyfold).
KEYFOLD_CONFIG names a file to use in place of config.json.
)";

void Run(Arguments arguments) {
    if (arguments.empty())
        throw UsageError("a command is missing");
    const std::string_view command = arguments.front();
    const Arguments rest = arguments.subspan(1);

    if (std::ranges::find(arguments, "--help") != arguments.end())
        std::cout << kHelp;
    else if (command == "--version")
        std::cout << "keyfold-setup " << Product::Version() << '\n';
    else if (command == "init")
        Commands::Init(ConfigPaths::FromEnvironment(), rest);
    else if (command == "mail")
        Commands::Mail(ConfigPaths::FromEnvironment(), rest);
    else if (command == "provider")
        Commands::Provider(ConfigPaths::FromEnvironment(), rest);
    else
        throw UsageError("the command must be init, mail or provider");
}

}  // namespace
}  // namespace keyfold

int main(int argc, char** argv) {
    try {
        keyfold::Run(std::vector<std::string_view>(argv + 1, argv + argc));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "keyfold-setup: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

/*
 * Runs `Fuzz` over stored inputs without libFuzzer. `main` turns all arguments into a list of
 * files before it tries any, so a wrong argument ends the process with the usage text and exit
 * code 2. After that it tries the empty input and then each file in turn. The first finding ends
 * the process on the spot, as nothing here catches what escapes from `Fuzz`.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include <QCoreApplication>

#include "tests/fuzz/fuzz.h"
#include "tests/support/fixtures.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHelpOption = "-help=1";
constexpr int kUsageExit = 2;

void PrintUsage(std::ostream& stream, const fs::path& program) {
    stream << "Usage: " << program.filename().string() << " <input file or folder of inputs>...\n"
           << "Replays each input once, and crashes on a finding. Exploring takes a build with libFuzzer: "
              "scripts/fuzz.\n";
}

/// The inputs that the arguments name, in their order, a folder's in the order of its listing. Throws what
/// is wrong with an argument.
std::vector<fs::path> InputsNamed(const std::vector<std::string_view>& arguments) {
    std::vector<fs::path> inputs;
    for (const std::string_view argument : arguments) {
        const fs::path path(argument);
        // Tested before the file system is asked, so a file whose name starts with a dash has to
        // be given as `./-name`.
        if (argument.starts_with('-'))
            throw std::invalid_argument("a replay takes no options, such as " + path.string());
        if (fs::is_directory(path)) {
            // An empty folder would let a replay pass that tried nothing, as when the inputs are not where
            // they are looked for.
            if (fs::is_empty(path))
                throw std::invalid_argument("the folder holds no inputs: " + path.string());
            for (const fs::directory_entry& file : fs::directory_iterator(path))
                inputs.push_back(file.path());
        } else if (fs::exists(path)) {
            inputs.push_back(path);
        } else {
            throw std::invalid_argument("there is no file or folder " + path.string());
        }
    }
    return inputs;
}

}  // namespace
}  // namespace keyfold

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const std::filesystem::path program = argv[0];
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // Help is given only when asked for alone. Beside other arguments `-help=1` reaches
    // `InputsNamed` and is refused like any other option.
    if (arguments.size() == 1 && arguments.front() == keyfold::kHelpOption) {
        keyfold::PrintUsage(std::cout, program);
        return EXIT_SUCCESS;
    }
    if (arguments.empty()) {
        keyfold::PrintUsage(std::cerr, program);
        return keyfold::kUsageExit;
    }

    std::vector<std::filesystem::path> inputs;
    try {
        inputs = keyfold::InputsNamed(arguments);
    } catch (const std::exception& error) {
        std::cerr << program.filename().string() << ": " << error.what() << '\n';
        keyfold::PrintUsage(std::cerr, program);
        return keyfold::kUsageExit;
    }
    // The empty input is tried in every replay, whether or not a file holds it.
    keyfold::Fuzz({});
    for (const std::filesystem::path& file : inputs) {
        // Printed before the run and flushed by `std::endl`, so that after a crash the last name
        // shown is that of the input behind it.
        std::cout << file.filename().string() << std::endl;
        keyfold::Fuzz(keyfold::ReadBytes(file));
    }
}

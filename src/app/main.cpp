/*
 * Runs the program from the command line to the exit code. Run checks the options, prepares the
 * process and reads the configuration, which yields either a setup for Open or a failure for
 * Explain. Open claims the data folder, builds the App, shows the logo and starts the rest after
 * the first frame; Explain only shows what is wrong. Other errors travel as exceptions to main,
 * which prints them and returns a failure code.
 */
#include <iostream>
#include <span>
#include <variant>

#include <QGuiApplication>
#include <QIcon>
#include <QQuickWindow>
#include <QScreen>

#include "app/app.h"
#include "app/process.h"
#include "app/start_failure_window.h"
#include "config/config_error.h"
#include "config/sealing_file.h"
#include "platform/product.h"
#include "platform/real_scheduler.h"
#include "scene/desktop.h"

namespace keyfold {
namespace {

constexpr std::string_view kHelp = R"(Keyfold keeps your passwords and other secrets.

  keyfold                 Opens the vault.
  keyfold --diagnostics   The same, with a debug console and readouts of speed and input.
  keyfold --help | --version

Before the first start, run keyfold-setup. The configuration is in $XDG_CONFIG_HOME/keyfold
(~/.config/keyfold), and the vault in $XDG_DATA_HOME/keyfold (~/.local/share/keyfold).
KEYFOLD_CONFIG names a file to use in place of config.json.
)";

constexpr const char* kTitle = "Keyfold";
/// Leaves room for the title bar, and for a panel that the desktop does not declare.
constexpr qreal kLargestShareOfScreen = 0.9;
/// A window that starts out of sight is never drawn.
constexpr Duration kFirstFramePatience = 500ms;

void Complain(std::string_view text) {
    std::cerr << Product::kName << ": " << text << '\n';
}

/// A small screen, or a large scale factor, may not even hold the smallest window. The window then asks for
/// no more than the screen has, and its canvas shrinks to fit.
void FitToScreen(QQuickWindow& window, QSize smallest) {
    // On a screen with 1024x576 available, the room is 922x518. A smallest size of 960x540 is then
    // lowered to 922x518, and a window of 1280x720 is scaled to fit inside that with its
    // proportions kept.
    const QSize room = window.screen()->availableSize() * kLargestShareOfScreen;
    window.setMinimumSize(smallest.boundedTo(room));
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().scaled(room, Qt::KeepAspectRatio).expandedTo(window.minimumSize()));
}

void Show(QQuickWindow& window) {
    window.setTitle(kTitle);
    window.setIcon(QIcon(":/art/logo/light.svg"));
    // Taken before FitToScreen lowers the minimum, and kept for later screen changes: a window
    // that moves from a small screen to a large one gets its full minimum back.
    const QSize smallest = window.minimumSize();
    FitToScreen(window, smallest);
    QObject::connect(&window, &QWindow::screenChanged, &window,
                     [&window, smallest] { FitToScreen(window, smallest); });
    window.show();
}

std::variant<AppSetup, StartFailure> ReadConfiguration(bool diagnostics) {
    const ConfigPaths paths = ConfigPaths::FromEnvironment();
    AppSetup setup{.data_folder = Product::DataFolder(), .diagnostics = diagnostics};
    // Tells the catch below which file was being read when the error came; it has to change
    // between the two loads. Only a ConfigError becomes a StartFailure, and other exceptions pass
    // through to main.
    StartFailure::File file = StartFailure::File::Sealing;
    try {
        setup.tables = SealingFile::Load(paths);
        file = StartFailure::File::Config;
        setup.config = ConfigFile::Load(paths);
    } catch (const ConfigError& error) {
        return StartFailure{file, error};
    }
    return setup;
}

// The English line goes out first, so that a start without a display still leaves an explanation.
// The result is a failure code even after the user has closed the window.
int Explain(const StartFailure& failure, char* program) {
    Complain(failure.error.what());
    if (!Process::HasDisplay())
        return EXIT_FAILURE;

    // Qt keeps a reference to the count, so it has to outlive the application object. With a count
    // of one, Qt sees the program name and none of our options.
    int count = 1;
    const QGuiApplication application(count, &program);
    const SystemClock clock;
    RealScheduler scheduler(clock);
    PreferenceStore store(Product::DataFolder());
    UserPreferences preferences(store);
    preferences.Load();
    StartFailureWindow window(scheduler, failure, *preferences.GetValues());
    Show(window.GetStage().Window());
    QGuiApplication::exec();
    return EXIT_FAILURE;
}

int Open(AppSetup setup, char* program) {
    // Declared first and so released last: the folder stays claimed until the App and its vault
    // are gone. It is also claimed before any service can touch the vault's files.
    const std::optional<FileDescriptor> claim = Process::ClaimFolder(setup.data_folder);
    if (!claim)
        throw std::runtime_error("Keyfold is already running with the vault in " +
                                 setup.data_folder.string());
    if (!Process::HasDisplay())
        throw std::runtime_error("there is no display: neither DISPLAY nor WAYLAND_DISPLAY is set");

    int count = 1;
    const QGuiApplication application(count, &program);
    const SystemClock clock;
    RealScheduler scheduler(clock);
    SystemDesktop desktop;
    App app(scheduler, desktop, std::move(setup));
    desktop.SetLog(
        [&app](const QString& line) { app.vault.log.Write("Opening an address: " + line.toStdString()); });
    // Declared after the App, and so destroyed before it, because its callback refers to the App.
    // The same holds for the timer below.
    const TerminationListener termination([&] { app.CloseUnattended(); });

    const auto start = [&] {
        app.Start();
        app.input.Devices().WatchGamepads();
    };
    Timer starting = scheduler.CallAfter(kFirstFramePatience, start);
    const auto on_first_frame = [&] {
        // Still pending means that start has not run, and the wait is cut to zero; the zero delay
        // lets this handler return before the long work begins. When the patience of 500 ms ran
        // out first, a late frame changes nothing.
        if (starting.IsPending())
            starting = scheduler.CallAfter(0s, start);
    };
    QQuickWindow& window = app.stage.Window();
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, on_first_frame, Qt::SingleShotConnection);
    app.ShowLogo();
    Show(window);
    QGuiApplication::exec();
    // The desktop outlives the App, and its log callback refers to the App's vault.
    desktop.SetLog({});

    // Asked while the App still exists; the exception turns the loss into a message and a failure
    // code in main.
    if (app.HasLostChanges())
        throw std::runtime_error("the latest changes could not be saved");
    return EXIT_SUCCESS;
}

int Run(std::span<char*> command) {
    bool diagnostics = false;
    for (const std::string_view argument : command.subspan(1)) {
        if (argument == "--help") {
            std::cout << kHelp;
            return EXIT_SUCCESS;
        }
        if (argument == "--version") {
            std::cout << Product::kName << ' ' << Product::Version() << '\n';
            return EXIT_SUCCESS;
        }
        if (argument != "--diagnostics")
            throw std::runtime_error("unknown option " + std::string(argument) + "; see keyfold --help");
        diagnostics = true;
    }

    // Comes after the options, so that help, version and a wrong option end before the process is
    // changed, and before anything here creates a Qt application or a scheduler.
    Process::Prepare();
    auto configuration = ReadConfiguration(diagnostics);
    // The pointer leads into configuration, which stays in place until Explain returns.
    if (const auto* failure = std::get_if<StartFailure>(&configuration))
        return Explain(*failure, command.front());
    return Open(std::get<AppSetup>(std::move(configuration)), command.front());
}

}  // namespace
}  // namespace keyfold

int main(int argc, char** argv) {
    try {
        return keyfold::Run({argv, argv + argc});
    } catch (const std::exception& error) {
        keyfold::Complain(error.what());
        return EXIT_FAILURE;
    }
}

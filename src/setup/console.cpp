#include "setup/console.h"

#include <iostream>
#include <system_error>

#include <termios.h>
#include <unistd.h>

namespace keyfold::Console {
namespace {

class HiddenTyping {
public:
    HiddenTyping() {
        Require(tcgetattr(STDIN_FILENO, &saved_));
        termios hidden = saved_;
        hidden.c_lflag = (hidden.c_lflag & ~ECHO) | ECHONL;
        Require(tcsetattr(STDIN_FILENO, TCSANOW, &hidden));
    }
    HiddenTyping(const HiddenTyping&) = delete;
    HiddenTyping& operator=(const HiddenTyping&) = delete;
    ~HiddenTyping() { tcsetattr(STDIN_FILENO, TCSANOW, &saved_); }

private:
    static void Require(int result) {
        if (result != 0)
            throw std::system_error(errno, std::generic_category(), "the terminal cannot hide what you type");
    }

    termios saved_{};
};

}  // namespace

bool IsInteractive() {
    return isatty(STDIN_FILENO) == 1;
}

std::string Ask(std::string_view question) {
    if (IsInteractive())
        std::cerr << question << ": ";
    std::string answer;
    std::getline(std::cin, answer);
    if (answer.ends_with('\r'))
        answer.pop_back();
    return answer;
}

std::string AskSecret(std::string_view question) {
    if (!IsInteractive())
        return Ask(question);
    const HiddenTyping hidden;
    return Ask(question);
}

}  // namespace keyfold::Console

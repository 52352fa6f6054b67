#include <iostream>

#include <QCoreApplication>

#include "tests/fuzz/fuzz.h"
#include "tests/support/fixtures.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    keyfold::Check(argc == 2 && !std::filesystem::is_empty(argv[1]), "the argument is a folder of inputs");
    keyfold::Fuzz({});
    for (const std::filesystem::path& file : std::filesystem::directory_iterator(argv[1])) {
        std::cout << file.filename().string() << std::endl;
        keyfold::Fuzz(keyfold::ReadBytes(file));
    }
}

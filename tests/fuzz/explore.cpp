/*
 * Lets libFuzzer drive `Fuzz`, with one application object made before the first input and kept
 * for the whole process.
 */
#include <QCoreApplication>

#include "tests/fuzz/fuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static const QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    keyfold::Fuzz({data, size});
    return 0;
}

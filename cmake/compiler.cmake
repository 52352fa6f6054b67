if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
    message(FATAL_ERROR
        "Keyfold needs clang 16 or newer, not ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}: "
        "g++ 12 miscompiles its coroutines without a warning. Run scripts/build, which installs clang.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wimplicit-fallthrough -Werror
                    -Wno-missing-field-initializers -fstack-protector-strong)
add_link_options(-fuse-ld=lld LINKER:--as-needed LINKER:--gc-sections LINKER:-z,relro)

if(KEYFOLD_SANITIZERS)
    add_compile_options(-fsanitize=${KEYFOLD_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer
                        -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitizer_ignore_list.txt)
    add_link_options(-fsanitize=${KEYFOLD_SANITIZERS})
endif()

# Qt's lower-case keywords (signals, slots, emit) are macros that would take any name of the same spelling; the
# code says Q_SIGNALS, Q_SLOTS and Q_EMIT instead.
add_compile_definitions(QT_NO_KEYWORDS)

# keyfold_precompile(<target> [<header>...])
#
# Parses once what nearly every source of the target includes.
function(keyfold_precompile target)
    target_precompile_headers(${target} PRIVATE <algorithm> <chrono> <coroutine> <filesystem> <functional> <map>
                              <memory> <mutex> <set> <thread> <variant> <QString> ${ARGN})
endfunction()

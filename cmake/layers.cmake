# keyfold_layer(<name> [PUBLIC <libraries>...] [PRIVATE <libraries>...])
#
# Makes the library keyfold_<name> from every source in the current folder but main.cpp. Its headers are
# reached as "<name>/header.h", and only by targets that link it, so an include that points upward fails.
function(keyfold_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC;PRIVATE")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(keyfold_${name} STATIC ${sources})
    target_link_libraries(keyfold_${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})

    set(include_root ${PROJECT_BINARY_DIR}/layers/${name})
    file(MAKE_DIRECTORY ${include_root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${name} SYMBOLIC)
    target_include_directories(keyfold_${name} PUBLIC ${include_root})
endfunction()

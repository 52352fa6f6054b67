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
    keyfold_precompile(keyfold_${name})

    set(include_root ${PROJECT_BINARY_DIR}/layers/${name})
    file(MAKE_DIRECTORY ${include_root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${name} SYMBOLIC)
    target_include_directories(keyfold_${name} PUBLIC ${include_root})
endfunction()

# keyfold_qml_module(<layer> <uri> [<imported uri>...])
#
# Makes a layer's QML_ELEMENT classes and scene files a QML module. A file's type is its name in PascalCase:
# message_dialog_scene.qml is MessageDialogScene. Importing the module imports the named ones too.
# qmllint sees base classes and property types only where they are spelled with their namespace.
function(keyfold_qml_module name uri)
    file(GLOB_RECURSE scene_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.qml)
    foreach(file IN LISTS scene_files)
        cmake_path(GET file STEM stem)
        string(REPLACE "_" ";" words ${stem})
        set(type "")
        foreach(word IN LISTS words)
            string(SUBSTRING ${word} 0 1 first)
            string(SUBSTRING ${word} 1 -1 rest)
            string(TOUPPER ${first} first)
            string(APPEND type ${first}${rest})
        endforeach()
        file(STRINGS ${file} singleton REGEX "^pragma Singleton")
        set_source_files_properties(${file} PROPERTIES QT_QML_SOURCE_TYPENAME ${type})
        if(singleton)
            set_source_files_properties(${file} PROPERTIES QT_QML_SINGLETON_TYPE ON)
        endif()
    endforeach()

    # The generated type registration includes each header by its bare name.
    file(GLOB_RECURSE folders CONFIGURE_DEPENDS *.h)
    list(TRANSFORM folders REPLACE "/[^/]*$" "")
    list(REMOVE_DUPLICATES folders)
    target_include_directories(keyfold_${name} PRIVATE ${folders})

    target_precompile_headers(keyfold_${name} PRIVATE <QQuickItem> <QQuickWindow> <QtQml/qqmlprivate.h>)

    # Otherwise moc overlooks a header that has been added since the last build.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/keyfold_${name}_autogen/timestamp)
    set_target_properties(keyfold_${name} PROPERTIES AUTOMOC ON QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    string(REPLACE "." "/" module_path ${uri})
    qt_add_qml_module(keyfold_${name}
        URI ${uri}
        VERSION 1.0
        IMPORTS QtQuick ${ARGN}
        IMPORT_PATH ${PROJECT_BINARY_DIR}/qml
        OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml/${module_path}
        RESOURCE_PREFIX /qml
        QML_FILES ${scene_files})
    target_link_libraries(keyfold_${name} INTERFACE keyfold_${name}plugin)
endfunction()

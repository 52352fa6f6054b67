# keyfold_texts(<layer>)
#
# Gathers every texts.json below the current folder, each a list of {"name", "ja", "en"}, into the layer's text
# table, the resource :/texts.json. The Japanese text is the key. Code reaches it as Texts::kName, from
# "<layer>/texts.h", and scene files as Texts.name, so a name must not be a keyword of JavaScript.
function(keyfold_texts layer)
    file(GLOB_RECURSE tables CONFIGURE_DEPENDS texts.json)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tables})

    set(id 0)
    foreach(table IN LISTS tables)
        file(READ ${table} rows)
        string(JSON count LENGTH "${rows}")
        foreach(number RANGE 1 ${count})
            math(EXPR index "${number} - 1")
            string(JSON row GET "${rows}" ${index})
            string(JSON name GET "${row}" name)
            _keyfold_quoted_member(japanese "${row}" ja)
            _keyfold_quoted_member(english "${row}" en)
            if(DEFINED key_of_${name})
                if(NOT key_of_${name} STREQUAL japanese)
                    message(SEND_ERROR "${table}: another text is already named ${name}")
                endif()
                continue()
            endif()
            set(key_of_${name} "${japanese}")

            string(SUBSTRING ${name} 0 1 first)
            string(SUBSTRING ${name} 1 -1 rest)
            string(TOLOWER ${first} first)
            math(EXPR id "${id} + 1")
            string(APPEND constants "inline constexpr const char* k${name} = ${japanese};\n")
            string(APPEND properties "    readonly property string ${first}${rest}: ${japanese}\n")
            string(APPEND asset "${separator}{\"Id\": ${id}, \"Texts\": [${japanese}, ${english}]}")
            set(separator ",\n")
        endforeach()
    endforeach()

    set(folder ${CMAKE_CURRENT_BINARY_DIR}/texts)
    file(CONFIGURE OUTPUT ${folder}/${layer}/texts.h @ONLY
         CONTENT "#pragma once\n\nnamespace keyfold::Texts {\n@constants@}\n")
    file(CONFIGURE OUTPUT ${folder}/texts.qml @ONLY
         CONTENT "pragma Singleton\nimport QtQuick\n\nQtObject {\n@properties@}\n")
    file(CONFIGURE OUTPUT ${folder}/texts.json @ONLY CONTENT "{\"Rows\": [\n@asset@\n]}\n")

    target_include_directories(keyfold_${layer} PUBLIC ${folder})
    set_source_files_properties(${folder}/texts.qml PROPERTIES
        QT_QML_SOURCE_TYPENAME Texts QT_QML_SINGLETON_TYPE ON QT_RESOURCE_ALIAS texts.qml)
    qt_target_qml_sources(keyfold_${layer} QML_FILES ${folder}/texts.qml NO_CACHEGEN)
    qt_add_resources(keyfold_${layer} texts PREFIX / BASE ${folder} FILES ${folder}/texts.json)
endfunction()

# A member of a JSON object as a string literal that JSON, C++ and QML all read alike.
function(_keyfold_quoted_member result object member)
    string(JSON text GET "${object}" ${member})
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    set(${result} "\"${text}\"" PARENT_SCOPE)
endfunction()

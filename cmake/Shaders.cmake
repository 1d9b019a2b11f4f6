# Copies the text of content/shaders into a library, so that the engine can draw before any content is loaded.
function(wayfarer_embed_shaders target)
    set(folder ${PROJECT_SOURCE_DIR}/content/shaders)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.glsl)
    set(entries "")
    foreach(file ${files})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder}/${file})
        file(READ ${folder}/${file} text)
        string(REPLACE .glsl "" name ${file})
        string(APPEND entries "{\"${name}\", R\"glsl(${text})glsl\"},\n")
    endforeach()

    set(generated ${PROJECT_BINARY_DIR}/generated/shaders)
    file(CONFIGURE OUTPUT ${generated}/BuiltInShaders.inc CONTENT "@entries@" @ONLY)
    set_property(SOURCE src/engine/render/shaders/BuiltInShaders.cpp TARGET_DIRECTORY ${target}
                 APPEND PROPERTY INCLUDE_DIRECTORIES ${generated})
endfunction()

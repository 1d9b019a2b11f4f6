# Runs buildtools/reflect over each source folder, and compiles what it writes.

option(WAYFARER_WEAK_REFLECTION "Link even when a reflected member is declared but not yet defined" OFF)

find_path(LIBCLANG_INCLUDE clang-c/Index.h PATHS /usr/lib/llvm-16/include REQUIRED)
find_library(LIBCLANG clang-16 PATHS /usr/lib/llvm-16/lib REQUIRED)

file(GLOB generator_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/buildtools/reflect/*.cpp)
add_executable(reflect ${generator_sources})
target_include_directories(reflect SYSTEM PRIVATE ${LIBCLANG_INCLUDE})
target_link_libraries(reflect PRIVATE ${LIBCLANG})
target_compile_options(reflect PRIVATE -fno-sanitize=all)
target_link_options(reflect PRIVATE -fno-sanitize=all)

# The command for the headers that lie directly in `folder`.
function(wayfarer_reflect_folder result target folder headers precompiled)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
    string(REGEX MATCH "^[^/]+" include_root ${relative})
    set(output ${PROJECT_BINARY_DIR}/reflection/${relative}/Reflected.cpp)
    set(pch ${PROJECT_BINARY_DIR}/${precompiled}.pch)
    separate_arguments(flags NATIVE_COMMAND "${CMAKE_CXX_FLAGS}")
    add_custom_command(
        OUTPUT ${output}
        COMMAND reflect ${output} ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${include_root} ${headers}
                -- ${flags} ${WAYFARER_LANGUAGE_FLAGS} -w -include-pch ${pch}
                "-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,;-I>"
        DEPENDS reflect ${pch}
        DEPFILE ${output}.d
        COMMAND_EXPAND_LISTS VERBATIM
        COMMENT "Reflecting ${relative}")
    set(${result} ${${result}} ${output} PARENT_SCOPE)
endfunction()

# wayfarer_reflect(<target> FOLDERS ... USES ... PRECOMPILED <header name>)
# Makes the object library <target> from the headers beneath FOLDERS, unless there are none.
function(wayfarer_reflect target)
    cmake_parse_arguments(arg "" "PRECOMPILED" "FOLDERS;USES" ${ARGN})
    list(TRANSFORM arg_FOLDERS APPEND /*.h OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE all_headers CONFIGURE_DEPENDS ${patterns})
    if(NOT all_headers)
        return()
    endif()
    foreach(header ${all_headers})
        cmake_path(GET header PARENT_PATH folder)
        list(APPEND folders ${folder})
        list(APPEND "headers_in_${folder}" ${header})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    foreach(folder ${folders})
        set(headers "headers_in_${folder}")
        wayfarer_reflect_folder(generated ${target} ${folder} "${${headers}}" ${arg_PRECOMPILED})
    endforeach()

    add_library(${target} OBJECT ${generated})
    target_link_libraries(${target} PRIVATE ${arg_USES})
    target_compile_options(${target} PRIVATE -fno-access-control -w -Wno-invalid-offsetof -g0)
    wayfarer_use_precompiled(${target} ${arg_PRECOMPILED})
    if(WAYFARER_WEAK_REFLECTION)
        set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
                     sh ${PROJECT_SOURCE_DIR}/cmake/weaken.sh ${CMAKE_CXX_COMPILER_LAUNCHER})
    endif()
endfunction()

# The .cpp files beneath some folders, other than a program's main.cpp.
function(wayfarer_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Every program that uses `layer` gets all the files of the object library `objects`.
function(wayfarer_link_whole layer objects)
    target_sources(${layer} INTERFACE $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:${objects}>>)
endfunction()

# wayfarer_layer(<name> FOLDERS ... USES ... [PRECOMPILED <header name>])
# A library that is always linked whole, since classes are also reached by name. Its files compile in
# <name>_objects, side by side with those of the layers that it uses.
function(wayfarer_layer name)
    cmake_parse_arguments(arg "" "PRECOMPILED" "FOLDERS;USES" ${ARGN})
    if(NOT arg_PRECOMPILED)
        set(arg_PRECOMPILED Common)
    endif()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${arg_USES})

    wayfarer_reflect(${name}_reflection FOLDERS ${arg_FOLDERS} USES ${arg_USES} PRECOMPILED ${arg_PRECOMPILED})
    if(TARGET ${name}_reflection)
        wayfarer_link_whole(${name} ${name}_reflection)
    endif()

    wayfarer_sources(sources ${arg_FOLDERS})
    if(NOT sources)
        return()
    endif()
    add_library(${name}_objects OBJECT ${sources})
    target_link_libraries(${name}_objects PRIVATE ${arg_USES})
    wayfarer_use_precompiled(${name}_objects ${arg_PRECOMPILED})
    wayfarer_link_whole(${name} ${name}_objects)
endfunction()

# wayfarer_program(<name> SOURCES ... USES ...)
function(wayfarer_program name)
    cmake_parse_arguments(arg "" "" "SOURCES;USES" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_USES})
    wayfarer_use_precompiled(${name} Common)
endfunction()

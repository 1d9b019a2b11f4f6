# Compiler flags, the shared compile cache and precompiled headers.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

set(WAYFARER_LANGUAGE_FLAGS -std=c++20 -fwrapv -ffp-contract=off -fPIE -pthread -DGLM_FORCE_CTOR_INIT
    -DGLM_ENABLE_EXPERIMENTAL)
add_compile_options(${WAYFARER_LANGUAGE_FLAGS} -fdebug-compilation-dir=. -Wall -Wextra -Werror -Wdouble-promotion
                    -Wno-missing-field-initializers)
add_link_options(-fuse-ld=mold -Wl,--as-needed)
include_directories(${PROJECT_SOURCE_DIR}/src)

# Paths reach the cache relative to the checkout, so that several checkouts share its entries.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Precompiles cmake/pch/<name>.h. CMake's own support writes absolute paths into the result, which no other checkout
# could then share; here the cache goes by a digest of the preprocessed text.
function(wayfarer_precompile name)
    set(header ${PROJECT_SOURCE_DIR}/cmake/pch/${name}.h)
    set(output ${PROJECT_BINARY_DIR}/${name}.pch)
    separate_arguments(flags NATIVE_COMMAND "${CMAKE_CXX_FLAGS}")
    set(compile ${CMAKE_CXX_COMPILER} ${flags} ${WAYFARER_LANGUAGE_FLAGS} -x c++-header ${header})
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${compile} -E -P -dD | sha256sum > ${output}.sum
        COMMAND ${compile} -fpch-instantiate-templates -Xclang -fno-pch-timestamp -MD -MF ${output}.d -o ${output}
        DEPENDS ${header}
        DEPFILE ${output}.d
        COMMENT "Precompiling ${name}.h")
    add_custom_target(${name}_pch DEPENDS ${output})
endfunction()

function(wayfarer_use_precompiled target name)
    set(output ${PROJECT_BINARY_DIR}/${name}.pch)
    add_dependencies(${target} ${name}_pch)
    target_compile_options(${target} PRIVATE "SHELL:-include-pch \"${output}\"")
    get_target_property(sources ${target} SOURCES)
    set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS ${output})
endfunction()

wayfarer_precompile(Common)
wayfarer_precompile(Tests)

# The `content` target: generates the sample's art, and packs it with content/ into the build folder.

set(WAYFARER_CONTENT ${PROJECT_BINARY_DIR}/content)
set(WAYFARER_SERVER_CONTENT ${PROJECT_BINARY_DIR}/server-content)
set(generated_art ${PROJECT_BINARY_DIR}/generated-art)

wayfarer_sources(art_sources buildtools/art)
wayfarer_program(generate_art SOURCES ${art_sources} USES base PkgConfig::Engine PkgConfig::Fonts)
target_include_directories(generate_art PRIVATE buildtools)
add_custom_command(
    OUTPUT ${generated_art}.stamp
    COMMAND generate_art ${generated_art}
    COMMAND ${CMAKE_COMMAND} -E touch ${generated_art}.stamp
    DEPENDS generate_art
    COMMENT "Generating the sample's art")

wayfarer_layer(packer FOLDERS buildtools/pack USES engine)
target_include_directories(packer INTERFACE buildtools)
wayfarer_program(pack SOURCES buildtools/pack/main.cpp USES packer)

# Runs in every build: the packer itself sees what has changed.
file(GLOB cooking_sources CONFIGURE_DEPENDS buildtools/pack/Cooking.cpp src/engine/navigation/*Bak*.cpp)
add_custom_target(content ALL
    COMMAND pack ${generated_art} ${PROJECT_SOURCE_DIR}/content --output ${WAYFARER_CONTENT}
            --server ${WAYFARER_SERVER_CONTENT} --cache ${PROJECT_BINARY_DIR}/pack-cache
            --cooking-sources ${cooking_sources}
    DEPENDS ${generated_art}.stamp
    COMMENT "Packing the content")

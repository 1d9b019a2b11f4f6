# The message classes, generated from src/proto/*.proto. Include them as "proto/kprotocol.pb.h", from .cpp files only.
find_program(PROTOC protoc REQUIRED)

set(proto_out ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${proto_out})
file(GLOB schemas CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/proto/*.proto)

set(proto_sources)
set(proto_headers)
foreach(schema ${schemas})
    cmake_path(GET schema STEM name)
    add_custom_command(
        OUTPUT ${proto_out}/proto/${name}.pb.cc ${proto_out}/proto/${name}.pb.h
        COMMAND ${PROTOC} --proto_path=${CMAKE_SOURCE_DIR}/src --cpp_out=${proto_out} ${schema}
        DEPENDS ${schema}
        COMMENT "Generating messages from ${name}.proto")
    list(APPEND proto_sources ${proto_out}/proto/${name}.pb.cc)
    list(APPEND proto_headers ${proto_out}/proto/${name}.pb.h)
endforeach()

add_library(messages STATIC ${proto_sources} ${proto_headers})
target_include_directories(messages SYSTEM PUBLIC ${proto_out})
target_link_libraries(messages PUBLIC PkgConfig::Game)
target_compile_options(messages PRIVATE -w -g0)

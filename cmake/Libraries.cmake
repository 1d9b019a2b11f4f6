# The system libraries, grouped by the layer that uses them. packages.txt names their Debian packages.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(fmt REQUIRED)

pkg_check_modules(Engine REQUIRED IMPORTED_TARGET
    sdl2 glesv2 stb tinygltf bullet openal opus libavformat libavcodec libavutil libswresample libswscale libcurl
    libsecret-1 libzstd liblz4 libxxhash)
pkg_check_modules(Fonts REQUIRED IMPORTED_TARGET freetype2 fontconfig)
pkg_check_modules(Game REQUIRED IMPORTED_TARGET lua5.4-c++ protobuf pugixml)
# Lua is linked in whole: every call between a script and the client makes several calls into it, and each call into
# a shared library goes through one more jump.
find_library(LUA_ARCHIVE NAMES liblua5.4-c++.a REQUIRED)
get_target_property(game_links PkgConfig::Game INTERFACE_LINK_LIBRARIES)
list(TRANSFORM game_links REPLACE "^.*/liblua5\\.4-c\\+\\+\\.so$" "${LUA_ARCHIVE}")
set_target_properties(PkgConfig::Game PROPERTIES INTERFACE_LINK_LIBRARIES "${game_links}")
pkg_check_modules(HttpServer REQUIRED IMPORTED_TARGET cpp-httplib)

add_library(navigation_libraries INTERFACE)
target_link_libraries(navigation_libraries INTERFACE Recast Detour)

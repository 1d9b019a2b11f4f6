#pragma once

#include <span>
#include <string_view>

/// A file of content/shaders, which the build copies into the program.
struct BuiltInShaderFile {
    std::string_view path;  ///< "LitColor" or "include/Lit"
    std::string_view text;
};

std::span<const BuiltInShaderFile> BuiltInShaderFiles();

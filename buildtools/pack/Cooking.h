#pragma once

#include <functional>
#include <string>
#include <string_view>

/// Gives the bytes of another file of the content, by its path. The file being cooked must refer to it.
using ReadContent = std::function<std::string(std::string_view path)>;

/// How a source file becomes what its bundle holds.
struct Recipe {
    std::string sourceExtension;
    std::string resultExtension;
    /// None for a file that is only renamed. Results are kept until the file, or one that it refers to, changes.
    std::string (*cook)(const std::string& source, const ReadContent& read) = nullptr;
};

/// Null for a file that is packed as it stands.
const Recipe* RecipeFor(std::string_view extension);

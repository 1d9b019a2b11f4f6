/*
 * Keeps a process-wide list of file types and picks one for a path by its ending, with plain text
 * as the fallback. Bundle code keeps the chosen type's address and uses it to strip the extension
 * and to decode the file.
 */
#include "engine/bundle/AssetTypes.h"

#include <deque>

#include "base/Immortal.h"
#include "base/Text.h"
#include "engine/bundle/TextAsset.h"

namespace {

// Bundles point at the types, so they must not move when one is added.
std::deque<AssetType>& Registered() { return Immortal<std::deque<AssetType>>(); }

const AssetType& PlainText() {
    static const AssetType type{"", AssetRank::Text,
                                [](AssetSource& source) { return New<TextAsset>(std::move(source.bytes)); }};
    return type;
}

}  // namespace

bool AssetTypes::Register(AssetType type) {
    Registered().push_back(std::move(type));
    return true;
}

const AssetType& AssetTypes::Of(std::string_view path) {
    const AssetType* best = &PlainText();
    for (const AssetType& type : Registered()) {
        const size_t length = type.extension.size();
        // Starts from the empty extension of plain text and accepts only a longer one, so of two
        // types with equal extensions the one registered first stays.
        if (length <= best->extension.size() || length > path.size()) continue;
        if (Text::EqualsIgnoreCase(path.substr(path.size() - length), type.extension)) best = &type;
    }
    return *best;
}

std::string_view AssetTypes::WithoutExtension(std::string_view path) { return WithoutExtension(path, Of(path)); }

std::string_view AssetTypes::WithoutExtension(std::string_view path, const AssetType& type) {
    if (const size_t length = type.extension.size()) return path.substr(0, path.size() - length);
    // The slash is searched for too, so that a dot in a folder's name is not cut at: "a.b/c" stays
    // whole, while "a/notes.v2.txt" becomes "a/notes.v2".
    const size_t last = path.find_last_of("./");
    return last != path.npos && path[last] == '.' ? path.substr(0, last) : path;
}

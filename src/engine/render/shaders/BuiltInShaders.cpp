/*
 * Returns a view of a static table, valid throughout the run.
 */
#include "engine/render/shaders/BuiltInShaders.h"

std::span<const BuiltInShaderFile> BuiltInShaderFiles() {
    static constexpr BuiltInShaderFile kFiles[] = {
#include "BuiltInShaders.inc"
    };
    return kFiles;
}

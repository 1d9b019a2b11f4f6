/*
 * Decodes the input as a material, with a callback that answers null to every request.
 */
#include "engine/render/shaders/Material.h"
#include "fuzz/Fuzzer.h"

static const Fuzzer kFuzzer("Material", [](ByteView input) {
    Material::Decode(AsText(input), "Fuzzed", [](std::string_view, std::string_view) { return nullptr; });
});

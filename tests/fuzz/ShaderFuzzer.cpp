/*
 * Parses the input as shader source and drops the result.
 */
#include "engine/render/shaders/ShaderSource.h"
#include "fuzz/Fuzzer.h"

static const Fuzzer kFuzzer("Shader", [](ByteView input) { ShaderSource::Parse(AsText(input)); });

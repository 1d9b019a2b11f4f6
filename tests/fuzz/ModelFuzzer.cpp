#include "engine/animation/ModelImport.h"
#include "engine/scene/Template.h"
#include "fuzz/Fuzzer.h"

static const Fuzzer kFuzzer("Model", [](ByteView input) {
    NoAssets assets;
    DestroyNow(ImportModel(input, "Model", assets));
});

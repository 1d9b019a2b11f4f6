#include "engine/animation/ModelImport.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Template.h"
#include "fuzz/Fuzzer.h"

static const Fuzzer kFuzzer("Model", [](ByteView input) {
    NoAssets assets;
    DestroyNow(ImportModel(input, "Model", assets));
    // The frame lets go of what was destroyed, and of what waited for it to start, so that none outlives its input.
    FrameLoop::RunFrame();
});

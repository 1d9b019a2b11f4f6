#include <benchmark/benchmark.h>

#include <stdexcept>

#include "Figure.h"
#include "engine/scene/SceneObject.h"
#include "tasks/cutscene/ActionList.h"
#include "tasks/cutscene/CutScene.h"

namespace {

/// A cut scene's runner steps its lists at every fixed engine step: one step of a list of 200 waits of no length, so
/// that the steps pass from node to node.
const Figure kStep("cutscene.step", 0, [] {
    std::string text;
    for (int32_t n = 0; n < 200; ++n) text += n == 0 ? "wait# 0" : "\nwait# 0";
    const Ref<ActionList> list = SceneObject::Create("list")->AddComponent<ActionList>();
    const Ref<CutScene> scene = SceneObject::Create("scene")->AddComponent<CutScene>();
    list->Load(text, scene);
    if (list->Nodes().Count() != 200) throw std::runtime_error("The list did not load its 200 nodes");
    list->Execute(scene);
    ActionSystem& runner = ActionSystem::singleton();
    const double allocations = Allocations([&] { runner.Step(); });
    if (list->CurrentContext()->GetCurrActionIndex() != 50 || list->CurrentContext()->HasEnd())
        throw std::runtime_error("The steps did not pass from node to node");
    return allocations;
});

}  // namespace

#include <stdexcept>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "fuzz/Fuzzer.h"
#include "tasks/cutscene/ActionList.h"
#include "tasks/cutscene/ActionLoader.h"
#include "tasks/cutscene/ActionNode.h"
#include "tasks/cutscene/CutScene.h"

namespace {

constexpr int32_t kFrames = 6;
constexpr double kFrameSeconds = 0.05;

/// Each list of the cut scene writes what it read, and that reads back as the same kinds and writes alike.
void CheckRoundTrip(const CutScene& cutScene) {
    for (const Ref<ActionList>& list : cutScene.Owner()->GetComponentsInChildren<ActionList>(Hidden::Include)) {
        const std::string saved = ActionLoader().Save(list->Nodes());
        const List<Ref<ActionNodeBase>> again = ActionLoader().Load(saved, list->cutScene);
        if (again.Count() != list->Nodes().Count()) throw std::logic_error("A list read back with other nodes");
        for (int32_t i = 0; i < again.Count(); ++i)
            if (again[i]->GetTypeName() != list->Nodes()[i]->GetTypeName()) throw std::logic_error("A node changed");
        if (ActionLoader().Save(again) != saved) throw std::logic_error("A list did not save alike once read back");
        for (const Ref<ActionNodeBase>& node : again) node->ReleaseResource();
    }
}

/// A cut-scene template as a bundle carries it: it is made, wakes with its lists, runs a few frames and is destroyed.
void Feed(ByteView input) {
    static const Ref<SteppedClock> clock = [] {
        const Ref<SteppedClock> stepped = New<SteppedClock>();
        Time::SetClock(stepped);
        return stepped;
    }();
    NoAssets assets;
    const Ref<SceneObject> original = LoadTemplate(AsText(input), "CutScene", assets);
    const Ref<SceneObject> made = Instantiate(original);
    DestroyNow(original);
    if (const Ref<CutScene> cutScene = made->GetComponent<CutScene>()) CheckRoundTrip(*cutScene);
    for (int32_t frame = 0; frame < kFrames; ++frame) {
        clock->Advance(kFrameSeconds);
        FrameLoop::RunFrame();
    }
    DestroyNow(made);
    FrameLoop::RunFrame();
}

const Fuzzer kFuzzer("CutSceneTemplate", Feed);

}  // namespace

/*
 * Runs the steps that steer a cut scene: starting another list, stopping the scene, changing the
 * time scale and showing the next dialog line. The time scale step counts unscaled time and the
 * dialog step scaled time, so slow motion stretches a dialog but not its own duration.
 */
#include "tasks/cutscene/ActionNodesFlow.h"

#include "base/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "tasks/cutscene/ActionList.h"
#include "tasks/cutscene/ActionLoader.h"
#include "tasks/cutscene/CutScene.h"
#include "tasks/cutscene/CutSceneMgr.h"

void ActionNodeBeginAction::OnBegin() {
    if (actionToBegin) actionToBegin->Execute(CutSceneOf(*this));
}

void ActionNodeBeginAction::Load(ActionLoader& loader) {
    const Ref<SceneObject> object = loader.LoadObjectRef();
    actionToBegin = object ? object->GetComponent<ActionList>() : nullptr;
}

void ActionNodeBeginAction::Save(ActionLoader& loader) const {
    loader.SaveObjectRef(actionToBegin ? actionToBegin->Owner() : nullptr);
}

void ActionNodeEndCutScene::OnBegin() { CutSceneMgr::Instance().StopCurCutScene(); }

void ActionSetTimeScalarNode::OnBegin() {
    elapsedTime = 0;
    prevScalar = Time::Scale();
    Time::SetScale(scalarFactor);
}

void ActionSetTimeScalarNode::OnUpdate() {
    // At a factor of 0 scaled time would stand still and the node would never end.
    elapsedTime += Time::UnscaledDelta();
    if (elapsedTime > duration) EndAction();
}

void ActionSetTimeScalarNode::OnEnd() { Time::SetScale(1); }

void ActionSetTimeScalarNode::Load(ActionLoader& loader) {
    scalarFactor = loader.LoadFloat();
    duration = loader.LoadFloat();
}

void ActionSetTimeScalarNode::Save(ActionLoader& loader) const {
    loader.SaveFloat(scalarFactor);
    loader.SaveFloat(duration);
}

void ActionDoDialogNode::OnBegin() {
    const Ref<CutScene> scene = CutSceneOf(*this);
    // Without a scene the length is 0, which ends the node on its first update.
    dur = scene ? scene->DoNextDialog() : 0;
}

void ActionDoDialogNode::OnUpdate() {
    // With 2 seconds left and scaled steps of 0.5, the fourth update reaches 0 and ends the node.
    dur -= Time::Delta();
    if (dur <= 0) EndAction();
}

std::string ActionBeginAction::GetDescString() const {
    return Format("開始動作：{0}", GetComponentObjName(node ? node->actionToBegin : nullptr));
}

std::string ActionSetTimeScalar::GetDescString() const {
    return node ? Format("設置時間縮放為{0}, 持續{1}秒", node->scalarFactor, node->duration) : Name();
}

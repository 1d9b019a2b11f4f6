/*
 * Moves, places, animates, attaches, kills and hides the models of cut-scene actors. A node reads
 * its fields through the loader, goes from the actor to its model when it acts, and sets its ended
 * flag in OnBegin or in OnUpdate. Load and Save must keep the same field order, since the text
 * holds values by position. Marker objects made while loading belong to the node and are destroyed
 * when its resources are released. The proxies at the end turn a node into a line of text for the
 * editor.
 */
#include "tasks/cutscene/ActionNodesActors.h"

#include "actors/GameActor.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tasks/cutscene/ActionLoader.h"
#include "tasks/cutscene/CutSceneActor.h"

namespace {

/// The object of an actor field, for the loader and the descriptions.
Ref<CutSceneActor> LoadActorObject(ActionLoader& loader) {
    // ActorMove and WrapActor store the scene object that carries the actor, while the other kinds
    // here store an actor reference. A field must be saved by the counterpart of the call that
    // reads it.
    const Ref<SceneObject> object = loader.LoadObjectRef();
    return object ? object->GetComponent<CutSceneActor>() : nullptr;
}

void SaveActorObject(ActionLoader& loader, const Ref<CutSceneActor>& actor) {
    loader.SaveObjectRef(actor ? actor->Owner() : nullptr);
}

// The result can be empty even for a valid actor, so callers check the model and not just the
// actor.
Ref<GameActor> ModelOf(const Ref<CutSceneActor>& actor) { return actor ? actor->GetActor() : nullptr; }

/// The greatest distance at which a walking actor counts as arrived.
constexpr float kArrivedDistance = 1.0f;

}  // namespace

void ActionNodeMoveActor::OnBegin() {
    const Ref<GameActor> model = ModelOf(cutSceneActor);
    // Sets off at once when it can. OnUpdate repeats the order, so an actor whose model is missing
    // here can still start later.
    if (model && movePos) model->Move2Pos(movePos->GetTransform()->Position());
}

void ActionNodeMoveActor::OnUpdate() {
    if (!cutSceneActor || !movePos) return EndAction();
    const Ref<GameActor> model = ModelOf(cutSceneActor);
    // Without a model the node stays open and tries again on the next update, whereas a missing
    // actor or place ends it above.
    if (!model) return;
    const Vector3 target = movePos->GetTransform()->Position();
    model->Move2Pos(target);
    // The distance is measured in all three axes. With the target at (0, 0, 0), a model at (1, 0,
    // 0) has arrived, while one at (1, 1, 0) is about 1.41 away and walks on.
    if (glm::distance(target, model->GetTransform()->Position()) <= kArrivedDistance) {
        model->Stand();
        EndAction();
    }
}

void ActionNodeMoveActor::ReleaseResourceImpl() { ActionLoader::ReleaseTransform(movePos); }

void ActionNodeMoveActor::Load(ActionLoader& loader) {
    cutSceneActor = LoadActorObject(loader);
    movePos = loader.LoadTransform();
}

void ActionNodeMoveActor::Save(ActionLoader& loader) const {
    SaveActorObject(loader, cutSceneActor);
    loader.SaveTransform(movePos);
}

void ActionNodeWrapActor::OnBegin() {
    const Ref<GameActor> model = ModelOf(cutSceneActor);
    // Nothing here waits for a model: without one, or without a place, nobody is moved and the
    // node still ends on its first update.
    if (!model || !pos) return;
    model->SetPosition(pos->GetTransform()->Position());
    model->GetTransform()->SetRotation(pos->GetTransform()->Rotation());
}

void ActionNodeWrapActor::ReleaseResourceImpl() { ActionLoader::ReleaseTransform(pos); }

void ActionNodeWrapActor::Load(ActionLoader& loader) {
    cutSceneActor = LoadActorObject(loader);
    pos = loader.LoadTransform();
}

void ActionNodeWrapActor::Save(ActionLoader& loader) const {
    SaveActorObject(loader, cutSceneActor);
    loader.SaveTransform(pos);
}

void ActionNodeActorAnim::OnBegin() {
    if (!actor) return;
    if (const Ref<GameActor> model = actor->GetActor()) {
        // The value matters for Int alone, since a trigger has just a name. A number from the text
        // that is neither kind sets nothing.
        if (paramType == eActorAnimParamType::Trigger)
            model->SetTrigger(varName);
        else if (paramType == eActorAnimParamType::Int)
            model->SetInt(varName, value);
    }
    numFrame = 0;
}

void ActionNodeActorAnim::OnUpdate() {
    // The first update sees 0 and returns, leaving the parameter set; the second sees 1, takes it
    // back if asked to, and ends the node.
    const int32_t before = numFrame++;
    if (before == 0) return;
    if (resetToZeroNextFrame) {
        if (const Ref<GameActor> model = ModelOf(actor)) {
            if (paramType == eActorAnimParamType::Trigger)
                model->ResetTrigger(varName);
            else if (paramType == eActorAnimParamType::Int)
                model->SetInt(varName, 0);
        }
    }
    EndAction();
}

void ActionNodeActorAnim::Load(ActionLoader& loader) {
    actor = loader.LoadActorRef();
    paramType = static_cast<eActorAnimParamType>(loader.LoadInt());
    varName = loader.LoadString();
    value = loader.LoadInt();
    resetToZeroNextFrame = loader.LoadBool();
}

void ActionNodeActorAnim::Save(ActionLoader& loader) const {
    loader.SaveActorRef(actor);
    loader.SaveInt(static_cast<int32_t>(paramType));
    loader.SaveString(varName);
    loader.SaveInt(value);
    loader.SaveBool(resetToZeroNextFrame);
}

void ActionActorToObjectNode::OnBegin() {
    if (const Ref<GameActor> model = ModelOf(actor)) {
        // The agent is off while the model is attached, so that navigation does not move it away
        // from its parent, and on again when there is no parent.
        if (model->navMeshAgent) model->navMeshAgent->SetEnabled(!parent);
        // Without a parent the model stays where it is and moves by itself again.
        if (parent) {
            model->Owner()->SetParent(parent);
            // Zero offset and the identity rotation, scalar part first, put the model exactly on
            // the parent's origin and axes. Both are relative to the parent, so they come after
            // SetParent.
            model->GetTransform()->SetLocalPosition(Vector3(0));
            model->GetTransform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
        }
        model->SetEnabled(!parent);
    }
    EndAction();
}

void ActionActorToObjectNode::Load(ActionLoader& loader) {
    actor = loader.LoadActorRef();
    parent = loader.LoadObjectRef();
}

void ActionActorToObjectNode::Save(ActionLoader& loader) const {
    loader.SaveActorRef(actor);
    loader.SaveObjectRef(parent);
}

void ActionKillActorNode::OnBegin() {
    // An actor without a model is passed over, and the node ends either way.
    if (const Ref<GameActor> model = ModelOf(actor)) model->Kill();
    EndAction();
}

void ActionKillActorNode::Load(ActionLoader& loader) { actor = loader.LoadActorRef(); }

void ActionKillActorNode::Save(ActionLoader& loader) const { loader.SaveActorRef(actor); }

void ActionNodeActorHideAndShow::OnBegin() {
    if (const Ref<GameActor> model = ModelOf(actor))
        model->Owner()->SetActive(show);
    else
        Log::Error("You Must Be Sure(actor != null && actor.GetActor() != null)!!!");
    // Reached after the error as well, so a missing actor does not hold the node open.
    EndAction();
}

void ActionNodeActorHideAndShow::Load(ActionLoader& loader) {
    actor = loader.LoadActorRef();
    show = loader.LoadBool();
}

void ActionNodeActorHideAndShow::Save(ActionLoader& loader) const {
    loader.SaveActorRef(actor);
    loader.SaveBool(show);
}

std::string ActionMoveActor::GetDescString() const {
    if (!node) return Name();
    // Building the text has a side effect: the place marker gains a cube and moves under the
    // proxy's object.
    if (node->movePos) AttachCube(node->movePos);
    return Format("命令{0}移動到{1}", GetComponentObjName(node->cutSceneActor), GetSceneObjName(node->movePos));
}

std::string ActionWrapActor::GetDescString() const {
    if (!node) return Name();
    if (node->pos) AttachCube(node->pos);
    const std::string who =
        node->cutSceneActor && node->cutSceneActor->localPlayer ? "本地玩家" : GetComponentObjName(node->cutSceneActor);
    return Format("傳送{0} 到 {1}", who, GetSceneObjName(node->pos));
}

std::string ActionActorAnim::GetDescString() const {
    return node ? Format("播放actor {0}動畫 {1}", GetComponentObjName(node->actor), node->varName) : Name();
}

std::string ActionActorToObject::GetDescString() const {
    // Without a node this passes null and shows "未設置", not the proxy's own name.
    return Format("設置actor動畫父節點{0}", GetSceneObjName(node ? node->parent : nullptr));
}

std::string ActionKillActor::GetDescString() const {
    return Format("殺死 {0}", GetComponentObjName(node ? node->actor : nullptr));
}

std::string ActionActorHideAndShow::GetDescString() const {
    if (!node) return Name();
    return Format(node->show ? "顯示{0}" : "隱藏{0}", GetComponentObjName(node->actor));
}

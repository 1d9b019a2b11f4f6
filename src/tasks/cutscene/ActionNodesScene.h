#pragma once

#include "tasks/cutscene/ActionNode.h"

class Camera;
class InstanceHolder;
class ActionPlayAnim;
class ActionAnimatorParam;
class ActionSetCurrCamera;
class ActionShakeCam;
class ActionPlayVfx;
class ActionBGM;
class ActionPlaySound;
class ActionPlayPreBGM;

/// Plays a clip on a scene object's animation player; it does not wait for the clip.
class ActionNodePlayAnim final : public ActionNodeGeneric<ActionNodePlayAnim, ActionPlayAnim> {
public:
    ActionNodePlayAnim() : ActionNodeGeneric("SceneAnim") {}
    void OnBegin() override;
    void OnUpdate() override { EndAction(); }
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    Ref<SceneObject> playOn;
    std::string animName;
};

/// Sets an integer parameter of a scene object's animation controller.
class ActionAnimatorParamNode final : public ActionNodeGeneric<ActionAnimatorParamNode, ActionAnimatorParam> {
public:
    ActionAnimatorParamNode() : ActionNodeGeneric("SetAnimatorParam") {}
    void OnBegin() override;
    void OnUpdate() override { EndAction(); }
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    Ref<SceneObject> animator;
    std::string paramName;
    int32_t paramValue = 0;
};

/// Makes a camera of the cut scene the current one.
class ActionSetCurrCameraNode final : public ActionNodeGeneric<ActionSetCurrCameraNode, ActionSetCurrCamera> {
public:
    ActionSetCurrCameraNode() : ActionNodeGeneric("SetCurrCamera") {}
    void OnBegin() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    Ref<Camera> cam;
};

/// Shakes the cut scene's current camera, when it has one.
class ActionShakeCamNode final : public ActionNodeGeneric<ActionShakeCamNode, ActionShakeCam> {
public:
    ActionShakeCamNode() : ActionNodeGeneric("ShakeCam") {}
    void OnBegin() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    float shakeMag = 0;
    float shakeDuration = 0;
    int32_t shakeCnt = 0;
    float rotate = 0;
};

/// Shows an effect at a place and waits for a while; the effect stays until the cut scene releases its lists.
class ActionNodePlayVfx final : public ActionNodeGeneric<ActionNodePlayVfx, ActionPlayVfx> {
public:
    ActionNodePlayVfx() : ActionNodeGeneric("PlayVfx") {}
    void OnBegin() override;
    void OnUpdate() override;
    void ReleaseResourceImpl() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    std::string assetbundleName;
    std::string vfxName;
    float waitDuration = 0;
    Ref<SceneObject> pos;
    Ref<InstanceHolder> objHolder;
    float elapsedTime = 0;

private:
    void OnLoaded(Ref<InstanceHolder> holder);
};

/// What both sound kinds do: play an audio template with play type 0, which leaves the template its own type, and go
/// on at once.
template <class TNode, class TComp>
class ActionAudioNodeGeneric : public ActionNodeGeneric<TNode, TComp> {
public:
    using ActionNodeGeneric<TNode, TComp>::ActionNodeGeneric;
    void OnBegin() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    int32_t audioId = 0;
};

/// Plays a music template.
class ActionBGMNode final : public ActionAudioNodeGeneric<ActionBGMNode, ActionBGM> {
public:
    ActionBGMNode() : ActionAudioNodeGeneric("BGM") {}
};

/// Plays a plain sound.
class ActionPlaySoundNode final : public ActionAudioNodeGeneric<ActionPlaySoundNode, ActionPlaySound> {
public:
    ActionPlaySoundNode() : ActionAudioNodeGeneric("PlaySound") {}
};

extern template class ActionAudioNodeGeneric<ActionBGMNode, ActionBGM>;
extern template class ActionAudioNodeGeneric<ActionPlaySoundNode, ActionPlaySound>;

/// Plays the loaded map's music again.
class ActionPlayPreBGMNode final : public ActionNodeGeneric<ActionPlayPreBGMNode, ActionPlayPreBGM> {
public:
    ActionPlayPreBGMNode() : ActionNodeGeneric("ActionPlayPreBGM") {}
    void OnBegin() override;
    void Load(ActionLoader& /*loader*/) override {}
    void Save(ActionLoader& /*loader*/) const override {}
};

class ActionPlayAnim final : public ActionComponentGeneric<ActionNodePlayAnim, ActionPlayAnim> {
public:
    std::string GetDescString() const override;
};
class ActionAnimatorParam final : public ActionComponentGeneric<ActionAnimatorParamNode, ActionAnimatorParam> {
public:
    std::string GetDescString() const override;
};
class ActionSetCurrCamera final : public ActionComponentGeneric<ActionSetCurrCameraNode, ActionSetCurrCamera> {
public:
    std::string GetDescString() const override;
};
class ActionShakeCam final : public ActionComponentGeneric<ActionShakeCamNode, ActionShakeCam> {
public:
    std::string GetDescString() const override { return "晃動當前鏡頭"; }
};
class ActionPlayVfx final : public ActionComponentGeneric<ActionNodePlayVfx, ActionPlayVfx> {
public:
    std::string GetDescString() const override;
};
class ActionBGM final : public ActionComponentGeneric<ActionBGMNode, ActionBGM> {
public:
    std::string GetDescString() const override;
};
class ActionPlaySound final : public ActionComponentGeneric<ActionPlaySoundNode, ActionPlaySound> {
public:
    std::string GetDescString() const override;
};
class ActionPlayPreBGM final : public ActionComponentGeneric<ActionPlayPreBGMNode, ActionPlayPreBGM> {
public:
    std::string GetDescString() const override { return "還原背景音樂"; }
};

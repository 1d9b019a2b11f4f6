#pragma once

#include "base/Math.h"
#include "combat/states/StateEffectSetting.h"
#include "core/CSPool.h"

class Actor;
class InstanceHolder;
class Npc;
class SceneObject;

/// One effect that is shown: it follows an entity, or stands where it began.
class StateEffect final : public Object, public IPoolObjectInterface {
public:
    int32_t id = 0;
    uint32_t npcId = 0;
    KE_STATEEFFECT_POSTYPE ePosType{};
    bool bindActive = false;
    bool bindRotate = false;
    /// A loop is shown only while its actor is.
    bool isLoop = false;
    Ref<InstanceHolder> holder;
    /// Followed in place of the entity's body, unless a bone is named.
    Ref<SceneObject> bindObject;
    std::string bindBoneName;
    Vector3 bindOffset;
    /// Of an effect that does not follow.
    Vector3 position;
    Quaternion rotation;

    /// Asks for an instance, or shows the one that it has.
    void Show(std::string_view bundle, std::string_view effectName);
    void Hide();
    /// Puts the instance in its place; call it once the actors have moved.
    void Update();
    void ClearAllData() override;

    Ref<SceneObject> GetBindObject(const Ref<Actor>& actor) const;
    static Vector3 GetBindOffset(const Ref<Npc>& npc, KE_STATEEFFECT_POSTYPE posType);

private:
    /// Empty until it has loaded.
    Ref<SceneObject> Instance() const;
    void OnLoaded(const Ref<InstanceHolder>& loaded);
    void Follow(const Ref<Npc>& npc);

    bool mIsHidden = false;
};

#pragma once

#include "core/Messenger.h"
#include "core/settings/PlayerSettings.h"
#include "engine/render/renderers/MeshRenderer.h"

class AssetHolder;
class InstanceHolder;
enum class eLevelLoadState : int32_t;

/// Loads decorations as the own player comes near them, and hides them again as it leaves.
class AutoLoadObjectByPosition final : public Component {
public:
    /// The camp ids of the map table.
    enum class eCampType : int32_t { None, Wei, Shu, Wu };

    /// What the scene says of one decoration. Distances are on the ground, and squared.
    struct ObjectLoadSetting {
        Ref<Transform> parent;
        /// What is not under "sceneobjs/" comes from the instance pool, and is neither merged nor faded.
        std::string abName;
        std::string resName;
        float maxDistanceSqrForLoad = 0;
        float minDistanceSqrForUnload = 0;
        /// The lowest tier that shows it.
        PlayerSettings::CameraLayaerQuality quality = PlayerSettings::LowLayer;
        /// Merges its meshes by material, and fades it through their "_Fade".
        bool combineMesh = true;
    };

    class ObjectLoadData;

    bool AutoAddShadow = false;
    /// Read once, on creation.
    List<ObjectLoadSetting> LoadDatas;
    /// How far the player moves between two checks, squared.
    float CheckSqrDistance = 100;
    /// The camp on whose maps the decorations stand; `None` for all maps.
    eCampType CampType = eCampType::None;

    bool CheckCamp() const;
    /// Gives back all that was loaded.
    void Release();

private:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnFrame() override;
    void OnDispose() override;
    void OnLevelLoadState(const std::string& sceneName, eLevelLoadState state);
    void AddToUpdate(const Ref<ObjectLoadData>& data);

    List<Ref<ObjectLoadData>> mEntries;
    List<Ref<ObjectLoadData>> mUpdateList;  // those that are fading
    Vector3 mLastCheckPos;
    Subscriptions mSubscriptions;
};

/// One decoration, and how far it has come.
class AutoLoadObjectByPosition::ObjectLoadData final : public Object, public ObjectLoadSetting {
public:
    /// The change of a fade in a second.
    static constexpr float _fadeFactor = 2;

    Vector3 cachedPosition;

    explicit ObjectLoadData(const ObjectLoadSetting& setting) : ObjectLoadSetting(setting) {}

    void Init(bool autoAddShadow, Callback<Ref<ObjectLoadData>> addToUpdateAction);
    void SetDisplayState(bool state);
    /// One step of the fade; false once it is over.
    bool Update();
    /// It is then as if it had never been wanted.
    void Release();

private:
    using MeshGroups = Dictionary<Ref<Material>, List<Ref<MeshRenderer>>>;

    void SetPooledState();
    void ReleasePooled();
    void PlayAnim();
    void SetFadeValue(float value);
    void AddToUpdate() { mAddToUpdateAction(this); }
    void OnInstanceLoad(const Ref<InstanceHolder>& holder);
    void OnAssetLoaded(const Ref<AssetHolder>& holder);
    void InitSceneObject(const Ref<SceneObject>& object);
    void CombineMesh(const Ref<SceneObject>& object);
    static MeshGroups ClassifyMeshs(const List<Ref<MeshRenderer>>& renderers);
    static Ref<MeshRenderer> CombineMesh(const Ref<Transform>& root, int32_t index, const Ref<Material>& material,
                                         const List<Ref<MeshRenderer>>& renderers);

    Ref<AssetHolder> mAssetHolder;
    Ref<InstanceHolder> mObjectHolder;
    Ref<SceneObject> mSceneObject;
    bool mActiveState = false;  // it is wanted
    bool mNeedShadow = false;
    bool mUseInstancePool = false;
    float mFadeValue = 1;
    Callback<Ref<ObjectLoadData>> mAddToUpdateAction;
    List<Ref<MeshRenderer>> mCachedDisplayRenderers;
    PropertyBlock mPropertyBlock;
};

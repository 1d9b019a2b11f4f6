#pragma once

#include <string>

#include "engine/platform/Operation.h"

class SceneObject;

/// Loads a scene from an open bundle and switches to it on a later frame.
///
/// On a switch the old objects are destroyed (but for those kept across scenes), the new ones are created,
/// `sceneLoaded` is raised, and only then do the new components start.
class SceneLoad final : public Operation {
public:
    /// Where `Progress` rests while the scene is ready and its activation is held.
    static constexpr float kHeldProgress = 0.9f;
    static constexpr const char* kExtension = ".scene";

    /// Raised with the scene's own name.
    [[clang::no_destroy]] static inline Callback<std::string> sceneLoaded;

    /// An additive scene joins the objects that are there. A scene that is missing or malformed is logged, and
    /// loads as an empty one, so that whoever waits for it is not left waiting.
    static Ref<SceneLoad> Start(const std::string& name, bool additive = false, bool holdActivation = false);

    float Progress() const override;
    bool IsActivationAllowed() const { return mIsActivationAllowed; }
    void AllowActivation() { mIsActivationAllowed = true; }

    /// Moves each load one stage on. The engine calls it at the start of each frame.
    static void AdvanceAll();
    static void CancelAll();

private:
    void Prepare();
    void Activate();

    std::string mName;
    Ref<SceneObject> mTemplate;
    bool mIsAdditive = false;
    bool mIsReady = false;
    bool mIsActivationAllowed = true;
};

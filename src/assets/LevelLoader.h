#pragma once

#include <string>

#include "base/Ref.h"

class SceneLoad;

/// One scene load, which `ResourceManager` makes and drives.
class LevelLoader final : public Object {
public:
    LevelLoader(std::string_view abName, std::string_view levelName, bool additive)
        : mAbName(abName), mLevelName(levelName), mIsAdditive(additive) {}

    const std::string& AbName() const { return mAbName; }
    const std::string& LevelName() const { return mLevelName; }
    bool IsAdditive() const { return mIsAdditive; }
    bool Is(std::string_view abName, std::string_view levelName) const {
        return mAbName == abName && mLevelName == levelName;
    }
    /// Empty until `LoadScene`.
    const Ref<SceneLoad>& LevelOperation() const { return mOperation; }

    /// Starts the load, with the scene's activation held back.
    void LoadScene();
    /// While activation is held: the scene is ready for it.
    bool IsLevelDone() const;
    float Progress() const;
    void ActiveScene();
    void ResetLoadState();

    /// When the scene was last left.
    float FreeTime = 0;

private:
    std::string mAbName;
    std::string mLevelName;
    bool mIsAdditive;
    Ref<SceneLoad> mOperation;
};

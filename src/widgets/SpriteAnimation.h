#pragma once

#include "engine/scene/Component.h"

/// Steps the object's sprite widget through the sprites of its atlas whose names begin alike.
class SpriteAnimation final : public Component {
public:
    /// Frames follow the order of their names, a shorter name first, so that "a_10" comes after "a_9".
    std::string namePrefix;
    int32_t framesPerSecond = 30;
    bool loop = true;
    /// Sizes the widget to each frame.
    bool fitFrames = false;

    bool IsPlaying() const { return mPlaying; }
    void Play() { mPlaying = true; }
    void Pause() { mPlaying = false; }
    /// Shows the first frame and plays.
    void Restart();
    int32_t FrameCount();

private:
    void OnFrame() override;
    const List<std::string>& Frames();
    void ShowFrame();

    List<std::string> mFrames;
    /// What `mFrames` was listed from.
    std::string mListedPrefix;
    WeakRef<EngineObject> mListedAtlas;
    float mPosition = 0;
    bool mPlaying = true;
};

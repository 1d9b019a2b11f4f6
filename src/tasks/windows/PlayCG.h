#pragma once

#include "core/Messenger.h"
#include "engine/scene/Component.h"

class VideoPlayer;
class WidgetTexture;

/// Plays a movie over the whole screen when it starts, on black, until the movie ends or the player touches the
/// screen, and then tells `OnVideosOver`. It plays once.
class PlayCG final : public Component {
public:
    static constexpr const char* kMoviePath = "Movie/{0}.mp4";
    /// Above every window.
    static constexpr int32_t kSortingOrder = 1000;

    /// The movie's name in the movie folder; sub-folders are allowed.
    std::string CGName;
    Callback<> OnVideosOver;

    /// The object that shows the movie while it plays; empty at other times.
    const Ref<SceneObject>& Screen() const { return mScreen; }

private:
    void OnStart() override;
    void OnDispose() override;
    Routine PlayMovie();
    /// False when the movie cannot be played at all.
    bool ShowScreen();
    void CloseScreen();
    void OnEndReached(Ref<VideoPlayer> player);
    void OnTouch() { mEnded = true; }

    Ref<SceneObject> mScreen;
    Ref<WidgetTexture> mPicture;
    Ref<VideoPlayer> mPlayer;
    bool mEnded = false;
};

/*
 * Builds a full-screen object with a video player, shows the player's picture on it until mEnded
 * is set, then removes it and reports the end. PlayMovie drives this from start to finish as one
 * routine. The end of the video and a touch do no more than set mEnded, and the routine notices it
 * on a later frame. A movie that cannot be shown goes straight to the report, so whoever waits for
 * OnVideosOver is still told.
 */
#include "tasks/windows/PlayCG.h"

#include "assets/GlobalPath.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/video/VideoPlayer.h"
#include "tasks/cutscene/ActionNodesWindows.h"
#include "ui/UIManager.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "widgets/touch/EventTrigger.h"

namespace {

constexpr int32_t kTopLayer = 18;
/// A plain sprite, tinted black behind the movie.
constexpr const char* kPlainSprite = "white";

}  // namespace

void PlayCG::OnStart() { StartRoutine(PlayMovie()); }

// Covers a component that is disposed of in mid-movie; after a normal end there is nothing left to
// close.
void PlayCG::OnDispose() { CloseScreen(); }

Routine PlayCG::PlayMovie() {
    Log::Info("PlayMovies:{0}", CGName);
    if (ShowScreen()) {
        // The player's picture may be a new texture each time.
        while (!mEnded) {
            if (mPlayer->texture()) mPicture->SetMainTexture(mPlayer->texture());
            co_await NextFrame();
        }
        CloseScreen();
        co_await NextFrame();
    }
    // Reached with or without a movie, so the report comes from a fixed step either way and not
    // from within OnStart.
    co_await FixedStep();
    if (OnVideosOver) OnVideosOver();
}

bool PlayCG::ShowScreen() {
    // Checked before the name becomes part of a path. A name such as "a/b" leads to
    // "Movie/a/b.mp4".
    if (!IsMovieNameConfined(CGName)) {
        Log::Error("The movie \"{0}\" is not inside the movie folder", CGName);
        return false;
    }
    std::string path;
    uint64_t offset = 0;
    // A nonzero offset means that the movie starts somewhere inside a larger file. The player gets
    // a path alone and could not find the start.
    if (!ZebPack::GlobalPath::GetBundlePathConsiderPatch(Format(kMoviePath, CGName), path, offset) || offset != 0) {
        Log::Error("The movie \"{0}\" is not a file that can be played", CGName);
        return false;
    }
    const Ref<Transform>& root = UIManager::Instance().Root;
    mScreen = SceneObject::Create("Movie", root ? root->Owner() : nullptr);
    mScreen->SetLayer(kTopLayer);
    mScreen->AddComponent<Panel>()->SetSortingOrder(kSortingOrder);
    const Ref<WidgetSprite> black = mScreen->AddComponent<WidgetSprite>();
    black->SetSpriteName(kPlainSprite);
    black->SetColor(Color(0, 0, 0, 1));
    black->fill = 0;
    black->UpdateAnchors();
    // The black sprite takes the touches for the whole screen; the trigger below turns a press
    // into the end of the movie.
    black->touchable = true;
    mScreen->AddComponent<EventTrigger>()->onPress.Add(Handler({this, &PlayCG::OnTouch}));

    const Ref<SceneObject> picture = SceneObject::Create("Picture", mScreen);
    mPicture = picture->AddComponent<WidgetTexture>();
    mPicture->fill = 0;
    mPicture->UpdateAnchors();
    // Draws the picture above the black sprite.
    mPicture->SetDepth(1);
    mPlayer = picture->AddComponent<VideoPlayer>();
    mPlayer->url = path;
    mPlayer->audioOutput = MovieSoundOutput();
    // Connected before Play, so that the end cannot be missed.
    mPlayer->endReached += {this, &PlayCG::OnEndReached};
    mPlayer->Play();
    return true;
}

// Only marks the end, so the player is not destroyed from inside its own event.
void PlayCG::OnEndReached(Ref<VideoPlayer> /*player*/) { mEnded = true; }

// May run twice, from the routine and from OnDispose: the references are emptied at the end, so a
// second call finds nothing to do. The picture and the player belong to the screen object and go
// with it.
void PlayCG::CloseScreen() {
    if (mPlayer) {
        mPlayer->endReached -= {this, &PlayCG::OnEndReached};
        mPlayer->Stop();
    }
    if (mScreen) DestroyNow(mScreen);
    mScreen = nullptr;
    mPicture = nullptr;
    mPlayer = nullptr;
}

/*
 * Carries out the cut scene steps that work on windows and movies: the black fade, the overlay,
 * the boss introduction, the narrator and the two ways to play a movie. A node's Load reads its
 * fields in the order its Save writes them, so the two must change together. OnBegin does the work
 * and ends the node in the same call, except for ActionPlayCGNode, which stays open until its
 * player reports the end. The overlay is looked up through the cut scene at each use, and a step
 * that finds none leaves it out and still goes on.
 */
#include "tasks/cutscene/ActionNodesWindows.h"

#include "activities/boss/windows/UIBossViewData.h"
#include "assets/GlobalPath.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "engine/video/VideoPlayer.h"
#include "map/LevelManager.h"
#include "map/MapRecords.h"
#include "map/audio/AudioManager.h"
#include "map/audio/AudioObjManager.h"
#include "tasks/cutscene/ActionList.h"
#include "tasks/cutscene/ActionLoader.h"
#include "tasks/cutscene/CutScene.h"
#include "tasks/cutscene/CutSceneUI.h"
#include "tasks/windows/PlayCG.h"
#include "widgets/WidgetTexture.h"

namespace {

// Null stands both for a node without a cut scene and for a scene whose overlay is not open, so
// callers need one test only.
Ref<CutSceneUI> OverlayOf(const ActionNodeBase& node) {
    const Ref<CutScene> scene = CutSceneOf(node);
    return scene ? scene->GetUI() : nullptr;
}

/// Reads fields one by one; a failure is logged and leaves the rest as they were.
template <class Read>
void ReadLeniently(const ActionNodeBase& node, const Read& read) {
    try {
        read();
    } catch (const std::exception& error) {
        Log::Error("Failed to read all the fields of {0}: {1}", node.GetTypeName(), error.what());
    }
}

/// Refused movie names are logged, and the node goes on without a movie.
bool CheckMovieName(std::string_view name) {
    if (IsMovieNameConfined(name)) return true;
    Log::Error("The movie \"{0}\" is not inside the movie folder", name);
    return false;
}

}  // namespace

// The colon test refuses drive letters and schemes: "C:/a.mp4" fails here before IsConfined is
// asked. An empty name is refused as well.
bool IsMovieNameConfined(std::string_view name) {
    return !name.empty() && !Text::Contains(name, ":") && IsConfined(name);
}

Ref<AudioMixerGroup> MovieSoundOutput() {
    if (!AudioObjManager::Exists()) return nullptr;
    return AudioObjManager::Instance().GetAudioMixGroup(KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_BGM);
}

// The node ends without waiting for the fade, so the next step may begin while the screen still
// changes.
void ActionFadeInAndOutNode::OnBegin() {
    if (const Ref<CutSceneUI> overlay = OverlayOf(*this)) fadeIn ? overlay->FadeIn() : overlay->FadeOut();
    EndAction();
}

void ActionFadeInAndOutNode::Load(ActionLoader& loader) { fadeIn = loader.LoadBool(); }

void ActionFadeInAndOutNode::Save(ActionLoader& loader) const { loader.SaveBool(fadeIn); }

void ActionHideCutSceneUINode::OnBegin() {
    if (const Ref<CutSceneUI> overlay = OverlayOf(*this)) overlay->SetHidden(hide);
    EndAction();
}

void ActionHideCutSceneUINode::Load(ActionLoader& loader) { hide = loader.LoadBool(); }

void ActionHideCutSceneUINode::Save(ActionLoader& loader) const { loader.SaveBool(hide); }

// The window outlives the node: it stays until a node with open set to false runs or the resources
// are released.
void ActionDisplayBossUINode::OnBegin() {
    if (open)
        UIBossViewData::Open(bossName, bossDesc);
    else
        UIBossViewData::Close();
    EndAction();
}

// Closes the window whatever the value of open, so a scene that is cut short does not leave it on
// screen.
void ActionDisplayBossUINode::ReleaseResourceImpl() { UIBossViewData::Close(); }

void ActionDisplayBossUINode::Load(ActionLoader& loader) {
    // The order decides what survives a failure. If bossDesc cannot be read on a fresh node,
    // bossName is already set and open is still false, so OnBegin will close the window instead of
    // opening it.
    ReadLeniently(*this, [&] {
        bossName = loader.LoadString();
        bossDesc = loader.LoadString();
        open = loader.LoadBool();
    });
}

void ActionDisplayBossUINode::Save(ActionLoader& loader) const {
    loader.SaveString(bossName);
    loader.SaveString(bossDesc);
    loader.SaveBool(open);
}

template <class TNode, class TComp>
void ActionNarratorNodeGeneric<TNode, TComp>::Load(ActionLoader& loader) {
    ReadLeniently(*this, [&] {
        content = loader.LoadString();
        speed = loader.LoadFloat();
        open = loader.LoadBool();
    });
}

template <class TNode, class TComp>
void ActionNarratorNodeGeneric<TNode, TComp>::Save(ActionLoader& loader) const {
    loader.SaveString(content);
    loader.SaveFloat(speed);
    loader.SaveBool(open);
}

// The template bodies are defined in this file only, so another narrator kind needs its own
// instantiation here to link.
template class ActionNarratorNodeGeneric<ActionDisplayNarratorNode, ActionDisplayNarratorUI>;
template class ActionNarratorNodeGeneric<ActionDisplayNarratorNodeTwo, ActionDisplayNarratorUITwo>;

void ActionDisplayNarratorNodeTwo::OnBegin() {
    // The cut scene's own entries are shown; the node's content and speed are not.
    if (!open)
        UINarratorData::Close();
    else if (const Ref<CutScene> scene = CutSceneOf(*this))
        UINarratorData::Open(scene->cutNarratirTwo);
    EndAction();
}

void ActionDisplayNarratorNodeTwo::ReleaseResourceImpl() { UINarratorData::Close(); }

void ActionPlayCGNode::OnBegin() {
    // Sent before the early exits, because OnEnd sends the matching 0 without asking whether a
    // movie was played.
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_SetTempFrameRate, 1);
    mPlayer = CGBind ? CGBind->GetComponentInChildren<VideoPlayer>(Hidden::Include) : nullptr;
    // Without a player, or with a name that leaves the movie folder, the end would never come: the node ends now.
    if (!mPlayer) {
        Log::Error("There is no video player to play the movie \"{0}\"", cgName);
        return EndAction();
    }
    if (!CheckMovieName(cgName)) return EndAction();
    std::string path;
    uint64_t offset = 0;
    // The player is given a bare path and no start position. A movie that begins at offset 4096 of
    // a larger file therefore cannot be played and is refused.
    if (!ZebPack::GlobalPath::GetBundlePathConsiderPatch(cgName, path, offset) || offset != 0) {
        Log::Error("The movie \"{0}\" is not a file that can be played", cgName);
        return EndAction();
    }
    mPlayer->url = path;
    // An output already set on the player is kept.
    if (!mPlayer->audioOutput) mPlayer->audioOutput = MovieSoundOutput();
    // Both handlers are added before Play, so that no signal it raises is missed.
    mPlayer->started += {this, &ActionPlayCGNode::OnStarted};
    mPlayer->endReached += {this, &ActionPlayCGNode::OnEndReached};
    const Ref<CutScene> scene = CutSceneOf(*this);
    // Taken once: a later change of the scene's camera is not passed on to the player here.
    mPlayer->targetCamera = scene ? scene->GetCurrentCamera() : nullptr;
    mPlayer->Play();
}

// The texture is set before the image is enabled, so no earlier picture shows. The music stops
// here and not in OnBegin, so it plays on until the movie really starts.
void ActionPlayCGNode::OnStarted(Ref<VideoPlayer> player) {
    if (const Ref<CutSceneUI> overlay = OverlayOf(*this); overlay && overlay->mMovieImg) {
        overlay->mMovieImg->SetMainTexture(player->texture());
        overlay->mMovieImg->SetEnabled(true);
    }
    if (LevelManager::Instance().loadMapInfo)
        AudioManager::Instance().StopPlayType(KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_BGM);
}

// Fetches the texture again on each update, so that one the player replaces while playing still
// reaches the image.
void ActionPlayCGNode::OnUpdate() {
    const Ref<CutSceneUI> overlay = OverlayOf(*this);
    if (CGBind && mPlayer && overlay && overlay->mMovieImg) overlay->mMovieImg->SetMainTexture(mPlayer->texture());
}

void ActionPlayCGNode::OnEndReached(Ref<VideoPlayer> /*player*/) {
    ShowMovie(false);
    EndAction();
}

void ActionPlayCGNode::ShowMovie(bool show) const {
    if (const Ref<CutSceneUI> overlay = OverlayOf(*this); overlay && overlay->mMovieImg)
        overlay->mMovieImg->SetEnabled(show);
}

void ActionPlayCGNode::OnEnd() {
    if (mPlayer) {
        // The handlers go before Stop, so that an end signal raised by stopping cannot end the
        // node a second time.
        mPlayer->started -= {this, &ActionPlayCGNode::OnStarted};
        mPlayer->endReached -= {this, &ActionPlayCGNode::OnEndReached};
        mPlayer->Stop();
    }
    ShowMovie(false);
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_SetTempFrameRate, 0);
    // Starts the map's own music from its bgmId, not whatever track was playing before the movie.
    if (const Ref<MapSettingInfo> map = LevelManager::Instance().loadMapInfo)
        AudioManager::Instance().Play(map->bgmId, KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_BGM);
}

void ActionPlayCGNode::Load(ActionLoader& loader) {
    CGBind = loader.LoadObjectRef();
    cgName = loader.LoadString();
}

void ActionPlayCGNode::Save(ActionLoader& loader) const {
    loader.SaveObjectRef(CGBind);
    loader.SaveString(cgName);
}

void ActionOldPlayCGNode::OnBegin() {
    // The added component does the playing. The name is set after AddComponent returns, so
    // whatever PlayCG does while it is created does not see it yet.
    if (CGBind && CheckMovieName(cgName)) CGBind->AddComponent<PlayCG>()->CGName = cgName;
    EndAction();
}

void ActionOldPlayCGNode::Load(ActionLoader& loader) {
    CGBind = loader.LoadObjectRef();
    cgName = loader.LoadString();
}

void ActionOldPlayCGNode::Save(ActionLoader& loader) const {
    loader.SaveObjectRef(CGBind);
    loader.SaveString(cgName);
}

// Without a node there is no state to describe, so the component's own name is shown.
std::string ActionFadeInAndOut::GetDescString() const {
    if (!node) return Name();
    return node->fadeIn ? "淡入黑幕" : "淡出黑幕";
}

std::string ActionHideCutSceneUI::GetDescString() const {
    return node ? Format("{0}過場ui", node->hide ? "關閉" : "開啟") : Name();
}

std::string ActionDisplayBossUI::GetDescString() const {
    return node ? Format("{0}bossui", node->open ? "打开" : "关闭") : Name();
}

std::string ActionDisplayNarratorUI::GetDescString() const {
    return node ? Format("{0}UI旁白", node->open ? "打開" : "關閉") : Name();
}

std::string ActionDisplayNarratorUITwo::GetDescString() const {
    return node ? Format("{0}旁白二", node->open ? "打開" : "關閉") : Name();
}

// A node with the name "a.mp4" gives "新版播放CG:a.mp4"; a missing node or an empty name gives "未知" in
// its place.
std::string ActionPlayCG::GetDescString() const {
    return Format("新版播放CG:{0}", node && !node->cgName.empty() ? node->cgName : "未知");
}

std::string ActionOldPlayCG::GetDescString() const {
    return Format("Old播放CG:{0}", node && !node->cgName.empty() ? node->cgName : "未知");
}

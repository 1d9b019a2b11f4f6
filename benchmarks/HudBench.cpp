/*
 * Counts the draw calls that the interface adds to a frame, with a hundred titled characters
 * around the player. Building a Hud starts an off-screen engine, a world and the interface, opens
 * the windows, adds the characters and steps a fixed number of frames for them to settle, throwing
 * if the plates or the main window are missing. Draws then renders one frame with the interface
 * and one without it, and takes the difference.
 */
#include "Figure.h"
#include "engine/Engine.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "hud/plates/UIHeadInfo.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/BuildFolders.h"
#include "support/game/WorldStage.h"
#include "ui/ScreenInfo.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "widgets/WidgetRoot.h"
#include "world/npc/Npc.h"

namespace {

constexpr uint32_t kEntities = 100;
constexpr uint32_t kPerRow = 10;
constexpr uint32_t kFirstId = 100;
constexpr int32_t kSettlingFrames = 200;

/// The main window and the plates, with the own player standing among villagers and monsters that wear titles.
class Hud {
public:
    Hud() {
        PlaceCamera();
        StartInterface();
        mWorld.AddOwnPlayer();
        for (const char* window : {"UIHeadInfo", "UIMain"}) UIManager::Instance().OpenUI(window);
        Settle();
        // The main window starts out hidden.
        Messenger<bool>::Broadcast(MessengerKeyDefine::Key_HideMainUI, false);
        for (uint32_t index = 0; index < kEntities; ++index) AddEntity(index);
        Settle();
        // A plate counts as shown once it has its name widget. The count must equal the window's
        // maximum, so that a half-filled screen cannot pass for a cheap one.
        const auto hasName = [](const auto& item) { return item->HasWidget(HeadInfo::eHeadInfoType::Name); };
        const Ref<UIHeadInfo> plates = UIHeadInfo::Instance();
        if (std::ranges::count_if(plates->GetAllHeadItems().Span(), hasName) != plates->MaxHeadItemCount)
            throw StateError("The plates are not shown");
        if (!UIManager::Instance().IsOpen("UIMain")) throw StateError("The main window is not open");
    }

    void Step() { mEngine.Step(static_cast<double>(Time::kFixedStep)); }

    /// What the interface adds to the draw calls of the world.
    int64_t Draws() {
        // The frame with the interface has to come first, since the root is switched off here and
        // not on again. A second call on the same Hud would compare two frames without it.
        const int64_t withInterface = DrawFrame();
        mRoot->Owner()->SetActive(false);
        return withInterface - DrawFrame();
    }

private:
    static void PlaceCamera() {
        // The square's flat y becomes the world's z; the eye then stands 8 above it and 12 back.
        const Vector3 square{WorldStage::kSquare.x, 0, WorldStage::kSquare.y};
        const Ref<SceneObject> eye = SceneObject::Create("Camera");
        eye->SetTag(std::string(Camera::kMainTag));
        eye->GetTransform()->SetPosition(square + Vector3(0, 8, -12));
        eye->GetTransform()->LookAt(square);
        eye->AddComponent<Camera>()->cullingMask = 0;
    }

    void StartInterface() {
        const auto camera = [&](std::string_view name) { return mRoot->Owner()->Find(name)->GetComponent<Camera>(); };
        mRoot->FitCameras();
        ScreenInfo::Instance().Init();
        UIManager& windows = UIManager::Instance();
        windows.InitUI(mRoot->GetTransform(), mRoot->font, camera("UICamera"), camera("TopCamera"),
                       camera("MeshCamera"));
        mRoot->StartRoutine(windows.LoadSharedAssets());
    }

    void AddEntity(uint32_t index) const {
        // Rows of ten around the square: index 0 lands at (-5, -5) from it, index 37 at (2, -2)
        // and index 99 at (4, 4). The row number relies on integer division.
        const Vector2 place = WorldStage::kSquare + Vector2(index % kPerRow, index / kPerRow) - kPerRow / 2.0f;
        const auto breed = index % 2 == 0 ? sandbox::Breed::Elder : sandbox::Breed::Bandit;
        Kprotocol::KNPC_SYNC sync = WorldStage::SyncOf(kFirstId + index, breed, place);
        sync.set_title_genre(1);
        sync.set_title_detail(2);
        sync.set_title_level(1);
        mWorld.Add(sync);
    }

    void Settle() {
        for (int32_t frame = 0; frame < kSettlingFrames; ++frame) Step();
    }

    int64_t DrawFrame() {
        Step();
        Graphics::DrawFrame();
        return Graphics::Statistics().drawCalls;
    }

    // The order of these members matters: the engine takes its data path from the folder, the
    // world's callback steps the engine, and the root is instantiated last. Destruction runs the
    // other way, so the folder outlives the engine.
    TemporaryFolder mData;
    Engine mEngine{{.contentPath = BuildFolders::Content(),
                    .dataPath = mData.Path(),
                    .display = EngineOptions::Display::OffScreen,
                    .sound = AudioOutput::Mode::Silent,
                    .steppedClock = New<SteppedClock>()}};
    WorldStage mWorld{[this] { Step(); }};
    Ref<WidgetRoot> mRoot = Instantiate(BuiltIn::Load<SceneObject>("Theme/Root"))->GetComponent<WidgetRoot>();
};

const Figure kDraws("hud.draws", 25, [] { return static_cast<double>(Hud().Draws()); });

}  // namespace

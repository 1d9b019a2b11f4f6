/*
 * Builds a game world without a server and feeds it records as if one had sent them. The
 * constructor loads assets, actors, scripts and tables by running the caller's frames, then makes
 * the agent and starts the managers. Adding an entity makes a sync record, hands it to the agent's
 * protocol handler and looks the result up by id in the NPC manager. A second entry point supplies
 * an engine of its own for programs outside the test framework.
 */
#include "support/game/WorldStage.h"

#include "base/Immortal.h"
#include "combat/missiles/MissileObjManager.h"
#include "core/GameUtils.h"
#include "data/TableMgr.h"
#include "engine/scene/Random.h"
#include "lua/LuaScriptMgr.h"
#include "net/DovGameServerProtocolHandler.h"
#include "support/engine/BuildFolders.h"
#include "support/game/ActorStage.h"
#include "support/game/FedAgent.h"
#include "world/npc/NpcManager.h"
#include "world/objects/ObjManager.h"
#include "world/player/PlayerManager.h"

namespace {

void LoadScriptsAndTables(const std::function<void()>& runFrame) {
    const auto await = [&](const std::function<bool()>& isDone) {
        constexpr int32_t kMostFrames = 5000;
        // The condition is tested before a frame runs, so finished work costs no frame, and the
        // throw comes after 5000 frames without success.
        for (int32_t frame = 0; !isDone(); ++frame) {
            if (frame == kMostFrames) throw StateError("The scripts and tables did not load");
            runFrame();
        }
    };
    const Ref<SceneObject> services = SceneObject::Create("Services");
    services->KeepAcrossScenes();
    const Ref<TableMgr> tables = services->AddComponent<TableMgr>();
    const Ref<LuaScriptMgr> scripts = services->AddComponent<LuaScriptMgr>();
    // The tables begin to load only once the scripts are initialized; the frames run here carry
    // both forward.
    await([&] { return scripts->IsInitialized(); });
    tables->StartLoad();
    tables->StartParseConfig();
    await([&] { return tables->IsForegroundLoadFinish(); });
    // Its own steps would go on to the task and map files.
    tables->SetEnabled(false);
    tables->StartLoadConfigBackground();
    await([&] { return tables->IsBackgroundLoadFinish(); });
}

// The order of the members matters: the engine takes the path of `data`, so the folder must be
// made first, and it is destroyed last.
struct Standalone {
    TemporaryFolder data;
    Engine engine{{.contentPath = BuildFolders::Content(),
                   .dataPath = data.Path(),
                   .display = EngineOptions::Display::None,
                   .sound = AudioOutput::Mode::Silent,
                   .steppedClock = New<SteppedClock>()}};
};

}  // namespace

WorldStage::WorldStage(const std::function<void()>& runFrame) {
    StartAssetLayers(runFrame);
    StartActorStage(runFrame);
    LoadScriptsAndTables(runFrame);
    mAgent = FedAgent(DovNetAgent::ConnectionState::GameServer);
    SceneObject::Create("MissileObjMgr")->AddComponent<MissileObjManager>();
    NpcManager::Instance().InitMgr();
    PlayerManager::Instance().InitMgr();
    ObjManager::Instance().InitMgr();
}

void WorldStage::Tick() {
    NpcManager::Instance().LogicUpdate();
    ObjManager::Instance().LogicUpdate();
}

void WorldStage::Receive(ByteView packet) const {
    // Set again for each packet, so a change of state between two packets does not matter to the
    // handler.
    mAgent->NetConnectionState = DovNetAgent::ConnectionState::GameServer;
    mAgent->GameServerProtocolHandler->HandleProtocol(packet);
}

void WorldStage::Receive(S2CProto id, const ProtoMessage& message) const {
    Receive(sandbox::MessageRecord(id, {}, &message));
}

Kprotocol::KNPC_SYNC WorldStage::SyncOf(uint32_t id, sandbox::Breed breed, Vector2 place) {
    Kprotocol::KNPC_SYNC sync = sandbox::MakeEntity(breed, sandbox::Role::kFirstMap, place).sync;
    // The entity maker gives no say over the id, so the caller's is written over it.
    sync.set_id(id);
    return sync;
}

Kprotocol::KNPC_SYNC WorldStage::PlayerSyncOf(uint32_t id, Vector2 place) {
    // World units are scaled to the server's, and the conversion to integers drops a fraction
    // toward zero.
    const glm::ivec2 point = place * GameUtils::ServerToEngineScale;
    return sandbox::EntityOf({.id = id, .name = Format("旅人{0}", id), .level = 50, .x = point.x, .y = point.y}).sync;
}

Ref<Npc> WorldStage::Add(const Kprotocol::KNPC_SYNC& sync) const {
    Receive(S2CProto::s2c_syncnpc, sync);
    return NpcManager::Instance().GetNpc(sync.id());
}

Ref<Npc> WorldStage::AddPlayer(uint32_t id, Vector2 place) const {
    const Ref<Npc> npc = Add(PlayerSyncOf(id, place));
    npc->SetFightMode(1);
    return npc;
}

Ref<Npc> WorldStage::AddOwnPlayer() const {
    const Ref<Npc> npc = AddPlayer(kOwnId, kSquare);
    // The entity is added first, so that the id already belongs to one when it is named as the
    // player's own.
    PlayerManager::Instance().SetMe(kOwnId);
    return npc;
}

WorldStage& StandaloneWorld() {
    // The engine has to exist before the stage, whose constructor already runs frames on it.
    Immortal<Standalone>();
    // The static reference makes `emplace` run once; later calls return the same stage instead of
    // building it anew.
    static WorldStage& stage = Immortal<std::optional<WorldStage>>().emplace(RunStandaloneFrame);
    return stage;
}

void RunStandaloneFrame() { Immortal<Standalone>().engine.Step(static_cast<double>(Time::kFixedStep)); }

/*
 * Keeps one pooled state for each registered object and takes it through showing and hiding by the
 * times of its table row. `FixedUpdate` checks the states about once a second; `Check` starts a
 * hide itself, but puts a showing into `ReadyShow`, which the same step drains. The fading is left
 * to `AvatarMesh`, and `ReleaseFlickerw` undoes its traces before the state returns to the pool.
 */
#include "actors/flicker/ModelFlickerwMgr.h"

#include "actors/AvatarMesh.h"
#include "data/TabFileEx.h"
#include "engine/scene/Time.h"

namespace {

constexpr float kCheckInterval = 1;

void FindModel(ModeFlickerwState& state) {
    if (state.child || !state.obj || state.obj->Children().IsEmpty()) return;
    // The model may turn up after its object was added, so the checks look for it until it is
    // found. The particles are saved at that moment, before a fade alters them.
    state.child = state.obj->Children().First();
    for (const Ref<ParticleSystem>& particles : state.child->GetComponentsInChildren<ParticleSystem>())
        state.lstOrgData.Add(OrgParticleData(particles));
}

/// The model goes back to a pool, and must not take the traces of a fade with it.
void LetGoOfModel(ModeFlickerwState& state) {
    // Cancelled before the restore, so that a routine still running cannot change the particles
    // again afterwards.
    if (state.avatarMesh) state.avatarMesh->CancelHideRoutine();
    for (OrgParticleData& particles : state.lstOrgData) particles.RestoreData();
    state.lstOrgData.Clear();
    state.child = nullptr;
}

}  // namespace

void ModelFlickerwMgr::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn meshType = table.Column("MeshType"), showTime = table.Column("ShowTime"),
                    interval = table.Column("Interval");
    for (const TabRow& row : table.Rows(3))
        DataDic.Set(row.Int(meshType), {row.Int(meshType), row.Int(showTime), row.Int(interval)});
}

void ModelFlickerwMgr::AddFlickerw(int32_t type, const Ref<SceneObject>& obj) {
    if (!obj || !IsLogin || !DataDic.ContainsKey(type)) return;
    Ref<ModeFlickerwState>& state = FlickerwGO.GetOrAdd(obj);
    if (state) {
        LetGoOfModel(*state);
    } else {
        state = CSPool<ModeFlickerwState>::GetInstance().Spawn();
        state->obj = obj;
        state->avatarMesh = obj->GetComponent<AvatarMesh>();
        state->data = DataDic[type];
    }
    state->LastShowTime = Time::Now();
}

void ModelFlickerwMgr::ReleaseFlickerw(const Ref<SceneObject>& obj) {
    ReadyShow.Clear();
    const Ref<ModeFlickerwState> state = FlickerwGO.GetOr(obj);
    if (!state) return;
    LetGoOfModel(*state);
    // Taken out of the table before the pool can hand the state to another object.
    FlickerwGO.Remove(obj);
    CSPool<ModeFlickerwState>::GetInstance().Despawn(state);
}

void ModelFlickerwMgr::ReleaseAll() {
    for (const Ref<SceneObject>& obj : FlickerwGO.Keys()) ReleaseFlickerw(obj);
}

void ModelFlickerwMgr::OnLogout() {
    ReleaseAll();
    IsLogin = false;
    lastCheckTime = 0;
}

void ModelFlickerwMgr::FixedUpdate() {
    if (!IsLogin) return;
    const float now = Time::Now();
    if (now - lastCheckTime >= kCheckInterval) {
        lastCheckTime = now;
        for (const auto& [obj, state] : FlickerwGO) Check(state, now);
    }
    while (!ReadyShow.IsEmpty()) {
        const Ref<ModeFlickerwState> state = ReadyShow.Dequeue();
        state->LastShowTime = now;
        if (state->avatarMesh) state->avatarMesh->StartHideRoutine(false, state);
    }
}

// A new state counts as shown. With a `ShowTime` of 3 and an `Interval` of 10, one added at 0
// hides at about 3 and shows at about 10, which becomes the new start, so it hides again at about
// 13.
void ModelFlickerwMgr::Check(const Ref<ModeFlickerwState>& state, float now) {
    FindModel(*state);
    if (!state->child) return;
    const float elapsed = now - state->LastShowTime;
    if (!state->IsReady) {
        if (elapsed < static_cast<float>(state->data.Interval)) return;
        state->IsReady = true;
        ReadyShow.Enqueue(state);
    } else if (elapsed >= static_cast<float>(state->data.ShowTime) && state->child->ActiveInHierarchy()) {
        // An inactive model is not faded out; it stays ready until a check finds it active.
        if (state->avatarMesh) state->avatarMesh->StartHideRoutine(true, state);
        state->IsReady = false;
    }
}

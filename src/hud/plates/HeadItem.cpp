/*
 * Manages one plate: the kinds it wants, the widgets that fill them and their place on the screen.
 * `AddWidgetInfo` notes a kind and, while the plate is active, requests widgets for it; they
 * arrive through `SetWidgets`, which binds them to a pooled `WidgetInfo` in the slot of that kind.
 * Filling or emptying a single slot marks the layout dirty, and the next `UpdatePosition` arranges
 * the rows before it moves them. The process table and both layouts are shared by all plates.
 */
#include "hud/plates/HeadItem.h"

#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "base/Log.h"
#include "base/reflect/Enums.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "hud/plates/HostWidgets.h"
#include "hud/plates/PlainWidgets.h"
#include "world/npc/Npc.h"

namespace HeadInfo {
namespace {

using enum eHeadInfoType;
using Process = eWidgetProcessType;
using Rows = List<List<eHeadInfoType>>;

constexpr Vector2 kOffScreen{10000, 0};
constexpr int32_t kBottom = -5;
/// So long ago that an item stays hidden until its first change.
constexpr float kNeverHurt = 0.1f;

[[clang::no_destroy]] Dictionary<eHeadInfoType, Process> _widgetProcessDic{
    {Shield, Process::Blood},
    {Blood, Process::Blood},
    {AbTitle, Process::AbTitle},
    {Name, Process::Name},
    {Description, Process::Description},
    {HudTitle, Process::HudTitle},
    {HudTitleLeftBg, Process::HudTitleLeftBg},
    {HudTitleRightBg, Process::HudTitleRightBg},
    {CampPosition, Process::CampPosition},
    {Special, Process::Special},
    {Chat, Process::Chat},
    {HudTitleImg, Process::HudTitleImg},
    {Camp, Process::Camp},
    {HudTitleBg, Process::HudTitleBg},
    {Medal, Process::Medal},
    {SwornIcon, Process::SwornIcon},
    {SwornTitle, Process::SwornTitle},
};

/// From the bottom up. A kind in two rows takes the height of both, and stands in the upper.
[[clang::no_destroy]] Rows _widgetHeightLayout{
    {Shield, Blood},
    {Blood},
    {AbTitle, Name, Medal},
    {Camp, Description},
    {SwornIcon, SwornTitle},
    {HudTitleImg, HudTitleLeftBg, HudTitle, HudTitleBg, HudTitleRightBg},
    {CampPosition},
    {Special},
    {Chat},
};

// From left to right. A kind in no row, such as `HudTitleBg`, takes up no width and keeps the x of
// 0 from `StackRows`, so it stays centred.
[[clang::no_destroy]] Rows _widgetWidthLayout{
    {AbTitle, Name, Medal},
    {Camp, Description},
    {SwornIcon, SwornTitle},
    {HudTitleLeftBg, HudTitle, HudTitleRightBg},
};

// Hides the concrete class of a widget info behind two plain functions, so that pools of different
// classes fit in one table.
struct Pool {
    Ref<WidgetInfo> (*spawn)();
    void (*despawn)(const Ref<WidgetInfo>&);
};

template <class... Classes>
constexpr std::array kPoolsOf{
    Pool{[]() -> Ref<WidgetInfo> { return CSPool<Classes>::GetInstance().Spawn(); },
         [](const Ref<WidgetInfo>& info) { CSPool<Classes>::GetInstance().Despawn(info.Cast<Classes>()); }}...};

/// In the order of `eWidgetProcessType`.
constexpr auto& kPools =
    kPoolsOf<BloodWidget, AbTitleWidget, NameWidget, DescriptionWidget, HudTitleWidget, HudTitleLeftBgWidget,
             HudTitleRightBgWidget, CampPositionWidget, SpecialWidget, ChatWidget, HudTitleImgWidget, CampWidget,
             HudTitleBgWidget, MedalWidGet, SwornIconWidget, SwornTitleWidget, LuaWidget>;

// Values past the end fall to the last pool, that of `LuaWidget`; so do negative ones, which turn
// huge in the cast.
const Pool& PoolOf(Process process) { return kPools[std::min(static_cast<size_t>(process), kPools.size() - 1)]; }

// A layer that does not exist is appended, whatever its number: with nine rows, layer 20 becomes
// row 9.
void SetRow(Rows& rows, int32_t layer, const List<eHeadInfoType>& kinds) {
    if (rows.HasIndex(layer))
        rows[layer] = kinds;
    else
        rows.Add(kinds);
}

}  // namespace

std::optional<Vector3> SeatOf(const Npc& npc) {
    if (npc.GetRideMode() != emRIDEMODE::RM_MULTI_PASSENGER) return std::nullopt;
    const Ref<AvatarMesh> body = npc.actor->mainMesh();
    if (!body || !body->IsReady()) return std::nullopt;
    return body->GetTransform()->Position();
}

void HeadItem::RegisterProcess(eHeadInfoType kind, Process process) { _widgetProcessDic.Set(kind, process); }

void HeadItem::UnRegisterProcess(eHeadInfoType kind) { _widgetProcessDic.Remove(kind); }

void HeadItem::SetWidgetHeightLayout(int32_t layer, const List<eHeadInfoType>& kinds) {
    // Plates that are laid out already follow the new rows only when they next become dirty.
    SetRow(_widgetHeightLayout, layer, kinds);
}

void HeadItem::SetWidgetWidthLayout(int32_t layer, const List<eHeadInfoType>& kinds) {
    SetRow(_widgetWidthLayout, layer, kinds);
}

Ref<WidgetInfo> HeadItem::SpawnWidgetInfo(eHeadInfoType kind) {
    // Kinds without a registered process are left to the scripts.
    const Process process = _widgetProcessDic.GetOr(kind, Process::Lua);
    const Ref<WidgetInfo> info = PoolOf(process).spawn();
    // Kept with the info, because the registration may change while it is in use, and it has to go
    // back to the pool it came from.
    info->process = process;
    return info;
}

void HeadItem::DespawnWidgetInfo(eHeadInfoType, const Ref<WidgetInfo>& info) { PoolOf(info->process).despawn(info); }

void HeadItem::Init(int32_t id, const Ref<Transform>& target, Vector3 offset, bool autoHide, const Ref<Object>& val) {
    Id = id;
    SceneTrans = target;
    Offset = offset;
    TargetVal = val;
    mLastHideTime = autoHide ? kNeverHurt : kNeverHides;
}

Ref<Npc> HeadItem::TargetNpc() const { return TargetVal.As<Npc>(); }

void HeadItem::SetActive(bool value) {
    if (IsActive == value) return;
    IsActive = value;
    // The wanted kinds stay in the table while the plate is inactive, so that activating it can
    // request their widgets again.
    for (const eHeadInfoType kind : mInfoTable) {
        if (!value)
            ReturnWidget(kind);
        else if (!Slot(kind))
            RequestUIFunc(Id, kind);
    }
}

// Slots leave out `None`, so `Shield`, which is 1, uses slot 0.
Ref<WidgetInfo>& HeadItem::Slot(eHeadInfoType kind) { return At(mWigetsArray, Underlying(kind) - 1); }

Ref<WidgetInfo> HeadItem::GetWidgetInfo(eHeadInfoType kind) const { return At(mWigetsArray, Underlying(kind) - 1); }

bool HeadItem::HasWidget(eHeadInfoType kind) const { return GetWidget(kind) != nullptr; }

Ref<Widget> HeadItem::GetWidget(eHeadInfoType kind) const {
    const Ref<WidgetInfo> info = GetWidgetInfo(kind);
    return info ? info->DisplayUI : nullptr;
}

bool HeadItem::SetWidgets(eHeadInfoType kind, const List<Ref<Widget>>& widgets) {
    if (!mInfoTable.Contains(kind)) {
        Log::Error("set widget:{0} failed, you need add widget info before set", EnumName(kind));
        return false;
    }
    if (Slot(kind)) {
        Log::Error("repeat add widget:{0}", EnumName(kind));
        return false;
    }
    const Ref<WidgetInfo> info = SpawnWidgetInfo(kind);
    Slot(kind) = info;
    mDirty = true;
    // Widgets that cannot be filled are kept all the same, so that they are given back.
    Guarded("HeadItem", [&] { info->Init(this, kind, widgets); });
    return true;
}

bool HeadItem::AddWidgetInfo(eHeadInfoType kind) {
    if (mInfoTable.Contains(kind)) return false;
    const bool isShown = GetWidgetInfo(kind) != nullptr;
    mInfoTable.Add(kind);
    if (IsActive && !isShown) RequestUIFunc(Id, kind);
    return true;
}

void HeadItem::RemoveWidgetInfo(eHeadInfoType kind) {
    if (mInfoTable.Remove(kind)) ReturnWidget(kind);
}

void HeadItem::AddOrUpdateWidgetInfo(eHeadInfoType kind) {
    // `AddWidgetInfo` returns false for a kind that was wanted before; only then is there a shown
    // widget to refresh.
    if (!AddWidgetInfo(kind) && HasWidget(kind)) GetWidgetInfo(kind)->UpdateWidgetState();
}

void HeadItem::UpdateWidgetValue(eHeadInfoType kind, const Any& value) {
    if (!HasWidget(kind)) return;
    GetWidgetInfo(kind)->UpdateWidgetValue(value);
    // Only plates that hide by themselves have a time above 0. The others keep theirs and stay
    // visible.
    if (IsBar(kind) && mLastHideTime > 0) mLastHideTime = Time::Now();
}

void HeadItem::ReturnWidget(eHeadInfoType kind) {
    // `Count` empties every slot but leaves the table of wanted kinds as it is.
    if (kind == Count) {
        for (Ref<WidgetInfo>& slot : mWigetsArray)
            if (const Ref<WidgetInfo> info = std::exchange(slot, nullptr)) DespawnWidgetInfo(info->InfoType, info);
    } else if (const Ref<WidgetInfo> info = std::exchange(Slot(kind), nullptr)) {
        DespawnWidgetInfo(kind, info);
        mDirty = true;
    } else {
        // Nothing has arrived yet, so a request that may still be waiting is withdrawn.
        DelRequestFunc(Id, kind);
    }
}

Vector3 HeadItem::Anchor() const {
    const Vector3 node = SceneTrans->Position();
    const Ref<Npc> npc = TargetNpc();
    const std::optional<Vector3> seat = npc ? SeatOf(*npc) : std::nullopt;
    // A passenger's plate follows the body sideways but keeps the height of the node.
    return seat ? Vector3(seat->x, node.y, seat->z) : node;
}

void HeadItem::UpdatePosition(const Ref<Transform>& root, Vector3 origin, const Ref<Camera>& mainCamera,
                              const Ref<Camera>& uiCamera, float time) {
    if (!IsActive) return;
    if (mDirty) AdjustWidgetOffset();
    const Vector3 anchor = Anchor();
    Vector2 place = kOffScreen;
    // A time below 0 means that the plate never hides. Otherwise it shows for `MaxAutoHideTime`
    // after the last change.
    const bool isDue = mLastHideTime < 0 || time - mLastHideTime < MaxAutoHideTime;
    // The limit is compared with a squared length, so it must be a square as well.
    if (isDue && SquaredLength(anchor - origin) < MaxDisplayDistance) {
        const Vector3 seen = mainCamera->WorldToScreenPoint(anchor + Offset);
        // A negative depth lies behind the camera, where the projected point would be misleading;
        // the widgets then stay off the screen.
        if (seen.z >= 0)
            place = root->InverseTransformPoint(uiCamera->ScreenToWorldPoint(seen)) + ScreenPosOffset +
                    Vector3(0, mLift, 0);
    }
    // A copy, since a chat bubble may empty its own slot.
    for (Ref<WidgetInfo> info : mWigetsArray)
        if (info) info->UpdatePos(place.x, place.y);
}

void HeadItem::AdjustWidgetOffset() {
    mDirty = false;
    StackRows();
    // Has to come second, since `StackRows` sets every x back to 0.
    CentreRows();
}

void HeadItem::StackRows() {
    // Starting at -5, a row 20 high is centred at 5 and ends at 15; a row 16 high above it is
    // centred at 23 and ends at 31, for a stack height of 36. Empty rows take no room, and an odd
    // height loses one to the halving.
    int32_t y = kBottom;
    for (const List<eHeadInfoType>& row : _widgetHeightLayout) {
        int32_t half = 0;
        for (const eHeadInfoType kind : row)
            if (Slot(kind)) half = std::max(half, Slot(kind)->Height() / 2);
        for (const eHeadInfoType kind : row)
            if (Slot(kind)) Slot(kind)->Offset = {0, y + half};
        y += 2 * half;
    }
    mStackHeight = y - kBottom;
}

void HeadItem::CentreRows() {
    for (const List<eHeadInfoType>& row : _widgetWidthLayout) {
        int32_t total = 0;
        for (const eHeadInfoType kind : row)
            if (Slot(kind)) total += Slot(kind)->Width();
        int32_t taken = 0;
        for (const eHeadInfoType kind : row) {
            if (!Slot(kind)) continue;
            const int32_t width = Slot(kind)->Width();
            // Widths of 20 and 60 make 80 in total: the first is centred at (20 - 80) / 2 = -30,
            // the second at 20 + (60 - 80) / 2 = 10, so the row spans -40 to 40.
            Slot(kind)->Offset.x = static_cast<float>(taken) + static_cast<float>(width - total) / 2;
            taken += width;
        }
    }
}

// `Init` does not reset the wanted kinds, the flags or the stack height, so whatever was left here
// would carry over to the next target.
void HeadItem::ClearAllData() {
    ReturnWidget(Count);
    mInfoTable.Clear();
    SceneTrans = nullptr;
    TargetVal = nullptr;
    mDirty = IsActive = false;
    Id = 0;
    mLastHideTime = kNeverHides;
    SqrMagnitude = 0;
    mStackHeight = 0;
    mLift = 0;
}

}  // namespace HeadInfo

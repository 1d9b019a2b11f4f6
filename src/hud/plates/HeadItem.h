#pragma once

#include "base/reflect/Any.h"
#include "core/CSPool.h"
#include "engine/scene/Transform.h"
#include "hud/plates/HeadInfoDefine.h"

class Camera;
class Npc;
class Widget;

namespace HeadInfo {

class WidgetInfo;

/// The plate above one scene node: the kinds of widget that it wants, those that it has been lent, and their layout.
/// It holds widgets only while it is active.
class REFLECTED HeadItem final : public Object, public IPoolObjectInterface {
public:
    /// The way to the window; empty while that is closed.
    [[clang::no_destroy]] static inline Callback<int32_t, eHeadInfoType> RequestUIFunc;
    [[clang::no_destroy]] static inline Callback<int32_t, eHeadInfoType> DelRequestFunc;
    [[clang::no_destroy]] static inline Callback<List<Ref<Widget>>> WidgetsReturnFunc;
    static inline Vector3 ScreenPosOffset{0, 20, 0};
    /// Squared.
    static inline float MaxDisplayDistance = 625;
    static inline float MaxAutoHideTime = 10;

    int32_t Id = 0;
    Ref<Transform> SceneTrans;
    /// Above the node, in world units.
    Vector3 Offset;
    /// An `Npc`, or the node of a drop.
    Ref<Object> TargetVal;
    bool IsActive = false;
    float SqrMagnitude = 0;

    static void RegisterProcess(eHeadInfoType kind, eWidgetProcessType process);
    static void UnRegisterProcess(eHeadInfoType kind);
    /// These replace a row, or append one when there is no such row.
    static void SetWidgetHeightLayout(int32_t layer, const List<eHeadInfoType>& kinds);
    static void SetWidgetWidthLayout(int32_t layer, const List<eHeadInfoType>& kinds);
    static Ref<WidgetInfo> SpawnWidgetInfo(eHeadInfoType kind);
    /// It goes to the pool that it came from, even when the kind has another class by now.
    static void DespawnWidgetInfo(eHeadInfoType kind, const Ref<WidgetInfo>& info);

    /// With `autoHide` it shows only for a while after each change of its life bar.
    void Init(int32_t id, const Ref<Transform>& target, Vector3 offset, bool autoHide, const Ref<Object>& val);
    /// Empty for a drop.
    Ref<Npc> TargetNpc() const;
    void SetHeadItemOffset(Vector3 offset) { Offset = offset; }
    /// How high its widgets stack, in the window's units, as of its last layout.
    int32_t StackHeight() const { return mStackHeight; }
    /// Raises its widgets on the screen by that much: a passenger's plate stands on its driver's.
    void SetLift(float lift) { mLift = lift; }
    void UpdateMagnitude(Vector3 orgPos) { SqrMagnitude = SquaredLength(SceneTrans->Position() - orgPos); }
    void SetActive(bool value);

    Ref<WidgetInfo> GetWidgetInfo(eHeadInfoType kind) const;
    bool HasWidget(eHeadInfoType kind) const;
    Ref<Widget> GetWidget(eHeadInfoType kind) const;
    /// False when it has no use for them; they then stay the caller's.
    bool SetWidgets(eHeadInfoType kind, const List<Ref<Widget>>& widgets);
    /// False when it wanted the kind already.
    bool AddWidgetInfo(eHeadInfoType kind);
    void RemoveWidgetInfo(eHeadInfoType kind);
    void AddOrUpdateWidgetInfo(eHeadInfoType kind);
    void UpdateWidgetValue(eHeadInfoType kind, const Any& value);
    /// The kind stays wanted.
    void ReturnWidget(eHeadInfoType kind);

    void SetDirty() { mDirty = true; }
    void UpdatePosition(const Ref<Transform>& root, Vector3 origin, const Ref<Camera>& mainCamera,
                        const Ref<Camera>& uiCamera, float time);
    void AdjustWidgetOffset();
    void ClearAllData() override;

private:
    static constexpr float kNeverHides = -1;

    Ref<WidgetInfo>& Slot(eHeadInfoType kind);
    Vector3 Anchor() const;
    void StackRows();
    void CentreRows();

    List<eHeadInfoType> mInfoTable;
    std::array<Ref<WidgetInfo>, static_cast<size_t>(eHeadInfoType::Count) - 1> mWigetsArray;
    bool mDirty = false;
    int32_t mStackHeight = 0;
    float mLift = 0;
    /// When its life bar last changed.
    float mLastHideTime = kNeverHides;
};

/// Where the body of a passenger of a shared mount is, once it is loaded; nothing for anyone else.
std::optional<Vector3> SeatOf(const Npc& npc);

}  // namespace HeadInfo

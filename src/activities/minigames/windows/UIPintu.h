#pragma once

#include "engine/scene/Handler.h"
#include "engine/scene/Transform.h"
#include "ui/UIBase.h"
#include "ui/UIData.h"
#include "widgets/touch/DragDropItem.h"

class WidgetButton;
class WidgetLabel;
class WidgetSprite;

/// Which task targets the jigsaw completes.
class REFLECTED UIPintuData final : public UIData {
public:
    int32_t mId = 0;

    UIPintuData() = default;
    explicit UIPintuData(int32_t id) : mId(id) {}
};

/// The jigsaw of two pieces: each is dragged onto its place, and once both lie there the window shows that it is done.
class UIPintu final : public UIBase {
public:
    /// Pieces still to place.
    int32_t count = 3;
    /// Moves about while no piece is placed.
    Ref<WidgetSprite> fightTexture;
    Ref<WidgetButton> libao;
    int32_t index = 0;
    /// Shown when the jigsaw is done.
    Ref<SceneObject> jy;
    /// May be absent.
    Ref<WidgetLabel> title;
    /// The function id offered to the task targets.
    int32_t mId = 2;

    int32_t Count() const { return count; }
    void SetCount(int32_t value);
    /// One piece has been placed.
    void OnFinish();
    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void CloseWindow() override;
    void OnClickEvent(const Ref<SceneObject>& obj) override;

    static constexpr float kDoneDelay = 1;

private:
    void OnStart() override;
    void ShowCount();
    void ShowDone();
};

/// A piece of the jigsaw, which snaps onto its place when dropped near enough and goes back to its start otherwise.
class DragItemObj final : public DragDropItem {
public:
    /// Run once the piece lies on its place.
    List<Handler> onFinish;
    Ref<Transform> target;
    /// Where it starts.
    Vector3 pos;

    /// In world units.
    static constexpr float kSnapDistance = 0.15f;

protected:
    void OnCreate() override;
    void OnDragDropMove(Vector2 delta) override;
    void OnDragDropRelease(const Ref<SceneObject>& surface) override;
};

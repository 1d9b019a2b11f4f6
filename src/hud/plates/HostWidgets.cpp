/*
 * Fills the overhead widgets that carry more than a text or a sprite: pooled effects, chat bubbles
 * and whatever the scripts draw. UpdateWidgetState reads the entity and asks for what it should
 * wear, and an effect arrives through a callback that hangs it beneath DisplayUI. An EffectSlot
 * keeps at most one effect, while the task mark shares its row with the objects handed in through
 * UpdateWidgetValue. What is borrowed goes back in ClearAllData, since a widget can pass to
 * another user.
 */
#include "hud/plates/HostWidgets.h"

#include "activities/CampManager.h"
#include "activities/titles/windows/TitleArt.h"
#include "chat/ChatBubbleMgr.h"
#include "chat/ChatManager.h"
#include "chat/windows/UISceneChatBubbleItem.h"
#include "engine/scene/Time.h"
#include "lua/LuaScriptMgr.h"
#include "tasks/TaskManager.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "ui/layout/SetSortOrder.h"
#include "world/npc/Npc.h"

namespace HeadInfo {

// The script's side of LuaWidget. Each method passes __func__ as the name of the function to call,
// so these C++ names are part of the contract with the script and cannot be changed here alone.
class IHeadInfoWidget final : public LuaInterface {
public:
    void UpdateWidgetState(int32_t widgetId, int32_t infoType, const Ref<WidgetInfo>& widgetInfo) const {
        Call(__func__, widgetId, infoType, widgetInfo);
    }
    void UpdateWidgetValue(int32_t widgetId, int32_t infoType, const Ref<WidgetInfo>& widgetInfo) const {
        Call(__func__, widgetId, infoType, widgetInfo);
    }
    void ClearAllData(int32_t widgetId) const { Call(__func__, widgetId); }
    int32_t GetHeight(int32_t widgetId) const { return Call<int32_t>(__func__, widgetId); }
    int32_t GetWidth(int32_t widgetId) const { return Call<int32_t>(__func__, widgetId); }
};

namespace {

constexpr int32_t kMarkRowHeight = 30;
constexpr float kMarkSpacing = 40;
// The lowest standing that earns a sign. TaskMarkOn gives canFinish at exactly 1 and open at 2 or
// more; 0 and below give none.
constexpr int32_t kTaskCanFinish = 1;
constexpr int32_t kDefaultBubble = 1;

struct TaskMark {
    const char* abName;
    const char* resName;
};
struct TaskMarks {
    TaskMark canFinish, open;
};
constexpr TaskMarks kMainLineMarks{{"effects/changjing/npc_zhu_renwu1", "NPC_zhu_renwu1"},
                                   {"effects/changjing/npc_zhu_renwu2", "NPC_zhu_renwu2"}};
constexpr TaskMarks kOtherMarks{{"effects/changjing/npc_guo_renwu1", "NPC_guo_renwu1"},
                                {"effects/changjing/npc_guo_renwu2", "NPC_guo_renwu2"}};

/// Looked for until it is found, and then kept.
template <class T>
Ref<T> ScriptMember(std::string_view path) {
    // There is one static for each T, not for each path, so a T must keep to a single path: a
    // second one would get the object found for the first. A failed look-up is not kept, so a
    // script that loads late is still found.
    [[clang::no_destroy]] static Ref<T> found;
    if (!found) found = LuaScriptMgr::GetLuaMemberInPath<T>(path);
    return found;
}

Ref<IHeadInfoWidget> Script() { return ScriptMember<IHeadInfoWidget>("HeadInfoWidget"); }

/// The sign of what the player's tasks have at an NPC; none when they have nothing there.
const TaskMark* TaskMarkOn(uint32_t tempId) {
    int32_t taskId = 0;
    const int32_t standing = TaskManager::Instance().CheckTaskOnNpc(tempId, taskId);
    if (standing < kTaskCanFinish) return nullptr;
    using Type = TaskManager::TASK_TYPE;
    const Type type = TaskManager::Instance().GetTaskType(taskId);
    // Side tasks wear the main line's signs.
    const bool isMainLine = type == Type::emMain || type == Type::emBranch;
    const TaskMarks& marks = isMainLine ? kMainLineMarks : kOtherMarks;
    return standing == kTaskCanFinish ? &marks.canFinish : &marks.open;
}

// Position and rotation are zeroed but the scale is left alone; a caller that needs another scale
// sets it afterwards.
void PlaceBeneath(const Widget& widget, SceneObject& effect) {
    effect.SetParent(widget.Owner(), Keep::Local);
    effect.GetTransform()->SetLocalPosition({});
    effect.GetTransform()->SetLocalRotation({});
}

}  // namespace

// When the same bundle and asset are held already, it returns before Request and onLoaded is not
// called again, so a refresh leaves the effect as it is. Otherwise the old effect goes back before
// the new one is asked for.
void EffectSlot::Load(const std::string& abName, const std::string& resName, const InstanceCallback& onLoaded) {
    if (mHolder && mHolder->AssetBundleName == abName && mHolder->AssetName == resName) return;
    Release();
    if (!abName.empty()) mHolder = InstancePool::Instance().Request(abName, resName, onLoaded);
}

void EffectSlot::Release() {
    if (!mHolder) return;
    // Moving from the interface to the pool must not change its scale.
    const Ref<SceneObject> instance = mHolder->RequestObj;
    const Vector3 scale = instance ? instance->GetTransform()->LocalScale() : Vector3(1);
    std::exchange(mHolder, nullptr)->Release();
    if (instance) instance->GetTransform()->SetLocalScale(scale);
}

void HudTitleImgWidget::UpdateWidgetState() {
    if (const auto title = TitleSetting::GetTitleLevelAttrById(Entity()->hudTitleId))
        SetHudTitleImg(title->szTitleNameIcon, title->m_effectName);
}

void HudTitleImgWidget::SetHudTitleImg(const std::string& icon, const std::string& effect) {
    ShowSprite(TitleArt::AssetOf(icon));
    mHudTitleEffect.Load(effect, Format("{0}_1", TitleArt::AssetOf(effect)),
                         {this, &HudTitleImgWidget::OnHudTitleLoaded});
}

void HudTitleImgWidget::OnHudTitleLoaded(const Ref<InstanceHolder>& holder) {
    PlaceBeneath(*DisplayUI, *holder->RequestObj);
    holder->RequestObj->GetOrAddComponent<SetSortOrderEx>();
    holder->RequestObj->SetActive(true);
}

void HudTitleImgWidget::ClearAllData() {
    WidgetInfo::ClearAllData();
    ReleaseHudTitleEffect();
}

// An Emperor of 0 takes the badge of the office at CampPos, and an office that is not found leaves
// the widget as it was. Any other value takes the badge from the script table; until that is
// found, empty names and a scale of 1 are set.
void CampPositionWidget::UpdateWidgetState() {
    const Ref<Npc> npc = Entity();
    if (npc->Emperor == 0) {
        if (const Ref<CampPositionSet> office = CampManager::Instance().GetCampPosSet(npc->CampPos))
            SetCampPosition(office->mPosTitleIcon, office->mEffectAbName, office->mPosTitleScale);
    } else if (const auto crown = ScriptMember<LuaTable>("EmperorWarMgr.tbCampPositionHeadConfig")) {
        SetCampPosition(crown->Get<std::string>("mPosTitleIcon"), crown->Get<std::string>("mEffectAbName"),
                        crown->Get<float>("mPosTitleScale"));
    } else {
        SetCampPosition("", "", 1);
    }
}

// The scale is stored before the effect is requested, because OnCampPositionLoaded reads it. The
// size is scaled from what the widget measures once the icon is set, and rounded up: a width of 50
// at a scale of 1.25 gives 62.5 and so 63.
void CampPositionWidget::SetCampPosition(const std::string& icon, const std::string& effect, float scale) {
    const auto scaled = [scale](int32_t length) { return CeilToInt(static_cast<float>(length) * scale); };
    mCampPositionWidgetScale = scale;
    ReleaseIcon();
    DynamicAtlasMgr::Instance().SetUISprite(Sprite(), icon, nullptr, /*useBiggerAtlas=*/true);
    DisplayUI->SetSize(scaled(DisplayUI->Width()), scaled(DisplayUI->Height()));
    mCampPositionEffect.Load(effect, TitleArt::AssetOf(effect), {this, &CampPositionWidget::OnCampPositionLoaded});
}

void CampPositionWidget::OnCampPositionLoaded(const Ref<InstanceHolder>& holder) {
    PlaceBeneath(*DisplayUI, *holder->RequestObj);
    holder->RequestObj->GetTransform()->SetLocalScale(Vector3(mCampPositionWidgetScale));
    holder->RequestObj->SetActive(true);
}

void CampPositionWidget::ReleaseIcon() const {
    const Ref<WidgetSprite> sprite = DisplayUI.As<WidgetSprite>();
    if (!sprite || sprite->SpriteName().empty()) return;
    // The atlas needs the name, so it is wiped only afterwards. The empty name then makes a second
    // ReleaseIcon do nothing.
    DynamicAtlasMgr::Instance().DelUISprite(sprite, sprite->SpriteName());
    sprite->SetSpriteName("");
}

void CampPositionWidget::ClearAllData() {
    // ReleaseIcon works through DisplayUI, so it runs before the base class clears.
    ReleaseIcon();
    WidgetInfo::ClearAllData();
    mCampPositionEffect.Release();
}

int32_t SpecialWidget::Height() const { return kMarkRowHeight; }

void SpecialWidget::UpdateWidgetState() {
    DisplayUI->SetAlpha(0);
    const Ref<Npc> npc = Entity();
    if (npc->kind == NpcKind::Dialoger || npc->kind == NpcKind::DialogerPeace) CheckTask(npc->tempID);
}

void SpecialWidget::CheckTask(uint32_t tempId) {
    if (const TaskMark* mark = TaskMarkOn(tempId))
        LoadTaskEffect(mark->abName, mark->resName);
    else
        mTaskEffectHolder.Release();
    // A sign that went, or that waits for the one that takes its place, leaves the others to close up.
    LayOutRow();
}

void SpecialWidget::LoadTaskEffect(const std::string& abName, const std::string& resName) {
    mTaskEffectHolder.Load(abName, resName, {this, &SpecialWidget::OnTaskEffectLoad});
}

// The task mark joins the row in the same way as a state effect, and gets its parent, scale and
// sort order there.
void SpecialWidget::OnTaskEffectLoad(const Ref<InstanceHolder>& holder) {
    holder->RequestObj->SetActive(true);
    UpdateWidgetValue(holder->RequestObj);
}

void SpecialWidget::UpdateWidgetValue(const Any& obj) {
    if (const Ref<SceneObject> mark = obj.IsEmpty() ? nullptr : obj.As<Ref<SceneObject>>()) {
        mark->SetParent(DisplayUI->Owner(), Keep::Local);
        mark->GetTransform()->SetLocalScale(Vector3(1));
        // An object that comes back from the pool may still have its sort order, and must not get
        // a second.
        if (!mark->GetComponent<SetSortOrder>()) {
            const auto order = New<SetSortOrder>();
            order->autoFindPanel = true;
            order->offset = 0;
            mark->Attach(order);
        }
    }
    LayOutRow();
}

void SpecialWidget::LayOutRow() const {
    const List<Ref<SceneObject>>& row = DisplayUI->Owner()->Children();
    // The row is centred on 0: three marks stand at -40, 0 and 40, and two at -20 and 20.
    float x = static_cast<float>(1 - row.Count()) * kMarkSpacing / 2;
    for (const Ref<SceneObject>& mark : row) {
        mark->GetTransform()->SetLocalPosition({x, 0, 0});
        x += kMarkSpacing;
    }
}

void SpecialWidget::ClearAllData() {
    mTaskEffectHolder.Release();
    // State effects must not go with the widget to its next user. Under the pool they wait for a plate again.
    if (DisplayUI) {
        for (const Ref<SceneObject>& mark : DisplayUI->Owner()->Children())
            mark->SetParent(InstancePool::Instance().Owner(), Keep::Local);
    }
    WidgetInfo::ClearAllData();
}

void ChatWidget::Init(const Ref<HeadItem>& headItem, eHeadInfoType infoType, const List<Ref<Widget>>& widgets) {
    WidgetInfo::Init(headItem, infoType, widgets);
    // From here until ClearAllData the widget takes chat; UpdateWidgetValue ignores what comes
    // outside that span.
    mIsInit = true;
}

void ChatWidget::UpdateWidgetValue(const Any& obj) {
    if (!mIsInit) return;
    // The time starts anew before the content is looked at, so even a record that shows nothing,
    // such as a red packet, keeps the present bubble up longer.
    mChatWidgetDisplayTime = Time::Now();
    if (!obj.IsEmpty()) return SetChatContent(obj.As<std::string>(), kDefaultBubble);
    const Ref<Chat::ChatInfo> last = ChatManager::Instance().LastChatInfo;
    if (!last) return;
    if (last->IsExpression) {
        if (const auto bubble = GetBubbleSceneItem(DisplayUI, last->BubbleId))
            bubble->SetExpression(last->EmoticonId, last->ExpressionData);
        Container->SetDirty();
    } else if (last->ChatMsgType != Chat::eChatMsgType::RedPacket && !last->ChatContent.empty()) {
        SetChatContent(last->ChatContent, last->BubbleId);
    }
}

void ChatWidget::SetChatContent(const std::string& text, int32_t bubbleId) {
    if (const auto bubble = GetBubbleSceneItem(DisplayUI, bubbleId)) bubble->SetContent(text);
    Container->SetDirty();
}

// Reuses the bubble while the id stays the same, else hands it back before asking for another, so
// at most one is held. The callers check the result for null.
Ref<UISceneChatBubbleItem> ChatWidget::GetBubbleSceneItem(const Ref<Widget>& widget, int32_t bubbleId) {
    if (!mChatBubbleItem || mChatBubbleItem->BubbleId != bubbleId) {
        ReleaseBubble();
        mChatBubbleItem = ChatBubbleMgr::Instance().RequestSceneBubbleItem(bubbleId, widget->GetTransform());
    }
    return mChatBubbleItem;
}

void ChatWidget::ReleaseBubble() {
    if (mChatBubbleItem) ChatBubbleMgr::Instance().ReleaseSceneBubbleItem(std::exchange(mChatBubbleItem, nullptr));
}

void ChatWidget::UpdatePos(float posX, float posY) {
    WidgetInfo::UpdatePos(posX, posY);
    // With the default of 5, a line shown at 100 is still up at 105 and goes at the first update
    // after that. Removal stays the last step, because RemoveWidgetInfo may clear this very
    // widget.
    if (Time::Now() - mChatWidgetDisplayTime > ChatWidgetDisplayTime) Container->RemoveWidgetInfo(InfoType);
}

void ChatWidget::ClearAllData() {
    WidgetInfo::ClearAllData();
    ReleaseBubble();
    mChatWidgetDisplayTime = 0;
    mIsInit = false;
}

// Without the script table the height is 0, so the widget asks for no room until the table is
// found.
int32_t LuaWidget::Height() const { return Script() ? Script()->GetHeight(mWidgetId) : 0; }

int32_t LuaWidget::Width() const { return Script() ? Script()->GetWidth(mWidgetId) : 0; }

void LuaWidget::UpdateWidgetState() {
    static int32_t lastId = 0;
    // Ids count up from 1, and 0 means none yet. A refresh keeps the id, so the script goes on
    // with the same widget, while one used again after ClearAllData gets a new id.
    if (mWidgetId == 0) mWidgetId = ++lastId;
    if (Script()) Script()->UpdateWidgetState(mWidgetId, Underlying(InfoType), this);
}

void LuaWidget::UpdateWidgetValue(const Any&) {
    if (Script()) Script()->UpdateWidgetValue(mWidgetId, Underlying(InfoType), this);
}

void LuaWidget::ClearAllData() {
    const int32_t id = std::exchange(mWidgetId, 0);
    WidgetInfo::ClearAllData();
    if (Script()) Script()->ClearAllData(id);
}

}  // namespace HeadInfo

/*
 * Shows a chapter's tasks as a list and one task in a detail panel, where its award can be taken.
 * `OpenWindow` starts either from the section and row it is handed or from the section in focus,
 * for which `UpdateView` picks the row. `ShowTarget` passes that row to `UITaskTargetShow`, which
 * remembers it for its button. Clicks are told apart by object names, some carrying a number after
 * an underscore.
 */
#include "tasks/windows/UITaskTarget.h"

#include "actors/windows/models/UIModelDisplay.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "items/cells/windows/UIPropItem.h"
#include "tasks/OpenSystemManager.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskSection.h"
#include "tasks/TaskValueMessenger.h"
#include "ui/UIManager.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

constexpr const char* kPassedLine = "[46C347]已完成:{0}[-]";
constexpr const char* kOpenLine = "完成主線:{0}";
constexpr const char* kIconFolder = "Icon1/chapter/";
constexpr uint32_t kAwardShow = 2;

// Gives "item" for "item_3", and the whole name when there is no underscore. The result is a view
// into `name`, which must outlive it.
std::string_view NamePrefix(const std::string& name) { return std::string_view(name).substr(0, name.find('_')); }

/// The number after the first '_' of a name, if there is one.
std::optional<int32_t> NameNumber(const std::string& name) {
    const size_t underscore = name.find('_');
    if (underscore == std::string::npos) return std::nullopt;
    return TryParse<int32_t>(std::string_view(name).substr(underscore + 1));
}

}  // namespace

void UITaskTarget::OnCreate() {
    TaskValueMessenger::AddListener({this, &UITaskTarget::OnTaskVlueChange}, {kSectionGroup});
}

void UITaskTarget::OnDispose() {
    // Must name the same handler and groups as the call in `OnCreate`, since the subscription
    // lasts as long as the object and not just while the window is open.
    TaskValueMessenger::RemoveListener({this, &UITaskTarget::OnTaskVlueChange}, {kSectionGroup});
    for (const Ref<SceneObject>& mark : goRcvMarkList)
        if (mark) DestroyNow(mark);
}

void UITaskTarget::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    for (const Ref<UIPropItem>& cell : mUIPropItems)
        if (cell) cell->Owner()->SetActive(false);
    mAllTaskObj->SetActive(false);
    mItemGrid->Owner()->SetActive(false);
    // With data the row is already chosen, so `Init` is skipped. The data is cleared after use;
    // otherwise a later opening with the same info would return to this row instead of the one in
    // focus.
    if (const Ref<UITaskTargetData> data = info ? info->Data.As<UITaskTargetData>() : nullptr) {
        mCurSectionID = data->mCurSectionID;
        currentidx = data->currentidx;
        ShowTarget(currentidx);
        info->Data = nullptr;
        return;
    }
    Init();
    ShowTarget(currentidx);
}

void UITaskTarget::Init() {
    if (goRcvTemplate) goRcvTemplate->SetActive(false);
    mCurSectionID = TaskSection::GetFocusSectionId();
    UpdateView();
}

void UITaskTarget::UpdateView() {
    const Ref<TaskSectionSetting::Section> chapter = TaskSectionSetting::Get(mCurSectionID);
    if (!chapter) return;
    // Lines are emptied first because a chapter may have fewer rows than there are labels, and the
    // rest would keep their old text.
    for (const Ref<WidgetLabel>& line : mSectionInfo) line->SetText("");
    currentidx = -1;
    for (int32_t index = 0; index < chapter->minfo.Count(); ++index) {
        const Ref<TaskSectionSetting::TaskDesc>& row = chapter->minfo[index];
        const bool passed = TaskSection::IsPass(mCurSectionID, index);
        // Only what follows the first space goes into the line: "A1 Find the key" shows "Find the
        // key". A name without a space is shown as it stands and cannot be picked as the focused
        // row by this loop.
        const size_t space = row->name.find(' ');
        if (index < mSectionInfo.Count()) {
            mSectionInfo[index]->SetText(space == std::string::npos
                                             ? row->name
                                             : Format(passed ? kPassedLine : kOpenLine, row->name.substr(space + 1)));
        }
        // Takes the first row that has an award waiting or is not passed. If row 0 is passed with
        // nothing to take, row 1 is passed with an award and row 2 is open, row 1 is chosen.
        if (space != std::string::npos && currentidx == -1 &&
            (TaskSection::CanRcvAward(mCurSectionID, index) || !passed))
            currentidx = index;
        if (index < mTexture.Count()) mTexture[index]->SetColor(passed ? Color::White() : Color::Black());
    }
    // When no row qualifies the last one is focused. A chapter without rows leaves -1, and the
    // tips keep their text.
    if (currentidx == -1) currentidx = chapter->minfo.Count() - 1;
    if (currentidx < 0) return;
    const Ref<TaskSectionSetting::TaskDesc>& focused = chapter->minfo[currentidx];
    mTips2->SetText(focused->AwardDesc);
    mTips1->SetText(focused->Desc);
}

void UITaskTarget::OnTaskVlueChange(int32_t group, int32_t /*task*/, int32_t /*value*/) {
    // Renews the list and the focused row; the detail panel keeps what `Show` last put there.
    if (group == kSectionGroup) UpdateView();
}

void UITaskTarget::ShowTarget(int32_t index) {
    const Ref<TaskSectionSetting::Section> chapter = TaskSection::GetSafeConfig(mCurSectionID, index);
    if (!chapter) return Close();
    mUITaskTargetShow->Show(mCurSectionID, chapter->minfo[index], index);
}

void UITaskTarget::OnClickEvent(const Ref<SceneObject>& obj) {
    const std::string& name = obj->Name();
    const std::string_view kind = NamePrefix(name);
    if (kind == "btnClose") {
        Close();
    } else if (kind == "btnShow") {
        mShowTips->SetActive(true);
    } else if (kind == "closeShow") {
        mShowTips->SetActive(false);
    } else if (kind == "item") {
        // The number here is the row index itself, so "item_2" takes the award of row 2.
        if (const std::optional<int32_t> target = NameNumber(name);
            target && TaskSection::CanRcvAward(mCurSectionID, *target))
            TaskSection::RcvAward(mCurSectionID, *target);
    } else if (kind == "btnreturn") {
        mAllTaskObj->SetActive(true);
        mUITaskTargetShow->Owner()->SetActive(false);
    } else if (kind == "roke") {
        // These names count from 1, so "roke_2" shows row 1. Without a number the click is dropped
        // before the list is hidden.
        const std::optional<int32_t> number = NameNumber(name);
        if (!number) return;
        mAllTaskObj->SetActive(false);
        Log::Info("mCurSectionID={0} currentidx={1}", mCurSectionID, *number - 1);
        ShowTarget(*number - 1);
    }
}

void UITaskTargetShow::OnCreate() {
    chapterprocesstxt->SetText(StringsMgr::Get("TaskTargetShow_txt1"));
    chapterrewardtxt->SetText(StringsMgr::Get("TaskTargetShow_txt2"));
    taskTargettxt->SetText(StringsMgr::Get("TaskTargetShow_txt3"));
}

void UITaskTargetShow::Show(int32_t sectionId, const Ref<TaskSectionSetting::TaskDesc>& row, int32_t index) {
    ShowModel(row->abName, row->resName);
    Owner()->SetActive(true);
    // Kept for `ProcessBtnGet`, which runs on a later click and has no other way to know the row.
    mCurSectionID = sectionId;
    mCurTaskDesc = row;
    mcurrentidx = index;

    DynamicAtlasMgr& icons = DynamicAtlasMgr::Instance();
    icons.SetUISprite(sysiconsp, kIconFolder + row->sysicon);
    icons.SetUISprite(chapterconsp, kIconFolder + row->NameIcon);
    sysdesclbl->SetText(row->AwardDesc);
    chapterdesclbl->SetText(row->Desc);

    ExpBar->SetFillAmount(0);
    const int32_t progress = TaskSection::GetCurSectionProgress(row, index, sectionId);
    chapterprocesslbl->SetText(Format("{0}%", progress));
    // The bar takes a share from 0 to 1: a progress of 45 reads "45%" and fills 0.45.
    ExpBar->SetFillAmount(static_cast<float>(progress) / 100);

    const int32_t faction = Player::me()->GetFactionId();
    // Null when the row lists nothing for the player's faction, which hides all cells. With two
    // awards and four cells, cells 2 and 3 are hidden; awards beyond the last cell are not shown.
    const List<TaskSectionSetting::ItemReward>* awards = row->faction2items.Find(faction);
    for (int32_t cell = 0; cell < itemlist.Count(); ++cell) {
        const bool shown = awards && cell < awards->Count();
        itemlist[cell]->SetActive(shown);
        if (!shown) continue;
        const Ref<UIPropItem> item = itemlist[cell]->GetComponent<UIPropItem>();
        item->Init((*awards)[cell].index, kAwardShow, (*awards)[cell].num, nullptr, 0);
        item->FastSetClickDefault();
    }

    // Another type is only logged, and the label keeps its previous text while the rest of the
    // panel is still set up.
    if (row->btntype == 1)
        taskTargettxt->SetText(StringsMgr::Get("TaskTargetShow_txt3"));
    else if (row->btntype == 2)
        taskTargettxt->SetText(StringsMgr::Get("TaskTargetShow_txt4"));
    else
        Log::Error("btntype error");

    // One answer drives the collider, the button and the tint, so that they agree; each is
    // optional on the object.
    const bool canTake = TaskSection::CanRcvAward(sectionId, index);
    if (const Ref<BoxCollider> collider = btntaskTargetGet->GetComponent<BoxCollider>()) collider->SetEnabled(canTake);
    if (const Ref<WidgetButton> button = btntaskTargetGet->GetComponent<WidgetButton>()) button->SetEnabled(canTake);
    if (const Ref<WidgetSprite> sprite = btntaskTargetGet->GetComponent<WidgetSprite>())
        sprite->SetColor(canTake ? Color::White() : Color::Black());
}

void UITaskTargetShow::ShowModel(const std::string& abName, const std::string& resName) {
    if (!modelDisplay) return;
    if (!modelTex) modelTex = modelDisplay->GetComponent<WidgetTexture>();
    UIModelDisplayData data;
    data.ModelAbName = abName;
    data.ModelResName = resName;
    data.ClassName = UITaskTarget::kWindow;
    data.ModelTex = modelTex;
    modelDisplay->LoadModelAndEffect(std::move(data));
}

void UITaskTargetShow::OnClickEvent(const Ref<SceneObject>& obj) {
    if (obj && obj->Name() == "btntaskTargetGet") ProcessBtnGet();
}

void UITaskTargetShow::ProcessBtnGet() {
    UIManager& windows = UIManager::Instance();
    const Ref<TaskSectionSetting::Section> chapter = TaskSectionSetting::Get(mCurSectionID);
    // Without a chapter or a row there is nothing to take or open, so the window just closes.
    if (!chapter || !mCurTaskDesc) return windows.CloseUI(UITaskTarget::kWindow, false);
    // Asked again at the click, because the answer `Show` used may be out of date. Closing and
    // opening the system follow whether or not an award was taken.
    if (TaskSection::CanRcvAward(mCurSectionID, mcurrentidx)) TaskSection::RcvAward(mCurSectionID, mcurrentidx);
    windows.CloseUI(UITaskTarget::kWindow, false);
    // The window is already told to close before the system is requested. A row whose system has
    // no window name ends here, with the window closed and nothing broadcast.
    const std::optional<std::string> system = OpenSystemManager::Instance().GetUIName(mCurTaskDesc->openSysId);
    if (system && !system->empty())
        Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_CheckBySysNameOpen, *system);
}

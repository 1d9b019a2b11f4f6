/*
 * Shows a row of emoticon tabs and, beneath the selected one, a grid of its expressions. The first
 * Open builds the tabs and selects the first; later ones select the last used again. SelEmoticon
 * refills the grid, and a click on an expression broadcasts a chat link, which UIChat sends at
 * once when its input is showing.
 */
#include "chat/windows/UIChatExpression.h"

#include "base/Format.h"
#include "base/Numbers.h"
#include "chat/ChatEvents.h"
#include "chat/ChatLinkProcess.h"
#include "chat/windows/UIChatExpressionItem.h"
#include "core/Messenger.h"
#include "ui/UIHelper.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr std::string_view kSelectedSprite = "tab_xuanzhong";
constexpr std::string_view kUnselectedSprite = "tab_weixuanzhong";
constexpr std::string_view kSelectedColour = "FFF8E8";
constexpr std::string_view kUnselectedColour = "5F2B14";
constexpr int32_t kExpressionLink = static_cast<int32_t>(Chat::eChatLinkType::expression);

Ref<WidgetLabel> CaptionOf(const Ref<WidgetButton>& button) {
    // The caption must be on the first child; a label further down is not found and the result is
    // null.
    const List<Ref<SceneObject>>& children = button->Owner()->Children();
    return children.IsEmpty() ? nullptr : children.First()->GetComponent<WidgetLabel>();
}

void SetTabLook(const Ref<WidgetButton>& button, bool selected) {
    if (!button) return;
    button->SetNormalSprite(std::string(selected ? kSelectedSprite : kUnselectedSprite));
    if (const Ref<WidgetLabel> caption = CaptionOf(button))
        caption->SetColor(UIHelper::HexToColor(selected ? kSelectedColour : kUnselectedColour, true));
}

}  // namespace

void UIChatExpression::BindExpression(const Ref<UIChatExpressionItem>& item) {
    const Ref<WidgetButton> button = item->GetComponent<WidgetButton>();
    // Grid items are bound again at each refill, so the earlier handler has to go first.
    button->onClick.Clear();
    UIHelper::AddBtnClickEvent(button, this, "OnExpressionClick", {Any(item)});
}

void UIChatExpression::Open() {
    ExpressionGrid->Owner()->SetActive(true);
    // Selecting the same tab again refills the items that Close reset.
    if (mInit) return SelEmoticon(mCurSelEmoticon);
    mInit = true;
    // OnEmoticonBtnCallBack adds no handler to the tabs, so the template is bound before InitItem
    // uses it.
    UIHelper::AddBtnClickEvent(EmoticonBtn->Owner(), this, "OnClickEvent", EmoticonBtn->Owner());
    BindExpression(ExpressionItem);
    mEmoticons = ChatExpressionMgr::Instance().GetAllEmoticonId();
    UIHelper::InitItem<WidgetButton>(EmoticonGrid->GetTransform(), EmoticonBtn, mEmoticons.Count(),
                                     {this, &UIChatExpression::OnEmoticonBtnCallBack});
    EmoticonGrid->Arrange();
    if (!mEmoticons.IsEmpty()) SelEmoticon(mEmoticons.First());
}

void UIChatExpression::Close() {
    ExpressionGrid->Owner()->SetActive(false);
    // The grid was switched off just above, so its items must be looked for among hidden objects
    // too.
    for (const Ref<UIChatExpressionItem>& item :
         ExpressionGrid->Owner()->GetComponentsInChildren<UIChatExpressionItem>(Hidden::Include))
        item->Reset();
}

void UIChatExpression::OnEmoticonBtnCallBack(const Ref<WidgetButton>& button, int32_t index) {
    const int32_t id = mEmoticons[index];
    button->SetNormalSprite(std::string(kUnselectedSprite));
    // OnClickEvent reads the id back from this name: emoticonId_7 is cut at the underscore and
    // gives 7.
    button->Owner()->SetName(Format("emoticonId_{0}", id));
    if (const Ref<WidgetLabel> caption = CaptionOf(button))
        caption->SetText(ChatExpressionMgr::Instance().GetEmoticonName(id));
    mBtns.Set(id, button);
}

void UIChatExpression::SelEmoticon(int32_t emoticonId) {
    // The old tab is reset before the new one is lit. When both are the same, as on reopening, the
    // other order would leave it looking unselected.
    SetTabLook(mBtns.GetOr(mCurSelEmoticon), false);
    SetTabLook(mBtns.GetOr(emoticonId), true);
    mCurSelEmoticon = emoticonId;
    // OnExpressionCallBack reads this list by index while InitItem runs, so it and mCurSelEmoticon
    // are set first.
    mCurExpressionData = ChatExpressionMgr::Instance().GetExpressionDatas(emoticonId);
    UIHelper::InitItem<UIChatExpressionItem>(ExpressionGrid->GetTransform(), ExpressionItem, mCurExpressionData.Count(),
                                             {this, &UIChatExpression::OnExpressionCallBack});
    ExpressionGrid->Arrange();
    ExpressionView->ResetPosition();
}

void UIChatExpression::OnExpressionCallBack(const Ref<UIChatExpressionItem>& item, int32_t index) {
    const Ref<ChatExpressionMgr::ChatExpressionData>& expression = mCurExpressionData[index];
    item->Owner()->SetName(Format("expitem_{0}_{1}", mCurSelEmoticon, expression->mExpId));
    BindExpression(item);
    item->SetExpression(mCurSelEmoticon, expression);
}

void UIChatExpression::OnClickEvent(const Ref<SceneObject>& obj) {
    const std::string& name = obj->Name();
    const size_t cut = name.find('_');
    if (cut == std::string::npos) return;
    const std::optional<int32_t> id = TryParse<int32_t>(std::string_view(name).substr(cut + 1));
    // A click on the selected tab does nothing, so the grid keeps its scroll position.
    if (id && *id != mCurSelEmoticon) SelEmoticon(*id);
}

void UIChatExpression::OnExpressionClick(const Ref<UIChatExpressionItem>& item) {
    // Made with its fields at once: a link made without any is none.
    const Ref<Chat::ChatInputLinkInfo> link = Chat::ChatLinkProcess::Instance().MakeLinkInfo(
        kExpressionLink, {Any(static_cast<int16_t>(item->CurEmoticonId))});
    // The link holds the emoticon id first and the expression id second. Both are narrowed to 16
    // bits, so ids must not exceed 32767.
    link->AddShortLinkData(static_cast<int16_t>(item->CurExpressionData->mExpId));
    Messenger<Ref<Chat::ChatInputLinkInfo>>::Broadcast(MessengerKeyDefine::Key_AddChatLink, link);
}

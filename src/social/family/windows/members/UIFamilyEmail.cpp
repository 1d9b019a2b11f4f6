/*
 * Lets the player choose who receives a family mail, checks the text and the price, and sends one
 * mail at a time. OpenPage builds the choices and starts listening; rows record their choice in
 * the shared itemSelected, which SendEmail reads as indexes into _mCachedItems. After sending,
 * mSending blocks further mails until the server's event arrives, which clears the text and closes
 * the page, or until the page is deactivated.
 */
#include "social/family/windows/members/UIFamilyEmail.h"

#include "base/Text.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "items/CurrencyMgr.h"
#include "lua/LuaScriptMgr.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/IFamily.h"
#include "ui/UIBase.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "widgets/controls/TextInput.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

namespace Key = MessengerKeyDefine;

/// The two choices that exclude each other.
bool IsExclusive(int32_t index) { return index == 0 || index == 1; }

}  // namespace

void UIFamilyEmail::OnCreate() {
    UIFamilyPageInfo::OnCreate();
    UIHelper::AddBtnClickEvent(closeBtn, this, "Close");
}

void UIFamilyEmail::OpenPage() {
    // Cleared first so that reopening does not add the choices twice. The order matters too: a
    // row's index picks the mail type here, and IsExclusive relies on positions 0 and 1.
    _mCachedItems.Clear();
    _mCachedItems.Add({1, FamilyMailType::All, StringsMgr::Get("UITONG_EMAIL_DEF1")});
    _mCachedItems.Add({2, FamilyMailType::Manager, StringsMgr::Get("UITONG_EMAIL_DEF2")});
    InitScrollContent(_mCachedItems.Count(), 0);
    if (!mListening) {
        Messenger<>::AddListener(Key::FamilyMsg_SendFamilyMail, {this, &UIFamilyEmail::OnMailSent});
        mListening = true;
    }
    const Ref<IFamily> script = FamilyManager::Scripts();
    // Without the script the price is unknown, so the label keeps its former text and SendEmail
    // sends nothing.
    if (!script) return;
    const auto currency = static_cast<eCurrencyType>(script->GetSendMailMoneyType());
    sendMailCost->SetText(std::to_string(script->GetSendMailCost()) +
                          CurrencyMgr::Instance().GetCurrencyLabelName(currency));
}

void UIFamilyEmail::OnUpdateItem(const Ref<SceneObject>& arg, int32_t idx, const Ref<ScrollViewExtension>& /*sc*/) {
    if (const Ref<UIFamilyEmailItem> row = arg->GetComponent<UIFamilyEmailItem>(); row && _mCachedItems.HasIndex(idx))
        row->UpdateShow(_mCachedItems[idx]);
}

void UIFamilyEmail::OnClickEvent(const Ref<SceneObject>& argObj) {
    if (Text::Split(argObj->Name(), '_')[0] == "send") SendEmail();
}

void UIFamilyEmail::Close() {
    Owner()->SetActive(false);
    // Hiding the object may already have stopped the listening through OnDeactivate; the flag
    // makes the second call harmless.
    StopListening();
}

void UIFamilyEmail::OnDeactivate() {
    StopListening();
    // Gives up waiting for the answer, so that a page shown again can send even if the event was
    // missed while it was hidden.
    mSending = false;
}

void UIFamilyEmail::StopListening() {
    if (!mListening) return;
    Messenger<>::RemoveListener(Key::FamilyMsg_SendFamilyMail, {this, &UIFamilyEmail::OnMailSent});
    mListening = false;
}

void UIFamilyEmail::SendEmail() {
    // One mail at a time: the text stays until the server says that it was sent.
    if (mSending) return;
    if (UIFamilyEmailItem::itemSelected.IsEmpty()) {
        UIManager::PushScreenTip(StringsMgr::Get("C_STR_CLAN_EMIALSELECTITEM"));
        return;
    }
    const Ref<IFamily> script = FamilyManager::Scripts();
    // Goes through a copy of the choices and returns after the first mail sent, so one click sends
    // at most one. An empty text or an index out of range moves on to the next choice.
    for (const int32_t index : List<int32_t>(UIFamilyEmailItem::itemSelected)) {
        const std::string& text = mInput->Value();
        if (text.empty()) {
            UIManager::PushScreenTip(StringsMgr::Get("G_UiChat_NoContent"));
            continue;
        }
        if (!script || !_mCachedItems.HasIndex(index)) continue;
        const auto currency = static_cast<eCurrencyType>(script->GetSendMailMoneyType());
        const int32_t cost = script->GetSendMailCost();
        const int32_t own = Player::me()->GetMyECNum(currency);
        if (own < cost) {
            // Offers to obtain just the shortfall: with a cost of 50 and 30 owned, it asks for 20.
            // Nothing is sent and the text stays.
            UIManager::ShowDirectExchange(currency, cost - own, Owner()->GetComponentInParent<UIBase>());
            return;
        }
        FamilyManager::Instance().SendFamilyMail(text, _mCachedItems[index].eType);
        mSending = true;
        return;
    }
}

void UIFamilyEmail::OnMailSent() {
    // Ignores the event when this page has no mail waiting, so an unrelated one cannot wipe the
    // text.
    if (!mSending) return;
    mSending = false;
    UIManager::PushScreenTip(StringsMgr::Get("MailSendSuc"));
    mInput->SetValue("");
    Close();
}

void UIFamilyEmailItem::OnActivate() {
    ScrollerViewItem::OnActivate();
    Messenger<bool, int32_t>::AddListener(Key::UITEmailItemSelectItem, {this, &UIFamilyEmailItem::OnSelctItem});
}

void UIFamilyEmailItem::OnDeactivate() {
    ScrollerViewItem::OnDeactivate();
    Messenger<bool, int32_t>::RemoveListener(Key::UITEmailItemSelectItem, {this, &UIFamilyEmailItem::OnSelctItem});
}

void UIFamilyEmailItem::UpdateShow(const FamilyEmailData& data) {
    szNameLabel->SetText(data.strName);
    // The tick comes from the shared list, which outlives the rows, so an earlier choice shows
    // again when the page reopens.
    mSelectObj->SetActive(itemSelected.Contains(index));
}

void UIFamilyEmailItem::OnClickEvent() {
    const bool selected = itemSelected.Contains(index);
    // Tells the other rows before changing the list. With row 0 chosen, a click on row 1
    // broadcasts (true, 1), row 0 removes itself, and then row 1 is added, leaving only index 1.
    Messenger<bool, int32_t>::Broadcast(Key::UITEmailItemSelectItem, !selected, index);
    if (selected)
        itemSelected.Remove(index);
    else
        itemSelected.Add(index);
    mSelectObj->SetActive(!selected);
}

void UIFamilyEmailItem::OnSelctItem(bool state, int32_t idx) {
    // Reacts only when another row was switched on and at least one of the two is exclusive; the
    // clicked row also hears its own broadcast and has to skip it. Two rows with indexes of 2 or
    // more could stay chosen together.
    if (idx == index || !state || !(IsExclusive(idx) || IsExclusive(index))) return;
    mSelectObj->SetActive(false);
    itemSelected.Remove(index);
}

/*
 * Sends typed text and single links to a channel or a private peer, and works out the cool-down
 * and the cost of sending. SendChat and SendChatLink ask the script through CanSend, encode the
 * content and let SendContent pick the route. Only after a successful send do they pass on the log
 * copy and start the cool-down with SetSendTime, whose stamp GetLeftSendCdTime reads. Costs come
 * from script tables, loaded on first need and kept as packed integers. Without a script the
 * permission checks all answer no.
 */
#include <cmath>

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Text.h"
#include "chat/ChatEvents.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "chat/ChatProtocol.h"
#include "chat/IChatManager.h"
#include "chat/IMManager.h"
#include "core/Messenger.h"
#include "engine/scene/Time.h"
#include "world/player/Player.h"

using namespace Chat;
using namespace MessengerKeyDefine;

namespace {

constexpr int32_t kPrivateChannel = static_cast<int32_t>(eChatChannel::Private);
constexpr int32_t kAnchorChannel = static_cast<int32_t>(eChatChannel::Anchor);
// Passed as the level to GetChatCostInfo, it stands for the player's current level.
constexpr int32_t kOwnLevel = -1;
constexpr int32_t kLowBits = 0xFFFF;

/// A private target may be written "Name:".
std::string PeerOf(const std::string& target) {
    // Drops one colon at most: "Amy:" becomes "Amy", and "Amy" stays as it is.
    return target.ends_with(':') ? target.substr(0, target.size() - 1) : target;
}

}  // namespace

bool ChatManager::CanSend(int32_t channel, const std::string& target) const {
    const Ref<IChatManager> script = LuaInstance();
    return script && script->CanSend(channel, target);
}

bool ChatManager::CheckChannelCanUse(int32_t chatChannel, const std::string& target) const {
    const Ref<IChatManager> script = LuaInstance();
    return script && script->CheckChannelCanUse(chatChannel, target);
}

// The reason is written whenever the script answers, even if sending is allowed; without a script
// it is left untouched.
bool ChatManager::CheckChatLimit(int32_t chatChannel, const std::string& target, std::string& des) const {
    const Ref<IChatManager> script = LuaInstance();
    if (!script) return false;
    const auto [allowed, why] = script->CheckChatLimit(chatChannel, target);
    des = why;
    return allowed;
}

bool ChatManager::SendContent(int32_t channel, const std::string& peer, ByteView bytes, std::string_view anchorText,
                              const Ref<ChatInputLinkInfo>& anchorLink) {
    // Private comes first because it needs no channel info.
    if (channel == kPrivateChannel) return ChatProtocol::SomeoneChat(peer, GetRoleId(peer), bytes);
    // Used without a null test: both callers have already checked that a non-private channel has
    // its info.
    const Ref<ChatChannelInfo> info = GetChatChannelInfo(channel);
    if (info->IsDynChannel) return ChatProtocol::SendToDynChannel(bytes, static_cast<uint16_t>(channel));
    // The anchor channel goes through the messaging service and takes the plain text and the link;
    // the encoded bytes are not used.
    if (channel == kAnchorChannel)
        return IMManager::Instance().SendTextMessage(kAnchorChannel, std::string(anchorText), 0, anchorLink);
    return ChatProtocol::SendToChannel(bytes, channel);
}

bool ChatManager::SendChat(int32_t channel, const std::string& target, std::string text,
                           const List<Ref<ChatInputLinkInfo>>& list) {
    if (!CanSend(channel, target)) return false;
    text = std::string(Text::TrimEnd(text));
    // A channel without info counts as handled: the result is true, though nothing is sent or
    // logged and no cool-down starts.
    if (channel != kPrivateChannel && !GetChatChannelInfo(channel)) return true;
    Bytes bytes;
    try {
        bytes = ChatLinkProcess::Instance().GetChatData(text, list);
    } catch (const ArgumentError&) {
        // Content with links past its limit is not sent at all, rather than cut.
        return false;
    }
    const std::string peer = PeerOf(target);
    // A send that the network dropped leaves no trace: no log copy, no history, no cool-down.
    if (!SendContent(channel, peer, bytes, text, nullptr)) return false;
    if (channel == kAnchorChannel)
        Messenger<std::string, int32_t>::Broadcast(Key_SendAnchorChat, text,
                                                   static_cast<int32_t>(eAnchorChatType::Normal));
    // The log copy of a private line names the peer: "hi" to Amy is logged as "(talk to Amy)hi".
    ChatProtocol::SendChatLog(channel, channel == kPrivateChannel ? Format("(talk to {0}){1}", peer, text) : text);
    AddInputHistory(text, list);
    SetSendTime(channel);
    return true;
}

bool ChatManager::SendChatLink(int32_t channel, const std::string& target, const Ref<ChatInputLinkInfo>& linkInfo) {
    if (!CanSend(channel, target)) return false;
    if (!linkInfo) return false;
    const Bytes& bytes = linkInfo->GetBytes();
    if (bytes.empty()) return false;
    if (channel != kPrivateChannel && !GetChatChannelInfo(channel)) return true;
    const std::string peer = PeerOf(target);
    // The readable form of the link, used for the anchor channel and the log; the other routes
    // send the encoded bytes.
    const std::string shown = Format("[{0}]", linkInfo->ToString());
    if (!SendContent(channel, peer, bytes, shown, linkInfo)) return false;
    ChatProtocol::SendChatLog(
        channel, channel == kPrivateChannel ? Format("(talk to {0})[{1}]", peer, linkInfo->ToString()) : shown);
    SetSendTime(channel);
    return true;
}

void ChatManager::SetSendTime(int32_t channel) {
    const Ref<ChatChannelInfo> info = GetChatChannelInfo(channel);
    if (!info) return;
    info->LastSendTime = Time::Now();
    Messenger<int32_t>::Broadcast(Key_UpdateChatChannelCdTime, channel);
}

float ChatManager::GetLeftSendCdTime(int32_t channel) {
    const Ref<ChatChannelInfo> info = GetChatChannelInfo(channel);
    // A channel that was never used has no cool-down, however early in the run.
    if (!info || info->LastSendTime <= 0) return 0;
    // Sent at 100 with a cool-down of 10, the result is 6 at time 104 and 0 from 110 on.
    return std::max(0.0f, info->LastSendTime + info->SendCdTime - Time::Now());
}

// Each table is read only while its list is empty, so once filled it stays as loaded, and an empty
// one is tried again on the next call.
void ChatManager::LoadCostTables() {
    const Ref<IChatManager> script = LuaInstance();
    if (!script) return;
    if (mChatCostData.IsEmpty())
        if (const Ref<LuaTable> costs = script->tbChatCost())
            for (const Any& key : costs->Keys()) {
                const Ref<LuaTable> steps = costs->Get<LuaTable>(key);
                if (!steps) continue;
                List<int32_t>& packed = mChatCostData.GetOrAdd(key.As<int32_t>());
                for (int32_t i = 1; i <= steps->Length(); ++i) {
                    const Ref<LuaTable> step = steps->Get<LuaTable>(i);
                    // Packs level and cost into one integer; GetChatCostInfo reads the level from
                    // the bits above the low 16 and the cost from the low 16.
                    packed.Add(MakeChatCostData(step->Get<int32_t>(1), step->Get<int32_t>(2)));
                }
            }
    if (mChatVipDiscountData.IsEmpty())
        if (const Ref<LuaTable> discounts = script->tbChatVipDiscount())
            for (int32_t i = 1; i <= discounts->Length(); ++i) {
                const Ref<LuaTable> step = discounts->Get<LuaTable>(i);
                mChatVipDiscountData.Add(MakeChatCostData(step->Get<int32_t>(1), step->Get<int32_t>(2)));
            }
}

// The steps must be in rising order of level, as the search stops at the first one too high. With
// steps {10, 5} and {30, 2}, level 5 gives -10, level 20 gives 5 and level 40 gives 2. A negative
// result is thus the level still needed, and 0 means no cost.
int32_t ChatManager::GetChatCostInfo(int32_t channel, int32_t level) {
    LoadCostTables();
    const List<int32_t>* steps = mChatCostData.Find(channel);
    if (!steps) return 0;
    if (level == kOwnLevel) level = Player::me()->GetLevel();
    int32_t cost = -1;
    bool matched = false;
    for (const int32_t step : *steps) {
        const int32_t needed = step >> 16;
        if (level < needed) {
            if (!matched) cost = -needed;
            break;
        }
        cost = step & kLowBits;
        matched = true;
    }
    // Zero and negative results leave before the discount, which would otherwise distort a needed
    // level.
    if (cost < 1) return cost;
    int32_t percent = 100;
    const int32_t vip = Player::me()->curVipLevel();
    for (const int32_t step : mChatVipDiscountData) {
        // Also in rising order: the last step at or below the player's VIP level sets the percent,
        // and with none reached it stays 100.
        if ((step >> 16) > vip) break;
        percent = step & kLowBits;
    }
    // Whole numbers, so that 50 percent of 5 is 3 without a rounding error of floats.
    return (percent * cost + 99) / 100;
}

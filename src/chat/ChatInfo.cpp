/*
 * Turns one chat record into compact JSON and back, resets records for reuse, and compares
 * remembered inputs. A table pairs key names with integer fields and drives both the writing and
 * the reading loop, so a key added there travels in both directions. The strings, direction, time
 * and medal are handled by hand in each method and must be kept in step. Time is converted through
 * ticks on the way out and on the way in.
 */
#include "chat/ChatInfo.h"

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "chat/ChatLinkProcess.h"
#include "world/player/Player.h"

namespace Chat {

namespace {

/// 100-nanosecond intervals between the start of year 1 and that of 1970.
constexpr int64_t kTicksAtUnixEpoch = 621355968000000000;
// One millisecond is 10,000 intervals of 100 ns, so Unix time 1,000 ms becomes 621355968000000000
// + 10,000,000 = 621355968010000000 ticks.
constexpr int64_t kTicksPerMillisecond = 10000;

/// One key of the stored form: its name and the field it carries.
struct RecordKey {
    const char* name;
    // A pointer to member, so the same loop can read or write the field on whichever record it is
    // applied to.
    int32_t ChatInfo::*number;
};

// The stored form lists its keys in this order; the strings, the direction and the time stand apart.
constexpr RecordKey kLeadingNumbers[] = {
    {"l", &ChatInfo::PlayerLevel},   {"c", &ChatInfo::Camp},     {"cp", &ChatInfo::CampPosition},
    {"f", &ChatInfo::Faction},       {"s", &ChatInfo::Sex},      {"ab", &ChatInfo::AbLevel},
    {"v", &ChatInfo::VipLvl},        {"pf", &ChatInfo::FrameId}, {"b", &ChatInfo::BubbleId},
    {"sid", &ChatInfo::ServerIndex},
};

/// Writes one record's form into a reused object: main thread only.
nlohmann::ordered_json& SharedRecordJson() {
    // Keys keep the order in which the first call inserted them, and later calls overwrite the
    // values in place. The attribute skips the destructor at program exit.
    [[clang::no_destroy]] static nlohmann::ordered_json object = nlohmann::ordered_json::object();
    return object;
}

// A number written with a fraction or exponent, such as 1.0, is refused too. On failure `value` is
// left untouched.
bool ReadInt(const nlohmann::json& object, const char* key, int64_t& value) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return false;
    value = found->get<int64_t>();
    return true;
}

template <class T>
bool ReadNumber(const nlohmann::json& object, const char* key, T& field) {
    int64_t value = 0;
    if (!ReadInt(object, key, value)) return false;
    field = static_cast<T>(value);
    return true;
}

bool ReadString(const nlohmann::json& object, const char* key, std::string& field) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return false;
    field = found->get<std::string>();
    return true;
}

}  // namespace

void ChatInfo::ClearAllData() {
    // Every path that files a record sets its time.
    const DateTime keptTime = CreateTime;
    // The texts keep their room for the record's next line.
    std::string content = std::move(ChatContent);
    // Both moves must come before the assignment below, which would otherwise replace the buffers.
    // Clearing after the move back drops the characters but not the capacity.
    std::string target = std::move(Target);
    *this = ChatInfo();
    ChatContent = std::move(content);
    ChatContent.clear();
    Target = std::move(target);
    Target.clear();
    // The fresh object has 0 here, so the reset value has to be set after the assignment.
    ChatIndex = -1;
    CreateTime = keptTime;
}

int64_t ChatInfo::ToTicks(DateTime time) { return kTicksAtUnixEpoch + time.UnixMilliseconds() * kTicksPerMillisecond; }

// The division drops anything finer than a millisecond: 621355968000019999 leaves 19,999, which
// gives 1 ms.
DateTime ChatInfo::FromTicks(int64_t ticks) {
    return DateTime::FromUnixMilliseconds((ticks - kTicksAtUnixEpoch) / kTicksPerMillisecond);
}

int64_t ChatInfo::CreateTicks() const { return ToTicks(CreateTime); }

// Every key is written on each call, so nothing of the previous record remains in the shared
// object. The channel is not stored, because Deserialize sets it to Private.
Bytes ChatInfo::Serialize() const {
    nlohmann::ordered_json& object = SharedRecordJson();
    object["n"] = Target;
    for (const RecordKey& key : kLeadingNumbers) object[key.name] = this->*key.number;
    object["ct"] = static_cast<int32_t>(ChatType);
    object["t"] = CreateTicks();
    object["text"] = ChatContent;
    object["m"] = MedalId;
    // Text that is not valid UTF-8 is stored with replacement characters rather than refused.
    return ToBytes(object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// Fields that the stored form does not carry are left alone, so a reused record keeps its old ones
// unless it is cleared first.
bool ChatInfo::Deserialize(std::string_view jsonText) {
    const std::optional<nlohmann::json> parsed = TryReadJson(jsonText);
    if (!parsed || !parsed->is_object()) return false;
    const nlohmann::json& object = *parsed;
    ChatChannel = static_cast<int32_t>(eChatChannel::Private);
    if (!ReadString(object, "n", Target)) return false;
    for (const RecordKey& key : kLeadingNumbers)
        if (!ReadNumber(object, key.name, this->*key.number)) return false;
    int64_t direction = 0, ticks = 0;
    if (!ReadInt(object, "ct", direction)) return false;
    ChatType = static_cast<eChatType>(direction);
    if (!ReadInt(object, "t", ticks)) return false;
    CreateTime = FromTicks(ticks);
    if (!ReadString(object, "text", ChatContent)) return false;
    return ReadNumber(object, "m", MedalId);
}

// `info` is the destination. Its index, time, faction, sex and item lists stay as they were.
void ChatInfo::Clone(ChatInfo& info) const {
    info.ChatChannel = ChatChannel;
    info.ChatType = ChatType;
    info.Target = Target;
    info.ChatMsgType = ChatMsgType;
    info.ChatContent = ChatContent;
    info.Param = Param;
    info.VipLvl = VipLvl;
    info.Camp = Camp;
    info.CampPosition = CampPosition;
    info.FamilyPostion = FamilyPostion;
    info.SwornPosition = SwornPosition;
    info.MedalId = MedalId;
}

// A private record names the peer in `Target`, whoever wrote the line, so only the direction can
// tell there.
bool ChatInfo::IsSelfChat() const {
    if (ChatChannel == static_cast<int32_t>(eChatChannel::Private)) return ChatType == eChatType::SelfToOne;
    return Target == Player::me()->GetPlayerName();
}

// `RequestId` is not touched here and has to be set separately.
void ChatSendInfo::Init(int32_t chatChannel, std::string target, std::string content,
                        List<Ref<ChatInputLinkInfo>> linkArray) {
    ChatChannel = chatChannel;
    Target = std::move(target);
    Content = std::move(content);
    ChatLinkArray = std::move(linkArray);
}

void ChatSendInfo::ClearAllData() {
    RequestId = 0;
    ChatChannel = 0;
    Target.clear();
    Content.clear();
    ChatLinkArray.Clear();
}

bool ChatInputHistory::IsSameHistoryInput(const Ref<ChatInputHistory>& left, const Ref<ChatInputHistory>& right) {
    // This also settles the case of two nulls, so a null after this line means that just one side
    // is missing.
    if (left.Identity() == right.Identity()) return true;
    if (!left || !right) return false;
    if (left->mDisplayStr != right->mDisplayStr) return false;
    const List<Ref<ChatInputLinkInfo>>& a = left->mData;
    const List<Ref<ChatInputLinkInfo>>& b = right->mData;
    if (a.Count() != b.Count()) return false;
    for (int32_t i = 0; i < a.Count(); ++i) {
        if (!a[i] || !b[i]) {
            // With at least one side null, identities match only when both are.
            if (a[i].Identity() != b[i].Identity()) return false;
            continue;
        }
        if (a[i]->linkType != b[i]->linkType) continue;
        const List<Any>& x = a[i]->dataList;
        const List<Any>& y = b[i]->dataList;
        if (x.Count() != y.Count()) return false;
        // Types are compared as well as text, since values of different kinds can print alike,
        // such as the number 7 and the string "7".
        for (int32_t j = 0; j < x.Count(); ++j)
            if (&x[j].Type() != &y[j].Type() || x[j].ToString() != y[j].ToString()) return false;
    }
    return true;
}

}  // namespace Chat

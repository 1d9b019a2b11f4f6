/*
 * Writes and reads a gift's sender by walking one table, so that both directions share their keys.
 * A row points to a text member or to an `int32_t` member; a row with neither stands for `Score`
 * or `RoleId`, whose types differ, and both loops tell these two apart by key.
 */
#include "host/InstantMessaging.h"

#include <nlohmann/json.hpp>

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Json.h"
#include "base/Numbers.h"

namespace {

using Json = nlohmann::ordered_json;

/// The members of the record on the wire, in the order in which they are written.
struct GiftField {
    const char* key;
    std::string GiftSenderInfo::*text = nullptr;
    int32_t GiftSenderInfo::*number = nullptr;
};

// A row added here is also required by `FromJson`, which then refuses records written without it.
// One without a member pointer is taken for `RoleId` unless its key is "score".
constexpr GiftField kGiftFields[] = {
    {"nickname", &GiftSenderInfo::NickName},
    {"server_area", &GiftSenderInfo::ServerArea},
    {"server_area_id", &GiftSenderInfo::ServerAreaID},
    {"location", &GiftSenderInfo::Location},
    {"score"},
    {"level", nullptr, &GiftSenderInfo::Level},
    {"vip_level", nullptr, &GiftSenderInfo::VipLevel},
    {"extra", &GiftSenderInfo::Extra},
    {"faction", nullptr, &GiftSenderInfo::Faction},
    {"sex", nullptr, &GiftSenderInfo::Sex},
    {"frameId", nullptr, &GiftSenderInfo::FrameId},
    {"por_ver", nullptr, &GiftSenderInfo::PorVer},
    {"camp", nullptr, &GiftSenderInfo::Camp},
    {"ab_level", nullptr, &GiftSenderInfo::AbLevel},
    {"camp_pos", nullptr, &GiftSenderInfo::CampPos},
    {"bubbleId", nullptr, &GiftSenderInfo::BubbleId},
    {"roleId"},
};

// The result refers into `object`, which must outlive it. A bare number is refused: "level" must
// hold "12", not 12.
const std::string& TextAt(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) throw FormatError(Format("The gift's sender has no {0}", key));
    return found->get_ref<const std::string&>();
}

}  // namespace

std::string GiftSenderInfo::ToJson() const {
    Json object = Json::object();
    for (const GiftField& field : kGiftFields) {
        if (field.text)
            object[field.key] = this->*field.text;
        else if (field.number)
            object[field.key] = std::to_string(this->*field.number);
        else
            object[field.key] = std::string_view(field.key) == "score" ? std::to_string(Score) : std::to_string(RoleId);
    }
    // `dump` throws when a text is not valid UTF-8.
    return object.dump();
}

GiftSenderInfo GiftSenderInfo::FromJson(std::string_view json) {
    const Json object = ReadOrderedJson(json);
    if (!object.is_object()) throw FormatError("The gift's sender is not a JSON object");
    GiftSenderInfo info;
    // Looks up by key, so the order of the members does not matter here and unknown ones are
    // ignored.
    for (const GiftField& field : kGiftFields) {
        const std::string& value = TextAt(object, field.key);
        if (field.text)
            info.*field.text = value;
        else if (field.number)
            info.*field.number = Parse<int32_t>(value);
        else if (std::string_view(field.key) == "score")
            info.Score = Parse<int64_t>(value);
        else
            info.RoleId = Parse<uint32_t>(value);
    }
    return info;
}

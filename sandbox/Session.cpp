/*
 * Builds the records that the game server sends to a client; script calls and shutdown notices are
 * wrapped in messages and take the same path through Send and MessageRecord.
 */
#include "sandbox/Session.h"

#include "core/defines/GameDefine.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/ScriptValues.h"

namespace sandbox {

Bytes MessageRecord(S2CProto id, std::initializer_list<IdByte> subIds, const ProtoMessage* message) {
    DovVariableLengthProtocol record(id);
    for (const IdByte subId : subIds) record.Data.push_back(subId.value);
    // Follows the sub-ids; with a null message the record ends after them.
    if (message) std::ranges::copy(SerializeMessage(*message), std::back_inserter(record.Data));
    return record.ToBytes();
}

void Session::CallClient(const nlohmann::json& value) {
    Kprotocol::KSCRIPT_REMOTECALL call;
    call.set_tbbuffer(std::string(AsText(WriteScriptValue(value))));
    Send(S2CProto::s2c_scriptcall, call);
}

void Session::ShutDown(ShutdownReason reason) {
    Kprotocol::SHUTDOWNREASON notice;
    notice.set_reason(Underlying(reason));
    Send(S2CProto::s2c_shutdownreason, notice);
    Close();
}

uint32_t TemplateOf(const Role& role) {
    // Any sex but 0 gets the female template.
    return role.sex == 0 ? GameDefine::PLAYER_MALE_NPCTEMPLATEID : GameDefine::PLAYER_FEMALE_NPCTEMPLATEID;
}

}  // namespace sandbox

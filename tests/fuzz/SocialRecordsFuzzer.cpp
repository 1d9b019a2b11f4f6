// The input is records: a byte that picks the relation record or the mail record, the length of the body as one byte,
// and the body (a sub-id and a message). Between records the stores must stay whole enough to be read.

#include "fuzz/Fuzzer.h"
#include "fuzz/Records.h"
#include "social/KRelationList.h"
#include "social/MailManager.h"
#include "social/RelationsManager.h"
#include "support/game/WorldStage.h"

namespace {

constexpr int32_t kMostRecords = 64;
constexpr S2CProto kRecords[] = {S2CProto::s2c_playerrelation, S2CProto::s2c_mail};

void ReadEverything() {
    using Relations::KRelationList;
    for (int32_t type = 0; type <= static_cast<int32_t>(KEPLAYERRELATION_TYPE::emKPLAYERRELATION_TYPE_COUNT); ++type)
        for (const auto& relation : KRelationList::Instance().GetRelationByType(type))
            (void)Relations::RelationsManager::ParseRelationData(relation);
    const MailManager& mail = MailManager::Instance();
    for (const int32_t id : mail.GetMailList()) (void)mail.GetMailSimple(id)->leftDay();
    (void)mail.HaveNoReadMail();
}

void Feed(ByteView input) {
    const WorldStage& world = StandaloneWorld();
    Relations::RelationsManager::Instance().OnLogout();
    MailManager::Instance().OnLogout();
    ForEachRecord(input, kMostRecords, [&](uint8_t kind, ByteView body) {
        ReceiveRecord(world, kRecords[kind % std::size(kRecords)], body);
        ReadEverything();
    });
}

const Fuzzer kFuzzer("SocialRecords", Feed);

}  // namespace

/*
 * Asks the server for a page of records and hands the page that comes back to Lua-side data:
 * ProtoProcess copies it into a Lua table and broadcasts that to the listeners.
 */
#include "activities/AdventureManager.h"

#include "activities/ActivityEvents.h"
#include "base/Numbers.h"
#include "core/Messenger.h"
#include "lua/LuaScriptMgr.h"
#include "net/DovNetAgent.h"
#include "net/ProtoFactory.h"
#include "net/records/AdventureRecords.h"
#include "proto/kprotocol.pb.h"

void AdventureManager::ProtoProcess(ByteView body) {
    const auto page = ProtoFactory::Read<Kprotocol::S2C_SYNRECORDLIST>(body);
    // Replies with another command are dropped without a broadcast.
    if (page->ncmd() != Underlying(KADVENTUR_C2S_PROTOCOL::emKADVENTURE_ApplyRecordList2)) return;
    const Ref<LuaEnv> env = LuaScriptMgr::GloablLuaEnv();
    const Ref<LuaTable> records = env->NewTable();
    // Incremented before use, so the first record lands at index 1, where Lua sequences begin.
    int32_t index = 0;
    // The page's own count is not read: the list says how many there are.
    for (const std::string& record : page->anrecord()) records->Set(++index, record);
    const Ref<LuaTable> list = env->NewTable();
    list->Set("curPage", CheckedCast<int32_t>(page->bypageno()));
    list->Set("maxPage", CheckedCast<int32_t>(page->bypagecount()));
    list->Set("mRecordList", records);
    Messenger<Ref<LuaTable>>::Broadcast(MessengerKeyDefine::Key_GoldSilverTowerRecordList, list);
}

void AdventureManager::ApplyGoldSilverRecordList(int32_t pageNo) {
    ADVENTURE_PROTO_CS_RECORDLIST request;
    // The page number travels as one byte, so callers must keep it within 0 to 255.
    request.byPageNo = static_cast<uint8_t>(pageNo);
    DovNetAgent::Instance()->Send(request);
}

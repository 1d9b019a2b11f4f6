// The task records: the server's sub-protocols of record 197, and the client's requests.

#include "base/Log.h"
#include "lua/LuaScriptMgr.h"
#include "net/DovNetAgent.h"
#include "net/Messages.h"
#include "net/ProtoFactory.h"
#include "net/records/TaskRecords.h"
#include "proto/kprotocol.pb.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskValueMessenger.h"
#include "tasks/targets/BlackSky.h"
#include "ui/UILuaAgent.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

namespace {

namespace K = Kprotocol;
using enum TASK_SUBPROTOCOL;

// A task value's id holds the group above bit 16 and the number in the low 16 bits. Group 5 with
// number 3 is 5 * 65536 + 3 = 327683, and this mask gives the 3 back.
constexpr uint32_t kNumberBits = 0xFFFF;
constexpr int32_t kGroupShift = 16;

/// A pair names a number of its group, which may repeat the group in its high bits.
bool IsOfGroup(int32_t group, int32_t number) {
    // For group 5, both 3 and 327683 pass, as their high parts are 0 and 5; 393219 has the high
    // part 6 and is refused. A negative number is refused whatever its high part.
    const int32_t high = number >> kGroupShift;
    return number >= 0 && (high == 0 || high == group);
}

/// `TASKACCEPT` and `TASKAWARD` share one layout.
template <class Record>
void Send(TASK_SUBPROTOCOL command, int32_t taskId, int32_t subTaskId, int32_t param) {
    // The sub-protocol is given to the record's constructor, so one record type can carry several
    // requests: TASKACCEPT also serves SendSelect, and TASKAWARD also serves SendAskAward.
    Record record(command);
    record.nTaskID = taskId;
    record.nSubTaskIdx = subTaskId;
    record.nParam = param;
    DovNetAgent::Instance()->Send(record);
}

}  // namespace

void TaskManager::ProtoProcess(ByteView body) {
    // This comes before any read, because the sub-protocol decides which message type the body is
    // read as.
    const auto command = TakeSubId<TASK_SUBPROTOCOL>(body);
    switch (command) {
        case emKPROTOCOL_TASKGROUP: ReciveTaskGroup(body); return;
        case emKPROTOCOL_ACCEPT:
        case emKPROTOCOL_AWARD:
        case emKPROTOCOL_REFRESH: {
            // Accept, award and refresh share one message layout, so it is read once and only the
            // handler differs.
            const auto notice = ProtoFactory::Read<K::KTASKDATAID_INT>(body);
            if (command == emKPROTOCOL_ACCEPT)
                return OnAccept(notice->task_id(), notice->sub_taskidx(), notice->param());
            if (command == emKPROTOCOL_AWARD) return OnAward(notice->task_id(), notice->sub_taskidx(), notice->param());
            return OnRefresh(notice->task_id(), notice->sub_taskidx(), notice->param());
        }
        case emKPROTOCOL_SETBLACKSKY:
            // Any param of 1 or more starts the dark; 0 and negative values end it.
            if (ProtoFactory::Read<K::KTASKDATA_INT>(body)->param() >= 1)
                BlackSky::BeginDark();
            else
                BlackSky::EndDark();
            return;
        case emKPROTOCOL_SETPROTECTNPC:
            Player::me()->SetProtectNPC(ProtoFactory::Read<K::KTASKDATA_INT>(body)->param());
            return;
        case emKPROTOCOL_SELECTTASK: OnStageChoice(body); return;
        // A sub-protocol without a case here is dropped without a log entry.
        default: return;
    }
}

bool TaskManager::ReciveTaskGroup(ByteView message) {
    const auto data = ProtoFactory::Read<K::KTASKGROUP_DATA>(message);
    const int32_t group = data->task_groupid();
    // The clearing must precede the loop, or it would wipe the values just received. A message
    // whose first is 0 adds to or overwrites what the group already holds.
    if (data->first() != 0) Player::me()->ClearTaskGroup(group);
    for (const K::KTASKPAIR& pair : data->pairs()) {
        if (!IsOfGroup(group, pair.task_id())) {
            Log::Error("The task group {0} names another's value {1}", group, pair.task_id());
            // Only the bad pair is skipped; the rest of the message still takes effect.
            continue;
        }
        // Because the parts are joined with OR, a pair that repeats the group in its high bits
        // gives the same id as one that does not.
        const uint32_t id = static_cast<uint32_t>(group) << kGroupShift | static_cast<uint32_t>(pair.task_id());
        // Read before the new value replaces it, and after any clearing, so on a first message the
        // comparison is with what the clearing left.
        const int32_t old = Player::me()->GetTaskValueEx(id);
        Player::me()->SetTaskValueEx(id, pair.value(), true);
        // Listeners hear of real changes only, and after the value is stored, so one that asks the
        // player sees the new value. They get the bare number: 3, whether the pair said 3 or
        // 327683.
        if (pair.value() != old)
            TaskValueMessenger::Broadcast(group, static_cast<int32_t>(id & kNumberBits), pair.value());
    }
    return true;
}

// Hands the offered tasks to the choice window as Lua tables. With no offers the window still
// opens, with an empty tbTaskItem.
void TaskManager::OnStageChoice(ByteView message) {
    const auto choice = ProtoFactory::Read<K::KTASKSELECT>(message);
    const Ref<LuaEnv> env = LuaScriptMgr::GloablLuaEnv();
    const Ref<LuaTable> data = env->NewTable();
    const Ref<LuaTable> items = env->NewTable();
    int32_t index = 0;
    for (const K::KTASKDATAID_INT& offer : choice->select_datas()) {
        const Ref<LuaTable> item = env->NewTable();
        item->Set("nTaskId", offer.task_id());
        item->Set("nReferId", offer.sub_taskidx());
        item->Set("nCamp", offer.param());
        // The index is raised before use, so the list starts at 1, as Lua's length operator and
        // ipairs expect.
        items->Set(++index, item);
    }
    data->Set("tbTaskItem", items);
    data->Set("szTitle", choice->content());
    data->Set("nNpcTempId", choice->npc_template_id());
    UIManager::Instance().OpenUI("UIMultipleTask", New<UILuaData>(data));
}

void TaskManager::SendAccpet(int32_t taskId, int32_t subTaskId, int32_t accept) {
    Send<TASKACCEPT>(emKPROTOCOL_ACCEPT, taskId, subTaskId, accept);
}

void TaskManager::SendAward(int32_t taskId, int32_t subTaskId, int32_t selIndx) {
    Send<TASKAWARD>(emKPROTOCOL_AWARD, taskId, subTaskId, selIndx);
}

void TaskManager::SendGeneralAward(int32_t selectIdx) {
    GENERALAWARD record;
    record.nParam = selectIdx;
    DovNetAgent::Instance()->Send(record);
}

void TaskManager::SendEnvCallBack(int32_t pro, int32_t nDark) {
    // The value of pro is cast without a check, so callers must pass the number of a
    // TASK_SUBPROTOCOL.
    TASKCALLBACK record(static_cast<TASK_SUBPROTOCOL>(pro));
    record.nParam = nDark;
    DovNetAgent::Instance()->Send(record);
}

void TaskManager::SendAskAward(int32_t taskId, int32_t subTaskId) {
    // Same layout as SendAward under another sub-protocol; no choice is made yet, so the param is
    // 0.
    Send<TASKAWARD>(emKPROTOCOL_ASKAWARD, taskId, subTaskId, 0);
}

void TaskManager::SendSelect(int32_t taskId, int32_t subTaskId) {
    Send<TASKACCEPT>(emKPROTOCOL_SELECTTASK, taskId, subTaskId, 1);
}

// The input is records: a byte that picks one of the task records (a task value, all task values, a task notice), the
// length of the body as one byte, and the body. The own player holds one task definition, whose step has targets.

#include "fuzz/Fuzzer.h"
#include "fuzz/Records.h"
#include "support/game/WorldStage.h"
#include "tasks/TaskManager.h"

namespace {

constexpr int32_t kMostRecords = 64;
constexpr S2CProto kRecords[] = {S2CProto::s2c_syncplayertaskvalue, S2CProto::s2c_syncplayeralltaskvalue,
                                 S2CProto::s2c_taskextend};

constexpr std::string_view kTask = R"(<T name="t" desc="d"><Attribute><TaskType>1</TaskType>
<AutoTrack>true</AutoTrack></Attribute><Managed><Sub id="1" refer="1" name="n" describe="m"><C><P><G><Value>1</Value></G>
</P></C></Sub></Managed></T>)";
constexpr std::string_view kSubTask = R"(<S name="s" desc="d"><Step><Ts><Target><Gs>
<Grid><Function>KillNpc</Function><Parameter><a><Value>101</Value></a><b/><c><Value>5</Value></c><d/><e/>
<f><Value>boars</Value></f><g/><h><Value>1</Value></h></Parameter></Grid>
<Grid><Function>TalkWithNpc</Function><Parameter><a><Value>1</Value></a><b><Value>village</Value></b><c/><d/><e/><f/>
<g/></Parameter></Grid></Gs></Target></Ts></Step></S>)";

void Define() {
    TaskManager& tasks = TaskManager::Instance();
    if (tasks.dicTaskDatas.ContainsKey(1)) return;
    tasks.dicTaskDatas.Set(1, tasks.ParseTaskData(1, kTask));
    tasks.dicSubTaskDatas.Set(1, tasks.ParseSubTaskData(1, kSubTask));
}

void Feed(ByteView input) {
    const WorldStage& world = StandaloneWorld();
    Define();
    TaskManager::Instance().Clear();
    world.AddOwnPlayer();
    ForEachRecord(input, kMostRecords, [&](uint8_t kind, ByteView body) {
        ReceiveRecord(world, kRecords[kind % std::size(kRecords)], body);
        RunStandaloneFrame();
    });
}

const Fuzzer kFuzzer("TaskRecords", Feed);

}  // namespace

/*
 * Builds in memory the XML of a full set of tasks and sub-tasks, and times TaskManager's loading
 * of it against a bare pugixml parse of the same bytes. The generators fill one TableSet under the
 * paths that TaskManager itself names, and both sides of the ratio read that set. A first, untimed
 * load checks that the generated files are understood, and throws if they are not.
 */
#include <pugixml.hpp>

#include "Figure.h"
#include "base/Format.h"
#include "base/Text.h"
#include "tasks/TaskManager.h"

namespace {

// The value goes in as it is given: Grid escapes angle brackets beforehand, and TaskFile's values
// hold none.
constexpr std::string_view kParameter = "<P><Value>{0}</Value></P>";

/// A task of two stages, each with its award text and the eighteen parameters of a file.
std::string TaskFile(int32_t id) {
    std::string managed;
    for (int32_t stage = 1; stage <= 2; ++stage) {
        std::string parameters;
        for (int32_t position = 0; position < 18; ++position) {
            // Positions count from zero. The empty ones are still written, so that the values at
            // 2, 10 and 11 keep their places. For id 7, position 2 holds
            // {{szType="exp",varValue=7},{szType="item",varValue={17,1,1,1},szAddParam1=3}}.
            const std::string value = position == 0 || position == 10 ? "1"
                                      : position == 2 ? R"({{szType="exp",varValue=)" + std::to_string(id) +
                                                            R"(},{szType="item",varValue={17,1,1,1},szAddParam1=3}})"
                                      : position == 11 ? "辛苦了，這是謝禮。"
                                                       : "";
            parameters += Format(kParameter, value);
        }
        // Twice the id plus the stage keeps the ids of all stages apart: task 1 has 3 and 4, task
        // 2 has 5 and 6. They are written in hexadecimal, so stage 2 of task 7 is "10". The line
        // breaks are character references, since an XML parser turns a literal one in an attribute
        // into a space.
        managed += Format(
            R"(<Sub id="{0:x}" refer="{1:x}" name="第{2}段" describe="說明&#13;&#10;[stepdesc]一&#13;&#10;[stepdesc]二">)"
            "<C><Ps>{3}</Ps></C></Sub>",
            id * 2 + stage, id, stage, parameters);
    }
    return Format(R"(<Task name="任務{0}" desc="說明"><Attribute><TaskType>1</TaskType><AutoTrack>true</AutoTrack>)"
                  "</Attribute><Managed>{1}</Managed></Task>",
                  id, managed);
}

std::string Grid(std::string_view kind, std::initializer_list<std::string_view> values) {
    std::string parameters;
    // A target such as <npcpos=...> would otherwise be parsed as an element. Ampersands are left
    // alone, so a value must not contain one.
    for (const std::string_view value : values)
        parameters += Format(kParameter, Text::Replace(Text::Replace(value, "<", "&lt;"), ">", "&gt;"));
    return Format("<Grid><Function>{0}</Function><Parameter>{1}</Parameter></Grid>", kind, parameters);
}

/// Three steps of the sample's kinds: a talk, a kill and a gathering.
std::string SubTaskFile(int32_t id) {
    const std::string steps[] = {
        Grid("TalkWithNpc", {"1", "village", "野豬的事", "野豬成群。", "", "和陳伯談談", "<npcpos=陳伯,0,village,1>"}),
        Grid("KillNpc", {"101", "", "5", "", "", "<pos=野豬,0,village,7424,7936,1>", "", "1"}),
        Grid("WithProcessStatic", {"3", "", "", "", "", "", "", "3", "<npcpos=止血草,0,field,3>", "採集止血草"}),
    };
    std::string body;
    for (const std::string& step : steps)
        body += Format("<Step><Targets><Target><Grids>{0}</Grids></Target></Targets></Step>", step);
    return Format(
        R"(<Sub name="子任務{0}" desc="說明"><Attribute><Dialog><End>完成</End></Dialog></Attribute>{1}</Sub>)", id,
        body);
}

/// What any reader of the same bytes does: parse each file and walk all of its elements.
size_t ReadEveryElement(const TableSet& files) {
    size_t elements = 0;
    for (const auto& [path, bytes] : files) {
        pugi::xml_document document;
        // The encoding is given, so pugixml does not have to detect it. The buffer is read as
        // const, which leaves the bytes the same for the next round.
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
        struct Counter : pugi::xml_tree_walker {
            size_t count = 0;
            // The comma yields true, which keeps the walk going; false would end it. pugixml calls
            // this for text nodes as well, so they are counted too.
            bool for_each(pugi::xml_node&) override { return ++count, true; }
        } counter;
        document.traverse(counter);
        elements += counter.count;
    }
    return elements;
}

// Loading the whole task-file set, definitions, award texts and targets, against parsing the same files.
const Figure kLoad("tasks.load", 3, [] {
    TableSet files;
    for (int32_t id = 1; id <= TaskManager::kMostTasks; ++id)
        files.Set(Format(TaskManager::TaskAssetPath, static_cast<uint64_t>(id)), ToBytes(TaskFile(id)));
    for (int32_t id = 1; id <= TaskManager::kMostSubTasks; ++id)
        files.Set(Format(TaskManager::SubTaskAssetPath, static_cast<uint64_t>(id)), ToBytes(SubTaskFile(id)));
    TaskManager& tasks = TaskManager::Instance();
    tasks.LoadTaskConfig(files);
    // Step 2, counted from zero, is the gathering, the last that SubTaskFile writes; a target
    // there shows that the steps were read to the end.
    if (tasks.dicTaskDatas.Count() != TaskManager::kMostTasks ||
        tasks.dicSubTaskDatas[1].lstSteps[2].lstTargets.IsEmpty())
        throw StateError("The task files did not load");
    // The timed loads run on a manager that has already loaded the set once. DoNotOptimize keeps
    // the compiler from dropping the count, and the walk with it.
    return TimeRatio([&] { tasks.LoadTaskConfig(files); }, [&] { benchmark::DoNotOptimize(ReadEveryElement(files)); });
});

}  // namespace

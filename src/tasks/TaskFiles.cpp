#include "tasks/TaskFiles.h"

#include <array>
#include <pugixml.hpp>
#include <vector>

#include "base/Log.h"
#include "base/Text.h"
#include "tasks/TaskNumbers.h"

namespace TaskFiles {
namespace {

constexpr std::string_view kNull = "Null";
constexpr std::string_view kNoPrizeText = "TaskManager_0";
constexpr std::string_view kDefaultTarget = "TaskTarget";
constexpr std::string_view kNewWorld = "Send2NewWorld";
constexpr std::string_view kStepMarker = "[stepdesc]";
/// The line break that stands before a marker.
constexpr int32_t kBreakBeforeMarker = 2;
using TaskNumbers::kHexadecimal;

/// The positions of a refer's parameter list that the client reads.
enum ReferParameter : int32_t { kGiver = 0, kAward = 2, kReplier = 10, kReplyText = 11, kReplyLink = 17 };

bool IsElement(const pugi::xml_node& node) { return node.type() == pugi::node_element; }

/// The library's node handle is the node's address, null for none. Its own test of it, and `internal_object()`, which
/// gives the address, are calls into the library: the walks below, which test a handle for every child, read the
/// address in line. A derived class may form a pointer to the protected member that holds it, and that pointer reads
/// the member of any handle.
struct Handle : pugi::xml_node {
    static constexpr auto kAddress = &Handle::_root;
};

bool Exists(const pugi::xml_node& node) { return node.*Handle::kAddress != nullptr; }

/// A byte inside a character of UTF-8, after its first.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

pugi::xml_node FirstElement(const pugi::xml_node& node) {
    for (pugi::xml_node child = node.first_child(); Exists(child); child = child.next_sibling())
        if (IsElement(child)) return child;
    return {};
}

/// As `std::strcmp(name, tag) == 0`, in line: the tags are short, and most names differ at their first letter.
bool SameName(const char* name, const char* tag) {
    for (; *tag != 0; ++name, ++tag)
        if (*name != *tag) return false;
    return *name == 0;
}

/// Whether `node` is an element called `tag`. The files are parsed without the kinds of node other than elements
/// that have names, so a node of any other kind has the empty name and is never one.
bool IsNamed(const pugi::xml_node& node, const char* tag) { return SameName(node.name(), tag); }

/// `tag` empty for every element.
template <class Visit>
void ForEachElement(const pugi::xml_node& node, const char* tag, const Visit& visit) {
    for (pugi::xml_node child = node.first_child(); Exists(child); child = child.next_sibling())
        if (*tag == 0 ? IsElement(child) : IsNamed(child, tag)) visit(child);
}

/// How many elements `ForEachElement` visits, so that a list is made at its size once.
int32_t CountElements(const pugi::xml_node& node, const char* tag) {
    int32_t count = 0;
    ForEachElement(node, tag, [&](const pugi::xml_node&) { ++count; });
    return count;
}

pugi::xml_node RootOf(pugi::xml_document& document, std::string_view content) {
    const pugi::xml_parse_result parsed =
        document.load_buffer(content.data(), content.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) throw FormatError(Format("{0} at byte {1}", parsed.description(), parsed.offset));
    const pugi::xml_node root = document.document_element();
    if (!root) throw FormatError("The file has no element");
    return root;
}

/// As `assign`, by the shorter way of appending to the emptied text, which keeps its storage. `with` lies outside it.
void Overwrite(std::string& text, std::string_view with) {
    text.clear();
    text.append(with);
}

/// Writes the text at `at` of a list that is written over from its start, keeping the storage of the one there.
void SetText(List<std::string>& texts, int32_t at, std::string_view text) {
    if (at < texts.Count())
        Overwrite(texts[at], text);
    else
        texts.Add(std::string(text));
}

/// Drops what an earlier filling left past the first `count` texts.
void CutTo(List<std::string>& texts, int32_t count) {
    if (count < texts.Count()) texts.Resize(count);
}

std::string_view DescOf(const pugi::xml_node& root) { return Text::Trim(root.attribute("desc").value(), "\n"); }

/// The text of a parameter's last "Value", found from the parameter's last child back.
const char* ValueOf(pugi::xml_node lastChild) {
    for (pugi::xml_node child = lastChild; Exists(child); child = child.previous_sibling())
        if (IsNamed(child, "Value")) return child.child_value();
    return kNull.data();
}

/// Calls `visit` with the last child of each parameter of a list: each child element is one, whatever its tag. Only
/// an element has children, so only a child without them is asked what it is.
template <class Visit>
void ForEachParameter(const pugi::xml_node& list, const Visit& visit) {
    for (pugi::xml_node child = list.first_child(); Exists(child); child = child.next_sibling()) {
        const pugi::xml_node last = child.last_child();
        if (Exists(last) || IsElement(child)) visit(last);
    }
}

/// The texts already in `parameters` are written over. Those that a shorter list leaves over are kept aside with their
/// storage, for a longer list after it.
void ReadParams(const pugi::xml_node& list, List<std::string>& parameters) {
    thread_local std::vector<std::string> spare;
    int32_t count = 0;
    ForEachParameter(list, [&](const pugi::xml_node& lastChild) {
        const std::string_view value = ValueOf(lastChild);
        if (count == parameters.Count()) {
            if (spare.empty()) spare.emplace_back();
            parameters.Add(std::move(spare.back()));
            spare.pop_back();
        }
        Overwrite(parameters[count++], value);
    });
    while (parameters.Count() > count) spare.push_back(parameters.TakeLast());
}

/// Only the parameters at `wanted`, which are in increasing order; those past the end of the list are null.
template <size_t Count>
std::array<const char*, Count> ReadParamsAt(const pugi::xml_node& list, const int32_t (&wanted)[Count]) {
    std::array<const char*, Count> values{};
    int32_t position = 0;
    size_t next = 0;
    ForEachParameter(list, [&](const pugi::xml_node& lastChild) {
        if (next < Count && wanted[next] == position++) values[next++] = ValueOf(lastChild);
    });
    return values;
}

/// A list too short to name the NPC names none; one that names it must do so in decimal digits.
int32_t NpcOf(const char* parameter) { return parameter ? TaskNumbers::Read(parameter) : 0; }

std::string_view TextOf(const char* parameter) { return parameter ? parameter : ""; }

/// What may fail is read before the record is asked for, so that a refer left out leaves no trace.
void ReadRefer(int32_t taskId, int32_t referId, const pugi::xml_node& sub, int32_t position, TaskRecords& records) {
    const int32_t subTaskId = TaskNumbers::Read(sub.attribute("refer").value(), kHexadecimal);
    constexpr int32_t kRead[] = {kGiver, kAward, kReplier, kReplyText, kReplyLink};
    const auto read = ReadParamsAt(FirstElement(FirstElement(sub)), kRead);
    const int32_t giver = NpcOf(read[0]);
    const int32_t replier = NpcOf(read[2]);

    ReferData& data = records.Refer(referId, TextOf(read[1]));
    data.referId = referId;
    data.referIdx = position;
    data.taskId = taskId;
    data.subTaskId = subTaskId;
    Overwrite(data.name, sub.attribute("name").value());
    SplitStepDescs(sub.attribute("describe").value(), data.taskDesc);
    data.acceptNpcId = giver;
    data.replyNpcId = replier;
    Overwrite(data.replyDesc, TextOf(read[3]));
    Overwrite(data.replyDynamicDesc, TextOf(read[4]));
}

void ReadManaged(const pugi::xml_node& managed, TaskData& task, TaskRecords& records) {
    task.referIds.Clear();
    ForEachElement(managed, "Sub", [&](const pugi::xml_node& sub) {
        const int32_t position = task.referIds.Count() + 1;
        try {
            // A refer that is left out still holds its place, so that the later ones keep theirs.
            const int32_t referId = TaskNumbers::Read(sub.attribute("id").value(), kHexadecimal);
            task.referIds.Add(position, referId);
            ReadRefer(task.id, referId, sub, position, records);
        } catch (const Error& error) {
            Log::Error("Task {0}: refer {1} is left out: {2}", task.id, position, error.what());
        }
    });
}

/// A grid names its target's class and parameters; with `Send2NewWorld` named a second time under one "Target", the
/// grid makes nothing and the answer is false.
bool ReadGrid(const pugi::xml_node& element, bool& namedNewWorld, Grid& grid) {
    Overwrite(grid.className, kDefaultTarget);
    bool hasParameters = false;
    for (pugi::xml_node child = element.first_child(); Exists(child); child = child.next_sibling()) {
        const char* tag = child.name();
        if (SameName(tag, "Function")) {
            Overwrite(grid.className, child.child_value());
            if (grid.className != kNewWorld) continue;
            if (namedNewWorld) return false;
            namedNewWorld = true;
        } else if (SameName(tag, "Parameter")) {
            ReadParams(child, grid.parameters);
            hasParameters = true;
        }
    }
    if (!hasParameters) grid.parameters.Clear();
    return true;
}

/// Each "Target" starts the list afresh, so only the last one gives the step its grids.
void ReadStep(int32_t subTaskId, int32_t step, const pugi::xml_node& element, SubTaskData& subTask,
              SubTaskRecords& records) {
    const pugi::xml_node targets = FirstElement(element);
    if (!targets) {
        Log::Error("Sub-task {0}: step {1} has no targets", subTaskId, step + 1);
        return;
    }
    pugi::xml_node last;
    ForEachElement(targets, "Target", [&](const pugi::xml_node& target) { last = target; });
    if (!last) return;
    // One grid serves every grid of a load, so that its texts keep their storage.
    thread_local Grid grid;
    bool namedNewWorld = false;
    ForEachElement(FirstElement(last), "Grid", [&](const pugi::xml_node& element) {
        if (ReadGrid(element, namedNewWorld, grid)) records.Target(subTask, step, grid);
    });
}

/// The text of the last "End", with its tags in angle brackets; unchanged without one.
void ReadPrizeText(const pugi::xml_node& attribute, std::string& text) {
    ForEachElement(attribute, "Dialog", [&](const pugi::xml_node& dialog) {
        ForEachElement(dialog, "End", [&](const pugi::xml_node& end) {
            const std::string_view written = end.child_value();
            if (written.empty()) {
                Overwrite(text, kNoPrizeText);
                return;
            }
            Overwrite(text, written);
            std::ranges::replace(text, '[', '<');
            std::ranges::replace(text, ']', '>');
        });
    });
}

/// Collects what a reading gives into records of their own.
struct OwnTaskRecords final : TaskRecords {
    TaskFile file;
    TaskData& Task() override { return file.task; }
    ReferData& Refer(int32_t, std::string_view awardText) override {
        return file.refers.Add({ReferData(), std::string(awardText)}).data;
    }
};

struct OwnSubTaskRecords final : SubTaskRecords {
    SubTaskFile file;
    SubTaskData& SubTask() override { return file.subTask; }
    void Target(SubTaskData&, int32_t step, const Grid& grid) override {
        while (file.steps.Count() <= step) file.steps.Add({});
        file.steps[step].Add(grid);
    }
};

}  // namespace

void ReadTask(int32_t taskId, std::string_view content, TaskRecords& records) {
    pugi::xml_document document;
    const pugi::xml_node root = RootOf(document, content);
    TaskData& task = records.Task();
    task.id = taskId;
    Overwrite(task.name, root.attribute("name").value());
    Overwrite(task.desc, DescOf(root));
    task.awardID = 0;
    task.attributes.Clear();
    task.referIds.Clear();
    ForEachElement(root, "", [&](const pugi::xml_node& child) {
        const char* tag = child.name();
        if (SameName(tag, "Attribute")) {
            task.attributes.Clear();
            ForEachElement(child, "", [&](const pugi::xml_node& attribute) {
                task.attributes.Set(attribute.name(), attribute.child_value());
            });
        } else if (SameName(tag, "Managed")) {
            ReadManaged(child, task, records);
        }
    });
}

void ReadSubTask(int32_t subTaskId, std::string_view content, SubTaskRecords& records) {
    pugi::xml_document document;
    const pugi::xml_node root = RootOf(document, content);
    SubTaskData& subTask = records.SubTask();
    subTask.id = subTaskId;
    Overwrite(subTask.name, root.attribute("name").value());
    Overwrite(subTask.desc, DescOf(root));
    subTask.prizeDesc.clear();
    const int32_t steps = CountElements(root, "Step");
    if (subTask.lstSteps.Count() != steps) subTask.lstSteps.Resize(steps);
    for (TaskStep& step : subTask.lstSteps.Span()) {
        step.stepName.clear();
        step.lstTargets.Clear();
    }
    int32_t step = 0;
    ForEachElement(root, "", [&](const pugi::xml_node& child) {
        const char* tag = child.name();
        if (SameName(tag, "Attribute"))
            ReadPrizeText(child, subTask.prizeDesc);
        else if (SameName(tag, "Step"))
            ReadStep(subTaskId, step++, child, subTask, records);
    });
}

TaskFile ReadTask(int32_t taskId, std::string_view content) {
    OwnTaskRecords records;
    ReadTask(taskId, content, records);
    return std::move(records.file);
}

SubTaskFile ReadSubTask(int32_t subTaskId, std::string_view content) {
    OwnSubTaskRecords records;
    ReadSubTask(subTaskId, content, records);
    records.file.steps.Resize(records.file.subTask.lstSteps.Count());
    return std::move(records.file);
}

void SplitStepDescs(std::string_view text, TaskDesc& desc) {
    size_t at = text.find(kStepMarker);
    if (at == text.npos) {
        Overwrite(desc.mainDesc, text);
        desc.lstStepsDesc.reset();
        return;
    }

    // A break normally stands before each marker: two characters, counted as characters. Where the text is shorter,
    // as much is cut as there is.
    const auto before = [&](size_t start, size_t end) {
        for (int32_t cut = 0; cut < kBreakBeforeMarker && end > start; ++cut)
            while (--end > start && IsContinuation(text[end])) continue;
        return text.substr(start, end - start);
    };
    Overwrite(desc.mainDesc, before(0, at));
    List<std::string>& steps = desc.lstStepsDesc ? *desc.lstStepsDesc : desc.lstStepsDesc.emplace();
    int32_t count = 0;
    for (;;) {
        const size_t start = at + kStepMarker.size();
        const size_t next = text.find(kStepMarker, start);
        if (next == text.npos) {
            SetText(steps, count++, text.substr(start));
            return CutTo(steps, count);
        }
        SetText(steps, count++, before(start, next));
        at = next;
    }
}

TaskDesc SplitStepDescs(std::string_view text) {
    TaskDesc desc;
    SplitStepDescs(text, desc);
    return desc;
}

}  // namespace TaskFiles

#include "tasks/TaskFiles.h"

#include <array>
#include <cstring>
#include <pugixml.hpp>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace TaskFiles {
namespace {

constexpr std::string_view kNull = "Null";
constexpr std::string_view kNoPrizeText = "TaskManager_0";
constexpr std::string_view kDefaultTarget = "TaskTarget";
constexpr std::string_view kNewWorld = "Send2NewWorld";
constexpr std::string_view kStepMarker = "[stepdesc]";
/// The line break that stands before a marker.
constexpr int32_t kBreakBeforeMarker = 2;
constexpr int32_t kHexadecimal = 16;

/// The positions of a refer's parameter list that the client reads.
enum ReferParameter : int32_t { kGiver = 0, kAward = 2, kReplier = 10, kReplyText = 11, kReplyLink = 17 };

bool IsElement(const pugi::xml_node& node) { return node.type() == pugi::node_element; }

/// A byte inside a character of UTF-8, after its first.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

pugi::xml_node FirstElement(const pugi::xml_node& node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (IsElement(child)) return child;
    return {};
}

/// `tag` empty for every element.
template <class Visit>
void ForEachElement(const pugi::xml_node& node, const char* tag, const Visit& visit) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (IsElement(child) && (*tag == 0 || std::strcmp(tag, child.name()) == 0)) visit(child);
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

std::string DescOf(const pugi::xml_node& root) { return std::string(Text::Trim(root.attribute("desc").value(), "\n")); }

/// The text of a parameter's last "Value".
const char* ValueOf(const pugi::xml_node& parameter) {
    for (pugi::xml_node child = parameter.last_child(); child; child = child.previous_sibling())
        if (IsElement(child) && std::strcmp(child.name(), "Value") == 0) return child.text().get();
    return kNull.data();
}

/// Each child element is one parameter, whatever its tag.
List<std::string> ReadParams(const pugi::xml_node& list) {
    List<std::string> parameters;
    int32_t count = 0;
    for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) ++count;
    parameters.Reserve(count);
    ForEachElement(list, "", [&](const pugi::xml_node& parameter) { parameters.Add(ValueOf(parameter)); });
    return parameters;
}

/// Only the parameters at `wanted`, which are in increasing order; those past the end of the list are absent.
template <size_t Count>
std::array<std::optional<std::string>, Count> ReadParamsAt(const pugi::xml_node& list, const int32_t (&wanted)[Count]) {
    std::array<std::optional<std::string>, Count> values;
    int32_t position = 0;
    size_t next = 0;
    ForEachElement(list, "", [&](const pugi::xml_node& parameter) {
        if (next < Count && wanted[next] == position++) values[next++] = ValueOf(parameter);
    });
    return values;
}

/// A list too short to name the NPC names none; one that names it must do so in decimal digits.
int32_t NpcOf(const std::optional<std::string>& parameter) { return parameter ? Parse<int32_t>(*parameter) : 0; }

Refer ReadRefer(const TaskData& task, const pugi::xml_node& sub, int32_t position) {
    Refer refer;
    ReferData& data = refer.data;
    data.referId = Parse<int32_t>(sub.attribute("id").value(), kHexadecimal);
    data.referIdx = position;
    data.taskId = task.id;
    data.subTaskId = Parse<int32_t>(sub.attribute("refer").value(), kHexadecimal);
    data.name = sub.attribute("name").value();
    data.taskDesc = SplitStepDescs(sub.attribute("describe").value());
    constexpr int32_t kRead[] = {kGiver, kAward, kReplier, kReplyText, kReplyLink};
    auto read = ReadParamsAt(FirstElement(FirstElement(sub)), kRead);
    data.acceptNpcId = NpcOf(read[0]);
    refer.awardText = std::move(read[1]).value_or("");
    data.replyNpcId = NpcOf(read[2]);
    data.replyDesc = std::move(read[3]).value_or("");
    data.replyDynamicDesc = std::move(read[4]).value_or("");
    return refer;
}

void ReadManaged(const pugi::xml_node& managed, TaskFile& file) {
    file.task.referIds = {};
    file.refers.Reserve(file.refers.Count() + CountElements(managed, "Sub"));
    ForEachElement(managed, "Sub", [&](const pugi::xml_node& sub) {
        const int32_t position = file.task.referIds.Count() + 1;
        try {
            // A refer that is left out still holds its place, so that the later ones keep theirs.
            file.task.referIds.Add(position, Parse<int32_t>(sub.attribute("id").value(), kHexadecimal));
            file.refers.Add(ReadRefer(file.task, sub, position));
        } catch (const Error& error) {
            Log::Error("Task {0}: refer {1} is left out: {2}", file.task.id, position, error.what());
        }
    });
}

/// A grid names its target's class and parameters; with `Send2NewWorld` named a second time under one "Target", the
/// grid makes nothing.
std::optional<Grid> ReadGrid(const pugi::xml_node& element, bool& namedNewWorld) {
    Grid grid{std::string(kDefaultTarget), {}};
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (!IsElement(child)) continue;
        const std::string_view tag = child.name();
        if (tag == "Function") {
            grid.className = child.text().get();
            if (grid.className != kNewWorld) continue;
            if (namedNewWorld) return std::nullopt;
            namedNewWorld = true;
        } else if (tag == "Parameter") {
            grid.parameters = ReadParams(child);
        }
    }
    return grid;
}

List<Grid> ReadStep(int32_t subTaskId, int32_t stepNumber, const pugi::xml_node& step) {
    const pugi::xml_node targets = FirstElement(step);
    if (!targets) {
        Log::Error("Sub-task {0}: step {1} has no targets", subTaskId, stepNumber);
        return {};
    }
    List<Grid> grids;
    // Each "Target" starts the list afresh.
    ForEachElement(targets, "Target", [&](const pugi::xml_node& target) {
        grids = {};
        bool namedNewWorld = false;
        ForEachElement(FirstElement(target), "Grid", [&](const pugi::xml_node& element) {
            if (std::optional<Grid> grid = ReadGrid(element, namedNewWorld)) grids.Add(std::move(*grid));
        });
    });
    return grids;
}

std::optional<std::string> PrizeTextOf(const pugi::xml_node& attribute) {
    std::optional<std::string> text;
    ForEachElement(attribute, "Dialog", [&](const pugi::xml_node& dialog) {
        ForEachElement(dialog, "End", [&](const pugi::xml_node& end) {
            const std::string_view written = end.text().get();
            text =
                written.empty() ? std::string(kNoPrizeText) : Text::Replace(Text::Replace(written, "[", "<"), "]", ">");
        });
    });
    return text;
}

}  // namespace

TaskFile ReadTask(int32_t taskId, std::string_view content) {
    pugi::xml_document document;
    const pugi::xml_node root = RootOf(document, content);
    TaskFile file;
    file.task.id = taskId;
    file.task.name = root.attribute("name").value();
    file.task.desc = DescOf(root);
    ForEachElement(root, "", [&](const pugi::xml_node& child) {
        const std::string_view tag = child.name();
        if (tag == "Attribute") {
            file.task.attributes = {};
            ForEachElement(child, "", [&](const pugi::xml_node& attribute) {
                file.task.attributes.Set(attribute.name(), attribute.text().get());
            });
        } else if (tag == "Managed") {
            ReadManaged(child, file);
        }
    });
    return file;
}

SubTaskFile ReadSubTask(int32_t subTaskId, std::string_view content) {
    pugi::xml_document document;
    const pugi::xml_node root = RootOf(document, content);
    SubTaskFile file;
    file.subTask.id = subTaskId;
    file.subTask.name = root.attribute("name").value();
    file.subTask.desc = DescOf(root);
    ForEachElement(root, "", [&](const pugi::xml_node& child) {
        const std::string_view tag = child.name();
        if (tag == "Attribute") {
            if (std::optional<std::string> prize = PrizeTextOf(child)) file.subTask.prizeDesc = std::move(*prize);
        } else if (tag == "Step") {
            if (file.steps.IsEmpty()) {
                const int32_t steps = CountElements(root, "Step");
                file.subTask.lstSteps.Reserve(steps);
                file.steps.Reserve(steps);
            }
            file.subTask.lstSteps.Add(TaskStep());
            file.steps.Add(ReadStep(subTaskId, file.steps.Count() + 1, child));
        }
    });
    return file;
}

TaskDesc SplitStepDescs(std::string_view text) {
    size_t at = text.find(kStepMarker);
    if (at == text.npos) return {std::string(text), std::nullopt};

    // A break normally stands before each marker: two characters, counted as characters. Where the text is shorter,
    // as much is cut as there is.
    const auto before = [&](size_t start, size_t end) {
        for (int32_t cut = 0; cut < kBreakBeforeMarker && end > start; ++cut)
            while (--end > start && IsContinuation(text[end])) continue;
        return std::string(text.substr(start, end - start));
    };
    TaskDesc desc{before(0, at), List<std::string>()};
    int32_t steps = 0;
    for (size_t marker = at; marker != text.npos; marker = text.find(kStepMarker, marker + kStepMarker.size())) ++steps;
    desc.lstStepsDesc->Reserve(steps);
    for (;;) {
        const size_t start = at + kStepMarker.size();
        const size_t next = text.find(kStepMarker, start);
        if (next == text.npos) {
            desc.lstStepsDesc->Add(std::string(text.substr(start)));
            return desc;
        }
        desc.lstStepsDesc->Add(before(start, next));
        at = next;
    }
}

}  // namespace TaskFiles

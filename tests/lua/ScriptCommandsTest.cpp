#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "base/Files.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "social/family/FamilyManager.h"
#include "support/engine/BuildFolders.h"
#include "support/game/ScriptTest.h"

namespace {

using ScriptCommands = ScriptTest;

/// The commands that the scripts accept, as the server's notes list them: a name and its arguments, or "..." for a
/// command whose arguments are handed on unseen.
std::set<std::string> ListedCommands() {
    std::ifstream notes(BuildFolders::SampleSources().parent_path() / "docs/SCRIPT-COMMANDS.md");
    std::set<std::string> commands;
    bool accepted = false;
    const std::regex row(R"(^\| `([^`]+)` \| ([^|]*) \|)"), name("`([^`]+)`");
    for (std::string line; std::getline(notes, line);) {
        if (line.starts_with("## ")) accepted = line == "## What the scripts accept";
        std::smatch match;
        if (!accepted || !std::regex_search(line, match, row)) continue;
        std::string arguments;
        const std::string cell = match[2];
        for (auto at = std::sregex_iterator(cell.begin(), cell.end(), name); at != std::sregex_iterator(); ++at)
            arguments += (arguments.empty() ? "" : ", ") + (*at)[1].str();
        commands.insert(match[1].str() + "(" + arguments + ")");
    }
    return commands;
}

/// The arguments that a command's own definition names, where a script defines it by name.
std::map<std::string, std::string> DefinedArguments() {
    std::map<std::string, std::string> arguments;
    const std::regex definition(R"(function (?:ClientEvent\.)?commands\.(\w+)\(([^)]*)\))");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BuildFolders::SampleSources() / "lua")) {
        if (entry.path().extension() != ".lua") continue;
        const std::string text = Files::ReadText(entry.path());
        for (auto at = std::sregex_iterator(text.begin(), text.end(), definition); at != std::sregex_iterator(); ++at)
            arguments[(*at)[1]] = (*at)[2];
    }
    return arguments;
}

// A server written from the notes must find every command there, with the arguments that the scripts take.
TEST_F(ScriptCommands, TheServerNotesListEveryCommandWithItsArguments) {
    StartSampleScripts();
    const std::string names = Run(R"lua(
        local names = {}
        for name in pairs(ClientEvent.commands) do names[#names + 1] = name end
        table.sort(names)
        return table.concat(names, "\n"))lua");
    const std::map<std::string, std::string> defined = DefinedArguments();
    std::set<std::string> inScripts;
    for (const std::string& name : Text::Split(names, '\n')) {
        const auto found = defined.find(name);
        // One that a table of names makes, or that takes any values, hands its arguments on unseen: its name must
        // match alone.
        inScripts.insert(found == defined.end() || found->second == "..." ? name : name + "(" + found->second + ")");
    }
    const std::set<std::string> notes = ListedCommands();
    std::set<std::string> notesByName;
    for (const std::string& row : notes) notesByName.insert(row.substr(0, row.find('(')));
    std::vector<std::string> missing, stale;
    for (const std::string& row : inScripts)
        if (!(row.find('(') != std::string::npos ? notes.contains(row) : notesByName.contains(row)))
            missing.push_back(row);
    for (const std::string& row : notes)
        if (!inScripts.contains(row) && !inScripts.contains(row.substr(0, row.find('(')))) stale.push_back(row);
    EXPECT_THAT(missing, testing::IsEmpty()) << "in the scripts, not in the notes";
    EXPECT_THAT(stale, testing::IsEmpty()) << "in the notes, not in the scripts";
    EXPECT_GT(inScripts.size(), 70u) << "the scripts were read";
}

/// The commands that the scripts accept, with the type of each argument as the notes give it: "`id` (number)".
std::map<std::string, std::vector<std::string>> ListedTypes() {
    std::ifstream notes(BuildFolders::SampleSources().parent_path() / "docs/SCRIPT-COMMANDS.md");
    std::map<std::string, std::vector<std::string>> commands;
    bool accepted = false;
    const std::regex row(R"(^\| `([^`]+)` \| ([^|]*) \|)"), argument(R"re(`[^`]+` \(([a-z]+)\))re");
    for (std::string line; std::getline(notes, line);) {
        if (line.starts_with("## ")) accepted = line == "## What the scripts accept";
        std::smatch match;
        if (!accepted || !std::regex_search(line, match, row)) continue;
        std::vector<std::string>& types = commands[match[1]];
        const std::string cell = match[2];
        for (auto at = std::sregex_iterator(cell.begin(), cell.end(), argument); at != std::sregex_iterator(); ++at)
            types.push_back((*at)[1]);
    }
    return commands;
}

/// A value of the type, as the server may send it: a table's members are its own business.
std::string ValueOfType(const std::string& type) {
    static const std::map<std::string, std::string> kValues = {{"text", "\"x\""}, {"number", "1"}, {"boolean", "true"},
                                                               {"list", "{}"},    {"table", "{}"}, {"any", "1"}};
    const auto found = kValues.find(type);
    return found == kValues.end() ? "" : found->second;
}

// Each command takes arguments of the types that the notes give, as the scripts and the compiled code beneath them read
// them: none of them is refused for its type. What a table lacks, or a window that is not open, may still end a
// command here; only a value of the wrong type counts.
TEST_F(ScriptCommands, TheScriptsReadEachArgumentAsTheTypeThatTheNotesGive) {
    StartSampleScripts();
    FamilyManager::Instance().SelfFamily->Id = 1;
    // As the compiled bindings refuse a value ("expected LuaTable, got 1", "expected unsigned 32-bit integer, got
    // table"), as Lua's own functions do ("(number expected, got table)"), and as Lua does what a value of another
    // type cannot ("attempt to index a number value", "attempt to compare number with table"). A nil is what a table
    // lacked, which this test does not judge.
    const std::regex wrongType(
        R"re(expected,? [^,\n]+, got \w+|\(\w+ expected, got \w+\)|attempt to [a-z ]+ a \w+ value|attempt to compare \w+ with \w+)re");
    const std::regex lacked(R"(\bnil\b)");
    std::vector<std::string> refused;
    size_t typed = 0;
    for (const auto& [command, types] : ListedTypes()) {
        std::string arguments;
        for (const std::string& type : types) {
            ASSERT_NE(ValueOfType(type), "") << command << " has an argument of no known type: " << type;
            arguments += (arguments.empty() ? "" : ",") + ValueOfType(type);
            ++typed;
        }
        const std::string error = ErrorOf(Format("ClientEvent.commands[\"{0}\"]({1})", command, arguments));
        std::smatch match;
        if (std::regex_search(error, match, wrongType) && !std::regex_search(match[0].str(), lacked))
            refused.push_back(command + ": " + match[0].str());
    }
    EXPECT_THAT(refused, testing::IsEmpty());
    EXPECT_GT(typed, 100u) << "the notes give the types";
    // What the commands log of values that mean nothing, such as a quiz's data error.
    log.Take();
}

/// A JSON value as a Lua expression: an array is a list, an object a table by name.
std::string LuaOf(const nlohmann::json& value) {
    if (value.is_string()) return nlohmann::json(value).dump();  // JSON's escapes are Lua's for these texts
    if (!value.is_structured()) return value.dump();
    std::string lua = "{";
    if (value.is_array())
        for (const nlohmann::json& element : value) lua += LuaOf(element) + ",";
    else
        for (const auto& [key, element] : value.items()) {
            // As the sandbox writes a table: a key that is a whole number is that number.
            const std::optional<int32_t> number = TryParse<int32_t>(key);
            lua += "[" + (number ? std::to_string(*number) : nlohmann::json(key).dump()) + "]=" + LuaOf(element) + ",";
        }
    return lua + "}";
}

/// The examples of the notes' shapes: each a command's name and its arguments, as the server writes them.
std::vector<nlohmann::json> ShapeExamples() {
    std::ifstream notes(BuildFolders::SampleSources().parent_path() / "docs/SCRIPT-COMMANDS.md");
    std::vector<nlohmann::json> examples;
    bool inShapes = false, inExample = false;
    std::string example;
    for (std::string line; std::getline(notes, line);) {
        if (line.starts_with("## ")) inShapes = line == "## Shapes";
        if (!inShapes) continue;
        if (line == "```json") {
            inExample = true;
            example.clear();
        } else if (line == "```" && inExample) {
            // A block may hold several calls, one after the other.
            inExample = false;
            std::istringstream calls(example);
            for (nlohmann::json call; (calls >> std::ws).peek() != EOF;) {
                calls >> call;
                examples.push_back(std::move(call));
            }
        } else if (inExample) {
            example += line + "\n";
        }
    }
    return examples;
}

/// The call of a command as `ClientEvent:OnServerCall` makes it.
std::string CallOf(const nlohmann::json& example) {
    std::string arguments;
    for (size_t index = 1; index < example.size(); ++index) arguments += (index > 1 ? "," : "") + LuaOf(example[index]);
    return Format("ClientEvent.commands[\"{0}\"]({1})", example[0].get<std::string>(), arguments);
}

// The notes' examples are what the scripts take, and the shapes that the notes warn of fail there.
TEST_F(ScriptCommands, TheScriptsTakeTheShapesOfTheNotesExamples) {
    StartSampleScripts();
    // The family's data are read only for the player's own family, which the example's is.
    FamilyManager::Instance().SelfFamily->Id = 7;
    // Here there is no connection to send on, no portrait manager and no pets' tables, which some commands reach for
    // once they have read their arguments.
    const std::regex beyondTheTest(R"(The reference to (DovNetAgent|HeadPortraitMgr|PetsSetting::\w+) is empty)");
    std::set<std::string> shown;
    for (const nlohmann::json& example : ShapeExamples()) {
        const std::string error = ErrorOf(CallOf(example));
        if (!std::regex_search(error, beyondTheTest)) EXPECT_EQ(error, "") << example.dump();
        shown.insert(example[0].get<std::string>());
        if (example[0] == "FamilyData")
            EXPECT_EQ(FamilyManager::Instance().SelfFamily->GetMember(1)->Name, "獨孤一劍") << "the data were read";
    }
    // Nor the items' tables, which the card shop looks its goods up in, nor the task values' definitions, which a
    // cultivation reads the skill's level from.
    std::vector<std::string> logged = log.Take();
    std::erase_if(logged, [](const std::string& line) {
        return line.find("的道具") != std::string::npos || line.starts_with("GetTaskNoDefine");
    });
    EXPECT_THAT(logged, testing::IsEmpty());
    std::vector<std::string> unshown;
    for (const auto& [command, types] : ListedTypes())
        if (!shown.contains(command) && command != "Echo") unshown.push_back(command);
    EXPECT_THAT(unshown, testing::IsEmpty()) << "commands of the notes without an example";
    EXPECT_THAT(ErrorOf(CallOf(nlohmann::json::parse(R"(["ActivityList", [1, 4, 12]])"))), testing::HasSubstr("table"));
}

}  // namespace

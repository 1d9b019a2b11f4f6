#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "base/Files.h"
#include "base/Text.h"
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

}  // namespace

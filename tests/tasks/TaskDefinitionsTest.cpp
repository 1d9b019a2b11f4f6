/*
 * Checks how task, sub-task and award definitions are read, from number and text helpers up to
 * whole loads of the manager. Small builders wrap XML fragments in one another, grids in targets,
 * targets in steps and steps in a sub-task, and the reader's result is compared field by field.
 * Award texts go through a literal reader and a Lua evaluator whose answers must agree. The load
 * tests put file bytes into a TableSet under the manager's own asset paths, and the Describe
 * overloads flatten the loaded definitions into text, so that two managers can be compared in one
 * expectation.
 */
#include "base/Files.h"
#include "base/Format.h"
#include "base/Text.h"
#include "lua/LuaEnv.h"
#include "lua/LuaScriptMgr.h"
#include "support/base/LogCapture.h"
#include "support/engine/BuildFolders.h"
#include "support/game/WorldTest.h"
#include "tasks/AwardLiterals.h"
#include "tasks/TaskFiles.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskNumbers.h"
#include "tasks/TaskTarget.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Reduces one step's grids to their class names, so that a single ElementsAre checks both which
// grids were kept and their order.
std::vector<std::string> ClassesOf(const List<TaskFiles::Grid>& grids) {
    std::vector<std::string> names;
    for (const TaskFiles::Grid& grid : grids) names.push_back(grid.className);
    return names;
}

// An empty function name leaves the Function element out altogether instead of writing an empty
// one; the reader then falls back to the class name "TaskTarget".
std::string Grid(std::string_view function, std::string_view parameters = "") {
    const std::string named = function.empty() ? "" : Format("<Function>{0}</Function>", function);
    return Format("<Grid>{0}<Parameter>{1}</Parameter></Grid>", named, parameters);
}

// The description is wrapped in line feeds written as character references, since an XML parser
// turns a literal line break in an attribute into a space. Reading it back as plain "d" shows that
// the reader trims it.
std::string SubTask(std::string_view steps, std::string_view attribute = "") {
    return Format(R"(<S name="n" desc="&#10;d&#10;"><Attribute>{0}</Attribute>{1}</S>)", attribute, steps);
}

// Callers may join several Target results before wrapping them, which is how a step with more than
// one target is made.
std::string Step(std::string_view targets) { return Format("<Step><Targets>{0}</Targets></Step>", targets); }
std::string Target(std::string_view grids) { return Format("<Target><Grids>{0}</Grids></Target>", grids); }

TEST(TaskFiles, NameTheirFilesByTheIdInSixteenHexadecimalDigits) {
    // 255 is ff, padded on the left with fourteen zeros. A uint64_t needs at most sixteen
    // hexadecimal digits, so the width holds for the whole range.
    EXPECT_EQ(Format(TaskManager::TaskAssetPath, uint64_t{255}),
              "assets/buildres/task_publish/task/00000000000000ff.xml");
    EXPECT_EQ(Format(TaskManager::SubTaskAssetPath, uint64_t{1}),
              "assets/buildres/task_publish/sub/0000000000000001.xml");
}

// Takes TryParse as the reference, so no expected numbers are written out: whatever it answers,
// TryRead must answer too, and Read must return that value or throw FormatError where there is
// none.
TEST(TaskFiles, ReadNumbersAsTheGeneralConversionDoes) {
    const auto sameAs = [](std::string_view text, int32_t base) {
        const std::optional<int32_t> expected = TryParse<int32_t>(text, base);
        EXPECT_EQ(TaskNumbers::TryRead(text, base), expected) << text << " in base " << base;
        if (expected)
            EXPECT_EQ(TaskNumbers::Read(text, base), *expected) << text;
        else
            EXPECT_THROW(TaskNumbers::Read(text, base), FormatError) << text;
    };
    // The texts sit at the edges. Nine decimal digits always fit an int32_t while ten may not:
    // 2147483647 does, 2147483648 does not. Each text also runs in base 16, where 123456789 no
    // longer fits. The last one is a full-width digit, several bytes in UTF-8 and no ASCII digit.
    for (const int32_t base : {10, 16})
        for (const std::string_view text :
             {"",   "0",  "007", "9",       "123456789", "999999999", "2147483647", "2147483648", "1234567890",
              "ff", "FF", "aB",  "fffffff", "7fffffff",  "80000000",  "ffffffff",   "g",          "1a",
              "a1", " 5", "5 ",  "+5",      "-5",        "-",         "1.5",        "0x10",       "５"})
            sameAs(text, base);
    // The unsigned reading has its own limit: 4294967295 is the largest value and 4294967296 is
    // one past it.
    for (const std::string_view text : {"4294967295", "999999999", "4294967296", "-1", "12"})
        EXPECT_EQ(TaskNumbers::TryRead<uint32_t>(text), TryParse<uint32_t>(text)) << text;
}

// A marker takes the two characters before it away with it, which in the second and third cases
// are the line break. The cut is blind and counts characters, not bytes: "一二三[stepdesc]甲乙丙" loses
// 二三 and leaves 一. The piece after the last marker is kept whole. A text without markers has no
// step list at all, as opposed to an empty one.
TEST(TaskFiles, SplitStageDescriptionsAtTheirMarkers) {
    const struct {
        std::string_view text;
        std::string main;
        std::optional<std::vector<std::string>> steps;
    } cases[] = {
        {"整段", "整段", std::nullopt},
        {"主文\r\n[stepdesc]第一步\r\n[stepdesc]第二步", "主文", std::vector<std::string>{"第一步", "第二步"}},
        {"主文\r\n[stepdesc]", "主文", std::vector<std::string>{""}},
        {"[stepdesc]x[stepdesc][stepdesc]y", "", std::vector<std::string>{"", "", "y"}},
        {"一二三[stepdesc]甲乙丙", "一", std::vector<std::string>{"甲乙丙"}},
    };
    for (const auto& [text, main, steps] : cases) {
        const TaskDesc desc = TaskFiles::SplitStepDescs(text);
        EXPECT_EQ(desc.mainDesc, main) << text;
        // Ends the test when only one side has a list, since the next line dereferences the loaded
        // one.
        ASSERT_EQ(desc.lstStepsDesc.has_value(), steps.has_value()) << text;
        if (steps) EXPECT_EQ(std::vector<std::string>(desc.lstStepsDesc->begin(), desc.lstStepsDesc->end()), *steps);
    }
}

// Each step shows one rule. Of several targets only the last counts, so KillNpc is dropped from
// the first step. A repeated Send2NewWorld grid is dropped from the second, and targets without
// grids give a step without classes.
TEST(TaskFiles, ReadAStepFromTheGridsOfItsLastTarget) {
    // Each child element gives one parameter. C has no Value and reads as "Null"; D has two, of
    // which the last, y, is taken.
    const std::string parameters = "<A><Value>7</Value></A><B><Value/></B><C/><D><Value>x</Value><Value>y</Value></D>";
    const TaskFiles::SubTaskFile file = TaskFiles::ReadSubTask(
        9,
        SubTask(Step(Target(Grid("KillNpc")) + Target(Grid("", parameters) + Grid("Unknown"))) +
                    Step(Target(Grid("Send2NewWorld") + Grid("TalkWithNpc") + Grid("Send2NewWorld"))) +
                    Step(Target("") + "<Target/>") +
                    Step(Target("<Grid><Function>Send2NewWorld</Function><Function>Send2NewWorld</Function></Grid>")),
                "<Dialog><End>[c]領賞[/c]</End></Dialog>"));
    // The id is the argument of ReadSubTask; the XML built here carries none.
    EXPECT_EQ(file.subTask.id, 9);
    EXPECT_EQ(file.subTask.desc, "d");
    // Square brackets in the prize text become angle brackets, so tags can be written in the file
    // without becoming XML elements.
    EXPECT_EQ(file.subTask.prizeDesc, "<c>領賞</c>");
    ASSERT_EQ(file.steps.Count(), 4);
    // The grids and the sub-task's own steps are parallel lists. A step without usable grids still
    // takes its place in both, which keeps their indices in line.
    EXPECT_EQ(file.subTask.lstSteps.Count(), 4);
    EXPECT_THAT(ClassesOf(file.steps[0]), ElementsAre("TaskTarget", "Unknown"));
    EXPECT_THAT(file.steps[0][0].parameters, ElementsAre("7", "", "Null", "y"));
    EXPECT_TRUE(file.steps[0][1].parameters.IsEmpty());
    EXPECT_THAT(ClassesOf(file.steps[1]), ElementsAre("Send2NewWorld", "TalkWithNpc"));
    EXPECT_THAT(ClassesOf(file.steps[2]), IsEmpty());
    EXPECT_THAT(ClassesOf(file.steps[3]), IsEmpty()) << "A grid that names it twice makes nothing";

    // An End element without text is replaced by this fixed one.
    EXPECT_EQ(TaskFiles::ReadSubTask(1, SubTask("", "<Dialog><End/></Dialog>")).subTask.prizeDesc, "TaskManager_0");
}

// The parameter counts run 3, 1, 3 and 4, down and up again, so a value left over from an earlier
// grid would show as a wrong entry or a wrong length. One text is longer than what strings usually
// hold without a separate allocation, which covers that storage as well.
TEST(TaskFiles, ReadEachGridsParametersWhateverTheGridsBeforeIt) {
    const auto values = [](std::initializer_list<std::string_view> texts) {
        std::string parameters;
        for (const std::string_view text : texts) parameters += Format("<P><Value>{0}</Value></P>", text);
        return parameters;
    };
    const TaskFiles::SubTaskFile file = TaskFiles::ReadSubTask(
        3, SubTask(Step(Target(Grid("", values({"a", "long enough to be kept apart from its list", "c"})) +
                               Grid("", values({"d"})) +
                               Grid("", values({"e", "f"}) + "text between<Q>text without a value</Q>") +
                               Grid("", values({"g", "h", "i", "j"}))))));
    ASSERT_EQ(file.steps.Count(), 1);
    // All four unnamed grids remain: the dropping of repeats that Send2NewWorld undergoes does not
    // apply to them.
    ASSERT_EQ(file.steps[0].Count(), 4);
    EXPECT_THAT(file.steps[0][0].parameters, ElementsAre("a", "long enough to be kept apart from its list", "c"));
    EXPECT_THAT(file.steps[0][1].parameters, ElementsAre("d"));
    // Loose text between elements adds no parameter. Q is an element and does add one, but as
    // "Null", because its text is not inside a Value.
    EXPECT_THAT(file.steps[0][2].parameters, ElementsAre("e", "f", "Null"));
    EXPECT_THAT(file.steps[0][3].parameters, ElementsAre("g", "h", "i", "j"));
}

TEST(TaskFiles, LeaveOutARefererWhoseNpcIsNoNumber) {
    LogCapture log;
    // Ids are hexadecimal: A, B and C are 10, 11 and 12, and the refer attribute 1F is sub-task
    // 31. The giver is the first child of P, found by its place and not by its element name.
    const auto sub = [](std::string_view id, std::string_view giver) {
        return Format(R"(<Sub id="{0}" refer="1F" name="n" describe="d"><C><P><G><Value>{1}</Value></G>)"
                      "<P1/><P2><Value/></P2></P></C></Sub>",
                      id, giver);
    };
    // A stands alone in the first Managed element, while B and C share the second. B's giver is a
    // word where a number is needed.
    const TaskFiles::TaskFile file = TaskFiles::ReadTask(
        3, Format(R"(<T name="任務" desc="說明&#10;"><Attribute><TaskType>1</TaskType></Attribute>)"
                  R"(<Attribute><TaskType>2</TaskType><AutoTrack>true</AutoTrack><TaskType>5</TaskType></Attribute>)"
                  "<Managed>{0}</Managed><Managed>{1}{2}</Managed></T>",
                  sub("A", "4"), sub("B", "村長"), sub("C", "6")));
    EXPECT_EQ(file.task.desc, "說明");
    // The attributes of both elements are merged, and a later value replaces an earlier one: 1,
    // then 2, then 5.
    EXPECT_EQ(file.task.attributes.GetOr("TaskType"), "5");
    EXPECT_EQ(file.task.attributes.GetOr("AutoTrack"), "true");
    ASSERT_EQ(file.refers.Count(), 2);
    EXPECT_EQ(file.refers[0].data.referId, 10);
    EXPECT_EQ(file.refers[0].data.subTaskId, 31);
    EXPECT_EQ(file.refers[0].data.acceptNpcId, 4);
    EXPECT_EQ(file.refers[1].data.referId, 12);
    EXPECT_EQ(file.refers[1].data.referIdx, 2) << "The one left out keeps its place";
    // Position 1 was A's in the first element and is now B's, even though refer 11 itself was left
    // out. An id found by position may therefore have no refer data.
    EXPECT_EQ(file.task.referIds.GetOr(1), 11) << "The last \"Managed\" gives the positions";
    EXPECT_EQ(file.task.referIds.GetOr(2), 12);
    // The position in the message counts from 1 within its Managed element.
    EXPECT_THAT(log.Take(), ElementsAre("Task 3: refer 1 is left out: \"村長\" is not a valid int"));
}

// Gives each test its own interpreter and its own log capture, so that what one test evaluates or
// logs does not reach the next.
class TaskAwards : public testing::Test {
protected:
    Ref<LuaEnv> env = New<LuaEnv>();
    LogCapture log;
};

// Missing or unfit fields fall back to defaults without spoiling the list: the number 7 is not
// taken as a type, a plain 500 becomes a list of one, and an empty table yields the single value 0
// and a count of 0.
TEST_F(TaskAwards, AreReadFromAListOfTables) {
    const List<TaskAward> awards = TaskAward::Parse(
        R"({{szType="item",varValue={20,1,5,1},szAddParam1=2,szCondition1="Task.IsMale"},{szType=7,varValue=500},{}})",
        *env);
    ASSERT_EQ(awards.Count(), 3);
    EXPECT_EQ(awards[0].type, "item");
    EXPECT_THAT(awards[0].values, ElementsAre(20, 1, 5, 1));
    EXPECT_EQ(awards[0].itemCnt, 2);
    // Three conditions come back though only one was given. Each is wrapped as a Lua call, and an
    // absent one leaves just "return ()", which CheckCondition counts as met.
    EXPECT_THAT(awards[0].conditions, ElementsAre("return Task.IsMale()", "return ()", "return ()"));
    EXPECT_EQ(awards[1].type, "");
    EXPECT_THAT(awards[1].values, ElementsAre(500));
    EXPECT_THAT(awards[2].values, ElementsAre(0));
    EXPECT_EQ(awards[2].itemCnt, 0);
}

TEST_F(TaskAwards, ThatAreNoListOfTablesOrReachOutsideAreLeftOut) {
    // The texts fail in different ways: a wrong shape, a name the environment does not offer,
    // broken syntax, or a second statement behind the closing brackets. In each case the whole
    // list is empty and one line is logged.
    for (const char* text :
         {"5", "{5}", R"({{szType=os.getenv("HOME")}})", R"({{varValue=load("return 1")()}})", "{{", "{{}}) os.exit(",
          R"({{szType=require("a")}})", R"({{szType=debug.traceback()}})", R"({{szType=_G.os.getenv("HOME")}})"}) {
        EXPECT_TRUE(TaskAward::Parse(text, *env).IsEmpty()) << text;
        // Take also empties the capture; otherwise the count would grow from text to text.
        EXPECT_EQ(log.Take().size(), 1u) << text;
    }
    // io is nil in this environment, so the expression goes on to the "or" branch, while
    // string.upper is there and gives NONE.
    EXPECT_EQ(TaskAward::Parse(R"({{szType=io and "io" or string.upper("none")}})", *env).First().type, "NONE");
}

// ReadAwardLiterals may decline a text by returning no value, but what it does read must match the
// Lua result in type, count, values and conditions. Otherwise an award would depend on which of
// the two readers took it.
TEST_F(TaskAwards, OfPlainLiteralsAreReadAsTheInterpreterReadsThem) {
    const auto same = [](const List<TaskAward>& left, const List<TaskAward>& right) {
        // Equal counts have to be settled first, since the loop uses one index for both lists.
        if (left.Count() != right.Count()) return false;
        for (int32_t index = 0; index < left.Count(); ++index) {
            const TaskAward& one = left[index];
            const TaskAward& other = right[index];
            if (one.type != other.type || one.itemCnt != other.itemCnt || !(one.values == other.values) ||
                !(one.conditions == other.conditions))
                return false;
        }
        return true;
    };
    // The texts vary separators, repeated keys, escapes, comments, white space and number forms
    // and limits. They also use keys that Lua reserves, such as do and true, next to wh, which
    // only begins like one.
    for (const char* text :
         {"{}",
          "{ }",
          R"({{szType="exp",varValue=500}})",
          R"({ { szType = 'item' ; varValue = {20, 1, 5, 1,}, szAddParam1=2.7 }, })",
          R"({{szType="a",szType="b",varValue={-3.5,4e0}}})",
          R"({{szCondition2="A.b",szAddParam1=-2}})",
          R"({{varValue=1e3}})",
          R"({{szType=7}})",
          R"({{szType="x"},5})",
          R"({{varValue={1,"2"}}})",
          R"({{true=1}})",
          R"({{varValue=0x10}})",
          R"({{szType="a"b"}})",
          R"({{varValue=2 -- c
          }})",
          "{{\tszType=\"a\",\fvarValue={1,\v2}}}",
          "{{_Z9=1,varValue=3}}",
          "{{名=1}}",
          R"({{varValue={007,-0,123456789012345,1234567890123456,99999999999999999999,-2147483649,3.}}})",
          R"({{szAddParam1=2147483648,varValue=-12}})",
          R"({{do=1}})",
          R"({{wh=1,szType="while"}})",
          R"({{szType="a\"b"}})",
          R"({{szType='a\nb'}})",
          "{{szType=\"a\nb\"}}",
          R"({{szCondition1='x',szType="}"}})"}) {
        const std::optional<List<TaskAward>> literal = ReadAwardLiterals(text);
        const List<TaskAward> evaluated = TaskAward::Evaluate(text, *env);
        // Drops whatever the interpreter logged about texts it rejects.
        log.Take();
        // A declined text passes unchecked here. The expectations after the loop make sure that
        // the reader does not simply decline them all.
        if (literal) EXPECT_TRUE(same(*literal, evaluated)) << text;
    }
    EXPECT_TRUE(ReadAwardLiterals(R"({{szType="exp",varValue=500}})"));
    // A name such as Items.Exp has to be looked up, which makes it no literal.
    EXPECT_FALSE(ReadAwardLiterals(R"({{szType=Items.Exp}})"));
    EXPECT_FALSE(ReadAwardLiterals(R"({{szType="x"},5})"));
    // The interpreter's white space and names are ASCII, whatever the locale.
    EXPECT_TRUE(ReadAwardLiterals("{{\tszType=\"a\",\fvarValue={1,\v2}}}"));
    EXPECT_FALSE(ReadAwardLiterals("{{名=1}}"));
}

TEST_F(TaskAwards, ConditionsCallFunctionsFoundByTheirPath) {
    // This is the form that Parse gives to a missing condition, so an award without conditions is
    // not held back.
    EXPECT_TRUE(TaskAward::CheckCondition("return ()"));
    EXPECT_FALSE(TaskAward::CheckCondition("return Nothing.Here()"));
    // None of these is "return", one path and one pair of brackets: there is a second call, no
    // return, two names, a dot after the colon, or nothing before it.
    for (const char* text : {"return os.exit()()", "os.exit()", "return a b()", "return A:b.c()", "return :x()"})
        EXPECT_FALSE(TaskAward::CheckCondition(text)) << text;
    // One line for each of the five malformed texts. A well-formed path that leads nowhere is
    // simply false.
    EXPECT_EQ(log.Take().size(), 5u);
}

// CheckCondition takes no interpreter, so the rules are defined in the shared script manager
// instead of in one that the test owns.
class TaskConditions : public WorldTest {};

TEST_F(TaskConditions, CallTheScriptsFunctionsAndMethods) {
    LuaScriptMgr::Instance()->DoString(R"(
        AwardRules = { level = 3 }
        function AwardRules.IsMale() return true end
        function AwardRules:IsHigh() return self.level > 2 end
        function AwardRules.Fails() error("no") end
        function AwardRules.Nothing() end
    )");
    EXPECT_TRUE(TaskAward::CheckCondition("return AwardRules.IsMale()"));
    // The colon passes AwardRules as self, whose level 3 is above 2.
    EXPECT_TRUE(TaskAward::CheckCondition("return AwardRules:IsHigh()"));
    // A function that returns nothing counts as false without a message. One that raises an error
    // is false too, and accounts for the single logged line.
    EXPECT_FALSE(TaskAward::CheckCondition("return AwardRules.Nothing()"));
    EXPECT_FALSE(TaskAward::CheckCondition("return AwardRules.Fails()"));
    EXPECT_EQ(log.Take().size(), 1u);
}

TEST(TaskManagerFiles, SampleTasksLoadFromTheirFiles) {
    LogCapture log;
    TableSet files;
    const std::filesystem::path folder = BuildFolders::SampleSources() / "task_publish";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".xml") continue;
        // The key is rebuilt from the last folder and the file name, because the manager looks
        // files up by its asset paths and not by where they lie on disk.
        const std::string kind = entry.path().parent_path().filename().string();
        files.Set(Format("assets/buildres/task_publish/{0}/{1}", kind, entry.path().filename().string()),
                  Files::Read(entry.path()));
    }
    TaskManager& tasks = TaskManager::Instance();
    tasks.LoadTaskConfig(files);
    EXPECT_THAT(log.Take(LogLevel::Info), Contains("Task System Inited! 3 task(s) and 6 subtask(s) loaded!"));

    const TaskData& task = tasks.dicTaskDatas[1];
    EXPECT_EQ(tasks.GetTaskTypeByLua(1), 1);
    EXPECT_EQ(task.attributes.GetOr("AutoTrack"), "true");
    EXPECT_EQ(task.referIds.Count(), 3);
    const ReferData& boars = tasks.dicReferDatas[1];
    EXPECT_EQ(boars.replyNpcId, 1);
    EXPECT_EQ(boars.taskDesc.lstStepsDesc->Count(), 3);
    ASSERT_EQ(boars.fixAward.Count(), 2);
    EXPECT_THAT(boars.fixAward[1].values, ElementsAre(17, 1, 1, 1));
    // The boars' step ends with the award that the server gives for it, which is none of the client's.
    const List<TaskStep>& boarSteps = tasks.dicSubTaskDatas[1].lstSteps;
    // Counts are asserted before the list is indexed, so that a short list ends the test instead
    // of being read past its end.
    ASSERT_EQ(boarSteps.Count(), 3);
    ASSERT_EQ(boarSteps[1].lstTargets.Count(), 1);
    EXPECT_EQ(boarSteps[1].lstTargets[0]->GetName(), "KillNpc");
    EXPECT_THAT(log.Take(LogLevel::Error), IsEmpty());
    EXPECT_THAT(log.Take(LogLevel::Warning), IsEmpty());
    EXPECT_EQ(tasks.GetManSubName(2), "捎信給阿蓮");
    EXPECT_EQ(tasks.GetManSubAwardDesc(1), "五頭野豬打退，三株止血草採回，莊稼這件事就算了結。");
    // The storyteller's side task: steps that wait for task values and one that plays his tale.
    EXPECT_EQ(tasks.GetTaskTypeByLua(3), 2);
    EXPECT_EQ(tasks.dicTaskDatas[3].referIds.Count(), 2);
    const List<TaskStep>& tale = tasks.dicSubTaskDatas[5].lstSteps;
    ASSERT_EQ(tale.Count(), 3);
    EXPECT_EQ(tale[0].lstTargets[0]->GetName(), "RequireTaskValue");
    EXPECT_EQ(tale[2].lstTargets[0]->GetName(), "Cutscene");

    EXPECT_EQ(tasks.GetTaskColor(1), "FFFFFFFF") << "No type table was read";
    EXPECT_EQ(tasks.GetTaskTypeName(99), "G_UNKNOWN");
    EXPECT_EQ(tasks.GetTaskTypeIcon(99), "");
    EXPECT_EQ(tasks.GetTaskType(99), TaskManager::TASK_TYPE::emNone);
    EXPECT_EQ(tasks.GetManSubDesc(99), "G_UNKNOWN");
    EXPECT_EQ(tasks.GetManSubAwardDesc(99), "G_UNKNOWN");
    EXPECT_TRUE(tasks.GetTaskFixAward(99).IsEmpty());
}

// An absent step list prints as "none", so that it cannot pass for an empty one. The text 甲 with
// the one step 乙 prints as "甲 / 乙".
std::string Describe(const TaskDesc& desc) {
    return Format("{0} / {1}", desc.mainDesc, desc.lstStepsDesc ? Text::Join(*desc.lstStepsDesc, ",") : "none");
}

// Prints one bracket per award with type, values, conditions and count, as in "[exp 5,6 return
// (),return (),return () 0]".
std::string Describe(const List<TaskAward>& awards) {
    std::string text;
    for (const TaskAward& award : awards)
        text += Format("[{0} {1} {2} {3}]", award.type, Text::Join(award.values, ","),
                       Text::Join(award.conditions, ","), award.itemCnt);
    return text;
}

/// Every field of every definition that a load leaves, in store order.
std::vector<std::string> Describe(const TaskManager& tasks) {
    std::vector<std::string> lines;
    // The stores are walked in their own order, so the same entries in a different order also show
    // as a difference.
    for (const auto& [id, task] : tasks.dicTaskDatas) {
        std::string attributes;
        for (const auto& [name, value] : task.attributes) attributes += Format("{0}={1};", name, value);
        std::string refers;
        for (const auto& [position, refer] : task.referIds) refers += Format("{0}:{1};", position, refer);
        lines.push_back(
            Format("task {0} {1} {2} {3} {4} {5}", id, task.name, task.desc, task.awardID, attributes, refers));
    }
    // Both the key and the refer's own id are printed, so a refer stored under the wrong key
    // shows.
    for (const auto& [id, refer] : tasks.dicReferDatas)
        lines.push_back(Format("refer {0} {1} {2} {3} {4} {5} {6} {7} {8} {9} | {10} | {11}", id, refer.referId,
                               refer.referIdx, refer.taskId, refer.subTaskId, refer.acceptNpcId, refer.replyNpcId,
                               refer.replyDesc, refer.replyDynamicDesc, refer.name, Describe(refer.taskDesc),
                               Describe(refer.fixAward)));
    for (const auto& [id, subTask] : tasks.dicSubTaskDatas) {
        std::string steps;
        for (const TaskStep& step : subTask.lstSteps) {
            steps += Format("[{0}:", step.stepName);
            // Targets are reduced to their names; their parameters take no part in the comparison.
            for (const Ref<TaskTarget>& target : step.lstTargets) steps += " " + target->GetName();
            steps += "]";
        }
        lines.push_back(Format("sub {0} {1} {2} {3} {4} {5}", id, subTask.id, subTask.name, subTask.desc,
                               subTask.prizeDesc, steps));
    }
    return lines;
}

// Both files get id 1, which is also the sub-task that the refers of the reload test point to.
TableSet TaskFileSet(std::string_view task, std::string_view subTask) {
    TableSet files;
    files.Set(Format(TaskManager::TaskAssetPath, uint64_t{1}), ToBytes(task));
    files.Set(Format(TaskManager::SubTaskAssetPath, uint64_t{1}), ToBytes(subTask));
    return files;
}

// A load must replace definitions, not merge into them. The earlier set has what the later one
// lacks and what could linger: step descriptions, conditions, an AutoTrack attribute, a second
// step and a prize text.
TEST(TaskManagerFiles, ALoadOverAnEarlierOneLeavesWhatALoadOfItsOwnLeaves) {
    LogCapture log;
    // The children of P count by place: the first is the giver 4, the third the award, the
    // eleventh the replier 5 and the twelfth the reply text. The award goes in as an argument,
    // since its braces would be taken for placeholders in the pattern.
    const auto sub = [](std::string_view id, std::string_view describe, std::string_view award) {
        return Format(R"(<Sub id="{0}" refer="1" name="{0}段" describe="{1}"><C><P>)"
                      "<A><Value>4</Value></A><B/><C><Value>{2}</Value></C><D/><E/><F/><G/><H/><I/><J/>"
                      "<K><Value>5</Value></K><L><Value>交回的話比十五個字節長得多</Value></L></P></C></Sub>",
                      id, describe, award);
    };
    const TableSet earlier = TaskFileSet(
        Format(R"(<T name="先前的任務名稱" desc="先前"><Attribute><TaskType>1</TaskType><AutoTrack>true</AutoTrack>)"
               "</Attribute><Managed>{0}{1}</Managed></T>",
               sub("A", "主文&#13;&#10;[stepdesc]一&#13;&#10;[stepdesc]二",
                   R"({{szType="item",varValue={1,2,3,4},szCondition1="Task.IsMale"},{varValue=9}})"),
               sub("B", "另一段", R"({{szType="item",varValue={1,2,3,4},szAddParam1=3},{varValue=9}})")),
        SubTask(Step(Target(Grid("") + Grid(""))) + Step(Target(Grid(""))), "<Dialog><End>[c]先前[/c]</End></Dialog>"));
    // Fewer entries everywhere, an award that only the interpreter reads, and no prize text.
    const TableSet later =
        TaskFileSet(Format(R"(<T name="後來" desc="後來的說明"><Attribute><TaskType>2</TaskType></Attribute>)"
                           "<Managed>{0}{1}</Managed></T>",
                           sub("A", "一整段", R"({{szType="exp",varValue=7},{szType=string.upper("money")}})"),
                           sub("B", "甲&#13;&#10;[stepdesc]乙", R"({{szType="exp",varValue={5,6}}})")),
                    SubTask(Step(Target(Grid("")))));

    // Separate instances keep the shared manager's contents out of the comparison.
    const Ref<TaskManager> reloaded = New<TaskManager>();
    reloaded->LoadTaskConfig(earlier);
    reloaded->LoadTaskConfig(later);
    const Ref<TaskManager> fresh = New<TaskManager>();
    fresh->LoadTaskConfig(later);
    // Equality would also hold if both loads went wrong in the same way, so the next expectation
    // spells the result out.
    EXPECT_EQ(Describe(*reloaded), Describe(*fresh));

    // TaskType stands without AutoTrack, refer 10 no longer has steps, and its second award is
    // MONEY with the default value 0.
    EXPECT_THAT(Describe(*reloaded),
                ElementsAre("task 1 後來 後來的說明 0 TaskType=2; 1:10;2:11;",
                            "refer 10 10 1 1 1 4 5 交回的話比十五個字節長得多  A段 | 一整段 / none | "
                            "[exp 7 return (),return (),return () 0][MONEY 0 return (),return (),return () 0]",
                            "refer 11 11 2 1 1 4 5 交回的話比十五個字節長得多  B段 | 甲 / 乙 | "
                            "[exp 5,6 return (),return (),return () 0]",
                            "sub 1 1 n d  [: TaskTarget]"));
    EXPECT_THAT(log.Take(LogLevel::Error), IsEmpty());
}

}  // namespace

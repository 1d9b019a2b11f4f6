/*
 * Writes the models, animation controllers, skeleton templates and part files of the cast. These
 * files refer to each other by path, and ModelPath and ControllerPath build both the places
 * written to and most of the references. The human figures share the bones from Bones(), so clips
 * stored once in the "Figure" model serve players and townsfolk alike, while creatures bring clips
 * of their own. The writers called by WriteCast do not read each other's output.
 */
#include "art/cast/Cast.h"

#include <map>

#include "art/ArtFolder.h"
#include "art/cast/Controllers.h"
#include "art/cast/Creatures.h"
#include "art/cast/Figure.h"

using namespace Figure;
using namespace Palette;
using Json = nlohmann::json;

namespace {

constexpr int kFactions = 4;

std::string ModelPath(const std::string& name) { return "models/" + name + ".glb"; }
std::string ControllerPath(const std::string& name) { return "controllers/" + name + ".controller"; }

void WriteJson(const ArtFolder& folder, const std::string& path, const Json& json) {
    folder.Write(path, json.dump(2) + "\n");
}

/// Writes the model and a controller of the same name.
void WriteAnimated(const ArtFolder& folder, const Model& model) {
    folder.Write(ModelPath(model.name), model.Encode());
    WriteJson(folder, ControllerPath(model.name), ActorController(model, ModelPath(model.name)));
}

// `kind` is the folder and `name` the file. The model and controller are named apart from these,
// so that many skeletons can share one pair, as all the player classes share "Figure".
void WriteSkeleton(const ArtFolder& folder, const std::string& kind, const std::string& name, const std::string& model,
                   const std::string& controller, const Json& springs = {}, const Json& extras = Json::object()) {
    Json skeleton = {
        {"name", name}, {"template", ModelPath(model)}, {"Animator", {{"controller", ControllerPath(controller)}}}};
    // The default argument is a null value, which leaves the key out altogether.
    if (!springs.is_null()) skeleton["SpringBoneControl"] = springs;
    // Comes last, so a key in `extras` replaces one of the same name set above.
    skeleton.update(extras);
    WriteJson(folder, "actorskeleton/" + kind + "/" + name + ".template", skeleton);
}

/// The keys that make a figure's skeleton leave prints and step sounds.
Json Footsteps() {
    constexpr int kStepSound = 303;
    // Adds a "Foot" 0.15 below each calf. FootTrans finds it by its full path, so the name here,
    // the paths there and the keys of the overrides must change together.
    const Json sole = {{"children", {{{"name", "Foot"}, {"position", {0, -0.15, 0}}}}}};
    return {{"AudioSource", {{"playOnActivate", false}, {"volume", 0.4}, {"spatial", true}, {"minDistance", 9}}},
            {"FootprintDelay",
             {{"FootTrans", {"Hips/ThighL/CalfL/Foot", "Hips/ThighR/CalfR/Foot"}},
              {"FootAudio", "."},
              {"FootAudioId", kStepSound},
              {"EffectAbName", "effects/footprints/prints"},
              {"EffectResName", "Prints"}}},
            {"overrides", {{"Hips/ThighL/CalfL", sole}, {"Hips/ThighR/CalfR", sole}}}};
}

void WritePlayerSkeletons(const ArtFolder& folder) {
    const Model figure{.name = "Figure", .bones = Bones(), .clips = Clips()};
    WriteAnimated(folder, figure);
    // Giving ActorController a set of clips stops it from using the model's own for states outside
    // the set. Under "Ride", for instance, Idle falls back through Standarmless and Stand to
    // "RideStand".
    for (const std::string set : {"Ride", "Carry"})
        WriteJson(folder, ControllerPath(set),
                  ActorController(figure, ModelPath(figure.name),
                                  {{"Stand", set + "Stand"}, {"Run", set + "Run"}, {"Dead", "Dead"}}));
    for (const char* sex : {"male", "female"}) {
        const Json ponytail = {{"sex", sex}, {"boneRoots", "Hips/Spine/Bip001 Head/Bone050"}};
        for (int faction = 1; faction <= kFactions; ++faction) {
            const std::string number = std::to_string(faction);
            // Of the three skeletons for each faction, only this one gets Footsteps; the
            // "ClassShow" and "_Ride" ones leave no prints.
            WriteSkeleton(folder, sex, "Class" + number, figure.name, figure.name, ponytail, Footsteps());
            WriteSkeleton(folder, sex, "ClassShow" + number, figure.name, figure.name, ponytail);
            WriteSkeleton(folder, sex, "Class" + number + "_Ride", figure.name, "Ride", ponytail);
        }
        // These two are made once for each sex, not for each faction, and have neither springs nor
        // footsteps.
        for (const char* name : {"ClassHugPeople", "ClassHugObj"})
            WriteSkeleton(folder, sex, name, figure.name, "Carry");
    }
}

void WritePart(const ArtFolder& folder, const std::string& name, const Shape& shape) {
    // A part carries the whole figure's bones, even those it does not touch, so that bone numbers
    // mean the same in every part.
    Model part{.name = name, .bones = Bones(), .skin = shape};
    // The name decides here: a part with "Head" in it gets the face mapping, so a new head must
    // keep the word and other parts must avoid it.
    if (name.find("Head") != std::string::npos) part.uvOf = FaceUv;
    const std::string model = ModelPath("parts/" + name);
    folder.Write(model, part.Encode());

    Json holder = {{"mesh", model + "#" + name}, {"mats", {model + "#Painted"}}};
    // The key does not exist yet; the first push_back turns its null value into an array. The
    // names keep the order of part.bones, by which shapes number their bones.
    for (const Bone& bone : part.bones) holder["boneNames"].push_back(bone.name);
    // All three qualities point to the same model, so only the folder differs.
    for (const std::string quality : {"player", "player_low", "player_ui"})
        WriteJson(folder, "actormesh/" + quality + "/" + name + ".part", holder);
}

using Parts = std::map<std::string, Shape>;

// The keys serve both as file names for WritePart and as lookup names in WriteRecruits, so
// renaming one here can break the recruits.
Parts PlayerParts() {
    return {
        {"MaleHead001", MakeHead(Sex::Male, kInk)},
        {"MaleHead002", MakeHead(Sex::Male, kPine)},
        {"MaleHair001", MakeHair(Hairdo::Topknot, kInk)},
        {"MaleHair002", MakeHair(Hairdo::StrawHat, kBark)},
        {"MaleBody001", MakeBody(Sex::Male, {kBlue, kCream, kGold, kNavy})},
        {"MaleBody002", MakeBody(Sex::Male, {kRed, kGold, kInk, kInk})},
        {"MaleBody003", MakeBody(Sex::Male, {kPlum, kGold, kCream, kInk})},
        {"FemaleHead001", MakeHead(Sex::Female, kInk)},
        {"FemaleHead002", MakeHead(Sex::Female, kPlum)},
        {"FemaleHair001", MakeHair(Hairdo::Buns, kBark)},
        {"FemaleHair002", MakeHair(Hairdo::Ponytail, kInk)},
        {"FemaleBody001", MakeBody(Sex::Female, {kPink, kCream, kRed, kCream})},
        {"FemaleBody002", MakeBody(Sex::Female, {kTeal, kCream, kGold, kNavy})},
        {"FemaleBody003", MakeBody(Sex::Female, {kPlum, kGold, kCream, kInk})},
        {"Sword001", MakeWeapon(Arm::Sword)},
        {"Staff001", MakeWeapon(Arm::Staff)},
    };
}

void WritePlayerParts(const ArtFolder& folder) {
    for (const auto& [name, shape] : PlayerParts()) WritePart(folder, name, shape);
}

/// They are in one piece, and move by the players' clips.
void WriteTownsfolk(const ArtFolder& folder) {
    const std::pair<const char*, std::vector<Shape>> people[] = {
        {"Elder",
         {MakeHead(Sex::Male, kInk), MakeHair(Hairdo::Topknot, kSteel), MakeBeard(kSteel),
          MakeBody(Sex::Female, {kPlum, kGold, kNavy, kNavy}), MakeWeapon(Arm::Staff)}},
        {"Merchant",
         {MakeHead(Sex::Female, kInk), MakeHair(Hairdo::Ponytail, kWine),
          MakeBody(Sex::Female, {kAmber, kCream, kTeal, kCream})}},
        {"Storyteller",
         {MakeHead(Sex::Male, kInk), MakeHair(Hairdo::StrawHat, kBark), MakeBeard(kInk),
          MakeBody(Sex::Male, {kPine, kCream, kBark, kInk})}},
        {"Pedlar",
         {MakeHead(Sex::Male, kInk), MakeHair(Hairdo::Topknot, kBark), MakeBody(Sex::Male, {kWood, kSand, kRed, kInk}),
          MakePack(kTan, kInk)}},
        {"Bandit",
         {MakeHead(Sex::Male, kInk), MakeHair(Hairdo::StrawHat, kInk), MakeBeard(kInk),
          MakeBody(Sex::Male, {kInk, kWine, kRed, kSlate}), MakeWeapon(Arm::Sword)}},
    };
    for (const auto& [name, pieces] : people) {
        Model person{.name = name, .bones = Bones()};
        // The pieces can be merged into one skin because they are all made for the same set of
        // bones.
        for (const Shape& piece : pieces) person.skin.Add(piece);
        folder.Write(ModelPath(name), person.Encode());
        // The model was encoded without clips, so it borrows the "Figure" controller, which points
        // to the clips in that model.
        WriteSkeleton(folder, "npc", name, name, "Figure");
    }
}

/// What each faction's new roles wear, in one piece, for the screen on which they are created.
void WriteRecruits(const ArtFolder& folder) {
    const Parts parts = PlayerParts();
    // The faction's number also picks the hair and the body: a female recruit of faction 2 wears
    // FemaleHead001, FemaleHair002, FemaleBody002 and Staff001.
    for (const auto& [faction, weapon] : {std::pair{"1", "Sword001"}, {"2", "Staff001"}}) {
        for (const std::string sex : {"Male", "Female"}) {
            Model recruit{.name = std::string("Recruit") + faction + sex, .bones = Bones()};
            // A name that PlayerParts lacks makes at() throw instead of leaving the recruit
            // incomplete.
            for (const std::string& part :
                 {sex + "Head001", sex + "Hair00" + faction, sex + "Body00" + faction, std::string(weapon)})
                recruit.skin.Add(parts.at(part));
            folder.Write(ModelPath(recruit.name), recruit.Encode());
        }
    }
}

void WriteCreatures(const ArtFolder& folder) {
    struct Creature {
        Model model;
        std::vector<const char*> kinds;
        Json springs;
    };
    // The path must match the bone names that Creatures.cpp gives to a horse. Creatures listed
    // without springs have a null value here, which WriteSkeleton leaves out.
    const Json tail = {{"clothMat", "tail"}, {"boneRoots", "Trunk/Tail"}};
    const Creature creatures[] = {
        {MakeHerb(), {"npc"}},
        {MakeCart(), {"npc"}},
        {MakeBoar(), {"npc", "pets"}},
        {MakeHorse("Horse", {kTan, kBark, kSand}), {"npc"}},
        {MakeHorse("Horse001", {kCream, kAmber, kRed}), {"mount", "mount_low"}, tail},
        {MakeHorse("Horse002", {kWood, kInk, kTeal, true}), {"mount", "mount_low"}, tail},
        {MakeWings(), {"wings", "wings_low"}},
        {MakeMask(), {"mask", "mask_low"}},
    };
    for (const auto& [model, kinds, springs] : creatures) {
        WriteAnimated(folder, model);
        // Each kind gets its own template for the one model: Horse001 appears under both "mount"
        // and "mount_low".
        for (const char* kind : kinds) WriteSkeleton(folder, kind, model.name, model.name, model.name, springs);
    }
}

}  // namespace

void WriteCast(const ArtFolder& folder) {
    WritePlayerSkeletons(folder);
    WritePlayerParts(folder);
    WriteTownsfolk(folder);
    WriteRecruits(folder);
    WriteCreatures(folder);
}

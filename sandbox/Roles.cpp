/*
 * Holds the roles in a list and mirrors them to a JSON file. The constructor reads the file,
 * `Keep` then hands each feature its part of what was read, and `Save` asks every feature for its
 * part again before it compares and writes. Callers hold pointers and references to roles, which a
 * list leaves valid while others come and go.
 */
#include "sandbox/Roles.h"

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Json.h"
#include "base/Log.h"
#include "engine/scene/Time.h"

namespace sandbox {

// A field that the file lacks takes its default. `state` is not listed: it reaches the file only
// through `kept`.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Role, id, account, name, sex, faction, camp, level, armor, weapon, hair,
                                                face, createTime, mapId, x, y, kept)

namespace {
constexpr uint32_t kFirstRoleId = 1001;
}

Roles::Roles(std::filesystem::path file) : mFile(std::move(file)) {
    if (mFile.empty() || !Files::Exists(mFile)) return;
    try {
        // Read into a list of its own, so that one bad role leaves `mRoles` empty and not half
        // filled. `kept` must be an object because `Keep` and `Text` look up parts in it by name.
        std::list<Role> read;
        ReadJson(Files::ReadText(mFile)).get_to(read);
        for (const Role& role : read)
            if (!role.kept.is_object() || std::ranges::count(read, role.id, &Role::id) > 1)
                throw FormatError(Format("The role {0} is not whole, or not alone with its id", role.id));
        mRoles = std::move(read);
    } catch (const std::exception& error) {
        Log::Warning("Sandbox: the saved roles cannot be read: {0}", error.what());
        SetAside();
    }
}

Role& Roles::Add(Role role) {
    // One above the highest id in use: after 1001 and 1003 comes 1004. If 1004 is then removed,
    // the next role gets 1004 again.
    role.id = mRoles.empty() ? kFirstRoleId : std::ranges::max(mRoles, {}, &Role::id).id + 1;
    role.createTime = static_cast<uint32_t>(Time::UtcNow().UnixSeconds());
    mRoles.push_back(std::move(role));
    Save();
    return mRoles.back();
}

void Roles::Remove(const Role& role) {
    // The id is copied first, because `role` may be the very element that is destroyed here.
    mRoles.remove_if([id = role.id](const Role& other) { return other.id == id; });
    Save();
}

// Only roles already in the list are loaded, so a feature calls this once, after the file is read.
// A part that fails to load costs that role this part alone; the others go on.
void Roles::Keep(const std::string& part, Keepsake keepsake) {
    for (Role& role : mRoles) {
        const auto kept = role.kept.find(part);
        if (kept == role.kept.end()) continue;
        try {
            keepsake.load(role, *kept);
        } catch (const std::exception& error) {
            Log::Warning("Sandbox: what the role {0} kept of {1} cannot be taken back, and begins afresh: {2}", role.id,
                         part, error.what());
            SetAside();
        }
    }
    if (!mKeepsakes.emplace(part, std::move(keepsake)).second) throw ArgumentError("Two parts are kept as " + part);
}

// Cheap on the disk but not free: the whole text is built at each call to find out whether it
// changed. `mWritten` is set after the write, so that one which throws is tried again.
void Roles::Save() {
    if (mFile.empty()) return;
    std::string text = Text();
    if (text == mWritten) return;
    Files::WriteText(mFile, text);
    mWritten = std::move(text);
}

std::string Roles::Text() {
    for (Role& role : mRoles)
        for (const auto& [part, keepsake] : mKeepsakes)
            Guarded(Format("Sandbox, keeping {0} of the role {1}", part, role.id),
                    [&] { role.kept[part] = keepsake.save(role); });
    // A name may have been cut inside a character.
    return nlohmann::json(mRoles).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Roles::SetAside() {
    // The file stays for whoever wants to mend it by hand; the next save writes a new one in its place.
    if (const std::optional<std::filesystem::path> aside = Files::SetAside(mFile))
        Log::Warning("Sandbox: the saved roles were set aside as {0}", aside->filename().string());
    // Makes the next `Save` write even if the text equals what was last written, as the file has
    // been moved away.
    mWritten.clear();
}

Role* Roles::Find(uint32_t id) {
    const auto found = std::ranges::find(mRoles, id, &Role::id);
    return found == mRoles.end() ? nullptr : &*found;
}

Role* Roles::Find(std::string_view name) {
    const auto found = std::ranges::find(mRoles, name, &Role::name);
    return found == mRoles.end() ? nullptr : &*found;
}

std::vector<Role*> Roles::Of(std::string_view account) {
    std::vector<Role*> roles;
    for (Role& role : mRoles)
        if (role.account == account) roles.push_back(&role);
    return roles;
}

}  // namespace sandbox

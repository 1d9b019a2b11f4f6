/*
 * Holds the process-wide tables of reflected classes and enumerations and answers lookups by name,
 * by base and by live object. `Registration` objects fill the tables with declarations; a
 * `ClassInfo` is built from its entry when first asked for, which looks up its bases and so builds
 * those too. For a live object, the C++ runtime type information supplies the names and offsets of
 * its class and bases, and these are matched against the tables and cached. The class and
 * enumeration maps have no lock, so registration must not run alongside lookups.
 */
#include "base/reflect/Registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "base/Immortal.h"
#include "base/Object.h"
#include "base/Text.h"

namespace Reflect {
namespace {

struct ClassEntry {
    const ClassDeclaration* declaration = nullptr;
    /// The parts of a namespace that other folders reopen.
    std::vector<const ClassDeclaration*> reopenings;
    // Lets several threads ask for the same class at once while one builds it. It can be neither
    // copied nor moved, so entries have to be created in place in the map.
    std::once_flag built;
    std::unique_ptr<ClassInfo> info;

    const ClassInfo* Info() {
        std::call_once(built, [this] { info = std::make_unique<ClassInfo>(*declaration, reopenings); });
        return info.get();
    }
};

/// What the compiler's own type information says of one class that objects really have.
struct DynamicType {
    struct Part {
        std::string name;
        ptrdiff_t offset;
    };

    /// The class, then its bases, depth first.
    std::vector<Part> parts;
    const ClassInfo* reflected = nullptr;
};

struct Tables {
    std::unordered_map<std::string_view, ClassEntry> classes;
    std::unordered_map<std::string_view, const EnumInfo*> enums;
    // Guards `dynamicTypes` alone. References into that map are used after the lock is released,
    // which works because its nodes do not move and an entry is not changed once filled.
    std::mutex dynamicLock;
    std::unordered_map<const std::type_info*, DynamicType> dynamicTypes;
};

Tables& TheTables() { return Immortal<Tables>(); }

std::string Undotted(std::string_view name) {
    std::string result;
    for (const char character : name) character == '.' ? result += "::" : result += character;
    return result;
}

// A temporary string is made just for a dotted name: "A.B" is looked up as "A::B".
template <class Map>
auto FindEntry(Map& map, std::string_view name) {
    return name.find('.') == std::string_view::npos ? map.find(name) : map.find(Undotted(name));
}

// The search runs backwards from the first '<', so colons in template arguments do not count:
// "A::B<C::D>" gives "B<C::D>". Without any colon, `rfind` gives npos, and adding 1 wraps it to 0,
// the whole name.
std::string_view LastSegment(std::string_view name) { return name.substr(name.rfind(':', name.find('<')) + 1); }

std::string Demangle(const std::type_info& type) {
    // The buffer comes from malloc, hence `std::free`. On failure it is null and the mangled name
    // stands in.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : type.name();
}

// A class with one public, non-virtual base at offset zero has the `__si_` form, so its offset
// passes on unchanged; other classes with bases have the `__vmi_` form, which lists an offset for
// each. A class without bases has neither, which ends the recursion. Virtual bases are left out
// because their place depends on the complete object.
void CollectParts(const std::type_info& type, ptrdiff_t offset, std::vector<DynamicType::Part>& parts) {
    parts.push_back({Demangle(type), offset});
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
        CollectParts(*single->__base_type, offset, parts);
    } else if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (const auto& base : std::span(&several->__base_info[0], several->__base_count)) {
            if (!base.__is_virtual_p()) CollectParts(*base.__base_type, offset + base.__offset(), parts);
        }
    }
}

const DynamicType& DynamicTypeOf(const Object& object) {
    Tables& tables = TheTables();
    const std::lock_guard lock(tables.dynamicLock);
    DynamicType& type = tables.dynamicTypes[&typeid(object)];
    // `CollectParts` adds the class itself first, so a filled entry is never empty and needs no
    // separate flag.
    if (!type.parts.empty()) return type;
    CollectParts(typeid(object), 0, type.parts);
    // The nearest reflected `Object` class wins: the class itself, then its first base with all of
    // that one's bases, then the next. `FindClass` runs under the lock here, so building a
    // `ClassInfo` must not ask for the dynamic type of an object.
    for (const DynamicType::Part& part : type.parts) {
        const ClassInfo* candidate = FindClass(part.name);
        if (!candidate || !candidate->IsObject()) continue;
        type.reflected = candidate;
        break;
    }
    return type;
}

}  // namespace

// The tables keep pointers to the declarations and views of their names, so both must live as long
// as the tables are used.
Registration::Registration(Table<const ClassDeclaration*> classes, Table<EnumInfo> enums) {
    Tables& tables = TheTables();
    for (const ClassDeclaration* declaration : classes) {
        ClassEntry& entry = tables.classes[declaration->name];
        const ClassDeclaration*& known = entry.declaration;
        // The first declaration of a namespace stays the main one and later ones join it. For a
        // class the first one stays too, unless it is `fieldsOnly`, in which case the next one
        // replaces it.
        if (known && known->isNamespace && declaration->isNamespace) {
            entry.reopenings.push_back(declaration);
        } else if (!known || known->fieldsOnly) {
            // An unmarked class is listed by every folder that uses it.
            known = declaration;
        }
    }
    for (const EnumInfo& info : enums) tables.enums[info.name] = &info;
}

ClassInfo::ClassInfo(const ClassDeclaration& declaration, std::span<const ClassDeclaration* const> reopenings)
    : mDeclaration(declaration), mObjectOffset(declaration.objectOffset ? declaration.objectOffset() : 0) {
    // The order of the steps here decides what hides what. Own methods go in before those of the
    // bases, so overload lists begin with them; own fields go in last, and `FindField` searches
    // from the back.
    mAncestors.push_back({this, 0});
    std::vector<const ClassDeclaration*> parts{&declaration};
    parts.insert(parts.end(), reopenings.begin(), reopenings.end());
    for (const ClassDeclaration* part : parts) {
        for (const MethodInfo& method : part->methods) mMethods[method.name].push_back({&method, 0});
    }
    for (const BaseInfo& base : declaration.bases) {
        // A base that is not reflected is skipped, along with whatever it would have passed on.
        if (const ClassInfo* info = FindClass(base.name)) Inherit(*info, base.offset());
    }
    for (const ClassDeclaration* part : parts) {
        for (const FieldInfo& field : part->fields) mFields.push_back({&field, static_cast<ptrdiff_t>(field.offset)});
    }
}

// The base is already complete, so one pass brings in all its ancestors, and offsets add up: a
// part at 8 inside a base at 16 lands at 24. A base reached by two paths is listed twice.
void ClassInfo::Inherit(const ClassInfo& base, ptrdiff_t offset) {
    for (const Ancestor& ancestor : base.mAncestors) mAncestors.push_back({ancestor.type, offset + ancestor.offset});
    for (const Field& field : base.mFields) mFields.push_back({field.info, offset + field.offset});
    for (const auto& [name, overloads] : base.mMethods) {
        for (const Method& method : overloads) mMethods[name].push_back({method.info, offset + method.selfOffset});
    }
}

std::string_view ClassInfo::ShortName() const { return LastSegment(Name()); }

// Searching backwards finds a class's own field before an inherited one of the same name. The
// pointer leads into `mFields`, which does not change after construction.
const Field* ClassInfo::FindField(std::string_view name) const {
    const auto found =
        std::find_if(mFields.rbegin(), mFields.rend(), [&](const Field& field) { return field.info->name == name; });
    return found == mFields.rend() ? nullptr : &*found;
}

std::span<const Method> ClassInfo::FindMethods(std::string_view name) const {
    const auto found = mMethods.find(name);
    return found == mMethods.end() ? std::span<const Method>() : found->second;
}

std::vector<std::string_view> ClassInfo::MethodNames() const {
    std::vector<std::string_view> names;
    names.reserve(mMethods.size());
    for (const auto& entry : mMethods) names.push_back(entry.first);
    return names;
}

// The class counts as its own base, at offset 0. When a base occurs twice, the occurrence listed
// first decides.
std::optional<ptrdiff_t> ClassInfo::OffsetOf(const ClassInfo& base) const {
    for (const Ancestor& ancestor : mAncestors) {
        if (ancestor.type == &base) return ancestor.offset;
    }
    return std::nullopt;
}

// Each ancestor's `release` gets the address of its own part, not that of the whole instance.
void ClassInfo::ReleaseFields(void* instance) const {
    for (const Ancestor& ancestor : mAncestors) {
        if (const auto release = ancestor.type->mDeclaration.release) {
            release(static_cast<char*>(instance) + ancestor.offset);
        }
    }
}

const ClassInfo* FindClass(std::string_view name) {
    auto& classes = TheTables().classes;
    const auto found = FindEntry(classes, name);
    return found == classes.end() ? nullptr : found->second.Info();
}

std::vector<const ClassInfo*> AllClasses() {
    std::vector<const ClassInfo*> all;
    for (auto& [name, entry] : TheTables().classes) all.push_back(entry.Info());
    return all;
}

const ClassInfo* FindClassLoosely(std::string_view name) {
    if (const ClassInfo* exact = FindClass(name)) return exact;
    ClassEntry* only = nullptr;
    for (auto& [qualified, entry] : TheTables().classes) {
        // `LastSegment` makes sure that a whole name matched: "Item" finds "Game::Item" but not
        // "Game::BigItem". A second match makes the name ambiguous and gives null.
        if (!qualified.ends_with(name) || LastSegment(qualified) != name) continue;
        if (only) return nullptr;
        only = &entry;
    }
    return only ? only->Info() : nullptr;
}

std::string_view SpellingOfClass(std::string_view name) {
    const std::string wanted = Text::Replace(name, ".", "::");
    for (const auto& [qualified, entry] : TheTables().classes) {
        // The result views the table's key, so it does not depend on the caller's `name`.
        if (Text::EqualsIgnoreCase(qualified, wanted)) return qualified;
    }
    return {};
}

const EnumInfo* FindEnum(std::string_view name) {
    const auto& enums = TheTables().enums;
    const auto found = FindEntry(enums, name);
    return found == enums.end() ? nullptr : found->second;
}

bool IsScope(std::string_view name) {
    // The trailing "::" keeps "Game" from matching "GameUi::Item".
    const std::string prefix = Undotted(name) + "::";
    const auto isInside = [&](const auto& entry) { return entry.first.starts_with(prefix); };
    return std::ranges::any_of(TheTables().classes, isInside) || std::ranges::any_of(TheTables().enums, isInside);
}

const ClassInfo* ClassOf(const Object& object) { return DynamicTypeOf(object).reflected; }

std::string_view DynamicNameOf(const Object& object) { return DynamicTypeOf(object).parts.front().name; }

// Compares with the demangled C++ name, so a dotted name finds nothing here.
void* CastByName(const Object& object, std::string_view className) {
    for (const DynamicType::Part& part : DynamicTypeOf(object).parts) {
        if (part.name != className) continue;
        // Part offsets count from the start of the complete object, which `dynamic_cast` to a void
        // pointer gives; the `Object` part may lie further in.
        return static_cast<char*>(const_cast<void*>(dynamic_cast<const void*>(&object))) + part.offset;
    }
    return nullptr;
}

}  // namespace Reflect

// Each folder registers what its own headers declare, so one name may arrive from several folders.

#include <gmock/gmock.h>

#include "base/reflect/Registry.h"
#include "base/reflect/TypeOf.h"

using testing::ElementsAre;

namespace {

// Both fields point at this one value, so a test can read a field without having an object of the
// class.
const int32_t kValue = 7;
const Reflect::FieldInfo kFieldA[] = {{"A", &Reflect::kType<int32_t>, 0, &kValue, true, true}};
const Reflect::FieldInfo kFieldB[] = {{"B", &Reflect::kType<int32_t>, 0, &kValue, true, true}};

// One row of a folder's list. The test turns it into a declaration with a single field, whose name
// then tells which folder's listing was kept.
struct Listing {
    const char* name;
    const Reflect::FieldInfo* field;
    bool isNamespace;
    bool fieldsOnly;
};

// The class has to be registered, since the result of the lookup is used without a check.
std::vector<std::string_view> FieldNames(std::string_view className) {
    std::vector<std::string_view> names;
    for (const Reflect::Field& field : Reflect::FindClass(className)->Fields()) names.push_back(field.info->name);
    return names;
}

TEST(Registry, JoinsTheFoldersPartsOfANamespaceAndKeepsOneListingOfAClass) {
    const Listing first[] = {
        {"Reopened", kFieldA, true, false}, {"Twice", kFieldA, false, false}, {"UsedFirst", kFieldA, false, true}};
    const Listing second[] = {
        {"Reopened", kFieldB, true, false}, {"Twice", kFieldB, false, false}, {"UsedFirst", kFieldB, false, false}};
    std::vector<Reflect::ClassDeclaration> declarations;
    for (const auto& listings : {std::span(first), std::span(second)}) {
        for (const Listing& listing : listings) {
            declarations.push_back({.name = listing.name,
                                    .fields = {listing.field, 1},
                                    .fieldsOnly = listing.fieldsOnly,
                                    .isNamespace = listing.isNamespace});
        }
    }
    // These pointers lead into the vector, so they are taken only after it is full; another
    // push_back could move the declarations and leave them dangling.
    const Reflect::ClassDeclaration* const firstFolder[] = {&declarations[0], &declarations[1], &declarations[2]};
    const Reflect::ClassDeclaration* const secondFolder[] = {&declarations[3], &declarations[4], &declarations[5]};
    // The order of the two registrations decides the result: "Twice" keeps field A because this
    // folder comes first. Both objects stay in scope until the lookups below are done.
    const Reflect::Registration one({firstFolder, 3}, {});
    const Reflect::Registration other({secondFolder, 3}, {});

    EXPECT_THAT(FieldNames("Reopened"), ElementsAre("A", "B"));
    // The field is read with no object at all, so the address must come from the declaration, here
    // that of kValue.
    EXPECT_EQ(*static_cast<const int32_t*>(Reflect::FindClass("Reopened")->FindField("B")->In(nullptr)), kValue);
    EXPECT_THAT(FieldNames("Twice"), ElementsAre("A"));
    // A struct that a folder only uses gives way to the folder that declares it.
    EXPECT_THAT(FieldNames("UsedFirst"), ElementsAre("B"));
}

}  // namespace

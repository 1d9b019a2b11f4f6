/*
 * Parses a built-in text as XML when the component starts and logs each child element of the root
 * with its own children, then the first of those again with its describe attribute. A text that
 * does not parse, or a child without child elements, ends the run with a FormatError.
 */
#include "tools/behaviours/TestXml.h"

#include <pugixml.hpp>

#include "base/Errors.h"
#include "base/Log.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/TextAsset.h"

namespace {

// Children in pugixml can also be text nodes, so the list keeps only elements, in document order.
List<pugi::xml_node> Elements(const pugi::xml_node& parent) {
    List<pugi::xml_node> elements;
    for (const pugi::xml_node& child : parent.children())
        if (child.type() == pugi::node_element) elements.Add(child);
    return elements;
}

}  // namespace

void TestXml::OnStart() {
    const std::string content = BuiltIn::Load<TextAsset>(kResource)->Text();
    pugi::xml_document document;
    if (!document.load_buffer(content.data(), content.size())) throw FormatError(Format("{0} is not XML", kResource));
    Bundle::SweepUnusedAssets();
    for (const pugi::xml_node& child : Elements(document.document_element())) {
        Log::Info("{0}", child.name());
        const List<pugi::xml_node> grandchildren = Elements(child);
        for (const pugi::xml_node& grandchild : grandchildren) Log::Info("{0}", grandchild.name());
        // Comes before the reads of element 0 below, which an empty list does not have.
        if (grandchildren.IsEmpty()) throw FormatError(Format("{0} in {1} has no children", child.name(), kResource));
        Log::Info("{0}", grandchildren[0].name());
        Log::Info("{0}", grandchildren[0].attribute("describe").value());
    }
}

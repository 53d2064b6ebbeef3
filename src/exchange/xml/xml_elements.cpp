/*
 * Implements the document and node elements, above all the two states of a node's attributes:
 * packed in texts_, or a list element among the children. AddReadAttribute packs and marks the
 * children pending; MakePendingChildren later turns the pack into the list and empties it.
 * AttributeList completes the children before it looks for the list, so calls that change
 * attributes work on the list, while GetNoAttributes answers without making one.
 */
#include "exchange/xml/xml_elements.h"

#include "model/classes/class_definition.h"
#include "model/text/text_helpers.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TXML_FileElement, "xml")
ULMAR_DEFINE_CLASS(TXML_NodeElement, "xml")

void TXML_FileElement::DescribeProperties(PropertyBuilder<TXML_FileElement>& b) {
  b.String("Header", &TXML_FileElement::Header, &TXML_FileElement::Header);
}

void TXML_NodeElement::MakePendingChildren() {
  if (texts_.NoAttributes()) return;
  auto* list = New<TStringListElement>();
  texts_.ForEachAttribute([list](std::string_view name, std::string_view value) {
    list->AddNameString(std::string(name), std::string(value));
  });
  // Cleared after the loop, because the names and values visited are views into the packed block.
  // From here on a second call returns at the first line.
  texts_.ClearAttributes();
  attributes_ = list;
  InsertElement(0, list);
}

TStringListElement* TXML_NodeElement::ListedAttributes() const {
  // GetNoAttributes and ForEachAttribute come here once nothing is packed, and AttributeList after
  // completing the children, so a null result means that the node has no attributes.
  if (TStringListElement* list = attributes_.Get()) return list;
  // A node loaded from a model file has its list as a child only.
  auto* self = const_cast<TXML_NodeElement*>(this);
  auto* list =
      dynamic_cast<TStringListElement*>(self->FindElementClass(TStringListElement::StaticClass()));
  if (list) attributes_ = list;
  return list;
}

TStringListElement* TXML_NodeElement::AttributeList() const {
  CompleteChildren();
  return ListedAttributes();
}

TStringListElement* TXML_NodeElement::GetAttributes() {
  if (TStringListElement* list = AttributeList()) return list;
  auto* list = New<TStringListElement>();
  AddElement(list);
  attributes_ = list;
  return list;
}

void TXML_NodeElement::SetAttributes(TStringListElement* list) {
  TStringListElement* old = AttributeList();
  // Setting the list already held must stop here, or the next line would free it and it would then
  // be added again.
  if (list == old) return;
  if (old) FreeElement(old);
  attributes_ = list;
  if (list) AddElement(list);
}

bool TXML_NodeElement::GetNoAttributes() const {
  if (!texts_.NoAttributes()) return false;
  TStringListElement* list = ListedAttributes();
  return !list || list->ElementsCount() == 0;
}

void TXML_NodeElement::SetNoAttributes(bool none) {
  // Writing false changes nothing.
  if (none) SetAttributes(nullptr);
}

void TXML_NodeElement::SetNextAttribute(const std::string& text) {
  // The first equals sign divides, so a="x=1" gives the name a and the value x=1. Quotes go only
  // as a matching pair; the size test keeps a value that is a single quote character.
  const size_t eq = text.find('=');
  if (eq == std::string::npos) {
    GetAttributes()->AddNameString(BezVnejsichMezer(text), "");
    return;
  }
  std::string value = BezVnejsichMezer(text.substr(eq + 1));
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
    value = value.substr(1, value.size() - 2);
  GetAttributes()->AddNameString(BezVnejsichMezer(text.substr(0, eq)), value);
}

void TXML_NodeElement::AddReadAttribute(std::string_view name, std::string_view value) {
  // Packed only where the list would be the first child.
  if (texts_.NoAttributes() && !NoElements()) {
    GetAttributes()->AddNameString(std::string(name), std::string(value));
    return;
  }
  // Once something is packed, later attributes join it even if children have come since, which
  // keeps them all in one place and in order. The mark makes the next look at the children call
  // MakePendingChildren.
  texts_.AddAttribute(name, value);
  MarkChildrenPending();
}

std::vector<TXML_NodeElement*> TXML_NodeElement::ChildNodes() {
  std::vector<TXML_NodeElement*> nodes;
  for (TElement* child : HeldChildren())
    if (auto* node = ElementAs<TXML_NodeElement>(child)) nodes.push_back(node);
  return nodes;
}

void TXML_NodeElement::DescribeProperties(PropertyBuilder<TXML_NodeElement>& b) {
  using N = TXML_NodeElement;
  b.String("Text", &N::GetText, &N::SetText);
  b.Element<TStringListElement>("Attributes", &N::GetAttributes, &N::SetAttributes).StoredNever();
  b.Boolean("NoAttributes", &N::GetNoAttributes, &N::SetNoAttributes).StoredNever();
  b.String("NextAttribute", nullptr, &N::SetNextAttribute).Command();
}

}  // namespace ulmar

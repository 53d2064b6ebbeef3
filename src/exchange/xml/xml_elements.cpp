#include "exchange/xml/xml_elements.h"

#include "model/classes/class_definition.h"
#include "model/text/text_helpers.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TXML_FileElement, "xml")
ULMAR_DEFINE_CLASS(TXML_NodeElement, "xml")

void TXML_FileElement::DescribeProperties(PropertyBuilder<TXML_FileElement>& b) {
  b.String("Header", &TXML_FileElement::Header, &TXML_FileElement::Header);
}

TStringListElement* TXML_NodeElement::AttributeList() const {
  if (TStringListElement* list = attributes_.Get()) return list;
  // A node loaded from a model file has its list as a child only.
  auto* self = const_cast<TXML_NodeElement*>(this);
  auto* list =
      dynamic_cast<TStringListElement*>(self->FindElementClass(TStringListElement::StaticClass()));
  if (list) attributes_ = list;
  return list;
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
  if (list == old) return;
  if (old) FreeElement(old);
  attributes_ = list;
  if (list) AddElement(list);
}

bool TXML_NodeElement::GetNoAttributes() const {
  TStringListElement* list = AttributeList();
  return !list || list->ElementsCount() == 0;
}

void TXML_NodeElement::SetNoAttributes(bool none) {
  if (none) SetAttributes(nullptr);
}

void TXML_NodeElement::SetNextAttribute(const std::string& text) {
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

void TXML_NodeElement::DescribeProperties(PropertyBuilder<TXML_NodeElement>& b) {
  using N = TXML_NodeElement;
  b.String("Text", &N::Text, &N::Text);
  b.Element<TStringListElement>("Attributes", &N::GetAttributes, &N::SetAttributes).StoredNever();
  b.Boolean("NoAttributes", &N::GetNoAttributes, &N::SetNoAttributes).StoredNever();
  b.String("NextAttribute", nullptr, &N::SetNextAttribute).Command();
}

}  // namespace ulmar

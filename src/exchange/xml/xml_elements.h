#pragma once
// The tree an XML file reads into: the document and its nodes (tag name, attributes, text).
#include <string>

#include "model/core/owner_entity.h"
#include "model/values/value_lists.h"

namespace ulmar {

class TXML_FileElement : public TOwnerEntity {
  ULMAR_CLASS(TXML_FileElement, TOwnerEntity)

  std::string Header;  // the XML declaration as read

  static void DescribeProperties(PropertyBuilder<TXML_FileElement>& b);
};

class TXML_NodeElement : public TOwnerEntity {
  ULMAR_CLASS(TXML_NodeElement, TOwnerEntity)

  std::string Text;

  // Name/value pairs; created on first use. Setting another frees the previous one.
  TStringListElement* GetAttributes();
  void SetAttributes(TStringListElement* list);
  // True when there is no list or it is empty; writing true drops the list.
  bool GetNoAttributes() const;
  void SetNoAttributes(bool none);
  // A name=value text; a value in double or single quotes is unquoted; a text without "="
  // adds the name with an empty value.
  void SetNextAttribute(const std::string& text);
  // The list, none before the first attribute.
  TStringListElement* AttributeList() const;

  static void DescribeProperties(PropertyBuilder<TXML_NodeElement>& b);

private:
  mutable TWeakRef<TStringListElement> attributes_;
};

}  // namespace ulmar

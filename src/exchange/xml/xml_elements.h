#pragma once
// The tree an XML file reads into: the document and its nodes (tag name, attributes, text).
#include <string>
#include <string_view>
#include <vector>

#include "exchange/xml/node_texts.h"
#include "model/core/owner_entity.h"
#include "model/values/value_lists.h"

namespace ulmar {

class TXML_FileElement : public TOwnerEntity {
  ULMAR_CLASS(TXML_FileElement, TOwnerEntity)

  std::string Header;  // the XML declaration as read

  static void DescribeProperties(PropertyBuilder<TXML_FileElement>& b);
};

// The attributes that the reader gives a node stay packed until something asks for them as
// elements: the first look at the node's children, its attribute list or its stream makes
// the list as the node's first child, as if it had been there from the start, and from then
// on the list is the attributes. The reader's tree of a large file so holds no element per
// attribute.
class TXML_NodeElement : public TOwnerEntity {
  ULMAR_CLASS(TXML_NodeElement, TOwnerEntity)

  std::string GetText() const { return std::string(texts_.Text()); }
  void SetText(const std::string& text) { texts_.SetText(text); }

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

  // An attribute read from a file: packed while the node has no children.
  void AddReadAttribute(std::string_view name, std::string_view value);
  // visit(name, value) for each attribute in order, without making elements of them.
  template <class Visit>
  void ForEachAttribute(Visit visit) const {
    if (!texts_.NoAttributes()) return texts_.ForEachAttribute(visit);
    if (TStringListElement* list = ListedAttributes())
      for (int i = 0; i < list->ElementsCount(); ++i)
        if (TStringElement* entry = list->GetSElems(i))
          visit(std::string_view(entry->Name), std::string_view(entry->Value));
  }
  // The children that are nodes, in order, without making elements of packed attributes.
  std::vector<TXML_NodeElement*> ChildNodes();

  static void DescribeProperties(PropertyBuilder<TXML_NodeElement>& b);

protected:
  // The packed attributes as the list, the node's first child: every way to the node's
  // children comes here first while they are packed.
  void MakePendingChildren() override;

private:
  // The list as it stands, packed attributes aside.
  TStringListElement* ListedAttributes() const;

  mutable TWeakRef<TStringListElement> attributes_;
  NodeTexts texts_;  // the text, and the attributes while packed
};

}  // namespace ulmar

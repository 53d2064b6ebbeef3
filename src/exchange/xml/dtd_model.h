#pragma once
// A DTD read from a template file: element names, their allowed children and attribute
// names, for writers that emit tags from it.
#include <string>
#include <vector>

#include "model/core/owner_entity.h"
#include "model/values/value_lists.h"

namespace ulmar {

class TDTDModelElement;

class TDTDElements : public TOwnerEntity {
  ULMAR_CLASS(TDTDElements, TOwnerEntity)
};

class TDTDModelElement : public TOwnerEntity {
  ULMAR_CLASS(TDTDModelElement, TOwnerEntity)

  bool Empty = false;

  bool GetNoAttributes() const;
  // The allowed children ("ELEMENTS"), none for an empty element.
  TDTDElements* GetDTDElements();
  // "ATTLIST": attribute names with their values; created on first use.
  TStringListElement* GetAttributes();
  // None for an empty element, else the child of that name (ignoring case).
  TDTDModelElement* FindDTDElement(const std::string& name);
  bool DTDElementExists(const std::string& name) { return FindDTDElement(name) != nullptr; }
  void ClearAttributes();

  static void DescribeProperties(PropertyBuilder<TDTDModelElement>& b);

private:
  TWeakRef<TDTDElements> children_;
  TWeakRef<TStringListElement> attributes_;
};

class TDTDModel : public TOwnerEntity {
  ULMAR_CLASS(TDTDModel, TOwnerEntity)

  int32_t Error = 0;  // 1 when the template file is missing
  std::vector<std::string> Lines;

  TDTDElements* GetDTDElements();
  TDTDModelElement* GetRootElement() const { return root_.Get(); }
  TDTDModelElement* GetActualElement() const { return actual_.Get(); }
  void SetActualElement(TDTDModelElement* e) { actual_ = e; }
  const std::string& GetTemplateDTDFileName() const { return template_; }
  // Made absolute against the root directory; the text is loaded and processed, or Error
  // becomes 1 when the file is missing.
  void SetTemplateDTDFileName(const std::string& name);
  const std::string& GetDTDFileName() const { return dtd_file_; }
  // Writes the DTD text to the file.
  void SetDTDFileName(const std::string& name);
  void LoadFromFile(const std::string& name) { SetTemplateDTDFileName(name); }
  void SaveToFile(const std::string& name) { SetDTDFileName(name); }
  // Reads the element and attribute declarations of Lines.
  void Process();
  TDTDModelElement* FindOrCreate(const std::string& name);

  static void DescribeProperties(PropertyBuilder<TDTDModel>& b);

private:
  TWeakRef<TDTDElements> elements_;
  TWeakRef<TDTDModelElement> root_;
  TWeakRef<TDTDModelElement> actual_;
  std::string template_;
  std::string dtd_file_;
};

}  // namespace ulmar

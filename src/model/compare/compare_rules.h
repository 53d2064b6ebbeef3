#pragma once
// The rules of a model comparison: per class, the properties that pair a left element with
// a right one (keys) and the properties compared within a pair, kept as an inheritance model
// so that a rule for a base class covers its descendants; and the stop classes below which
// a comparison does not descend.
#include <cstdint>
#include <string>

#include "model/register/inheritance_model.h"
#include "model/values/value_lists.h"

namespace ulmar {

class TCompareClassModel : public TInheritanceModel {
  ULMAR_CLASS(TCompareClassModel, TInheritanceModel)

  // Found among the children or created; entry names are property names.
  TStringListElement* GetKeyProperties();
  TStringListElement* GetProperties();
  // Without creating them: none when the record has no such list yet.
  TStringListElement* FindKeyProperties();
  TStringListElement* FindProperties();
  void SetNextKeyProperty(const std::string& name);
  void SetNextProperty(const std::string& name);

  // Every change of the tree's shape or of a record's class drops the cached answers.
  void SetNextItem(TInheritanceModel* record) override;
  void SetEClass(const ClassInfo* cls) override;
  void SetClassName(const std::string& name) override;
  void BeforeDestruction() override;

  static void DescribeProperties(PropertyBuilder<TCompareClassModel>& b);

private:
  TStringListElement* PropertyList(const char* name, bool create);
};

class TCompareClassModels : public TInheritanceModelEntity {
  ULMAR_CLASS(TCompareClassModels, TInheritanceModelEntity)

  TCompareClassModels();

  TCompareClassModel* GetActualClassModel() const;
  // The record that applies to the element's class, none without element or record. The
  // answer for the class asked last is reused until the rules change.
  TInheritanceModel* CheckClassModel(const TElement* element);

  void SetNextItem(TInheritanceModel* record) override;
  void SetEClass(const ClassInfo* cls) override;
  void SetClassName(const std::string& name) override;

  static void DescribeProperties(PropertyBuilder<TCompareClassModels>& b);

private:
  const ClassInfo* cached_class_ = nullptr;
  TWeakRef<TInheritanceModel> cached_record_;
  bool cached_some_ = false;
  uint64_t cached_revision_ = 0;  // 0: nothing cached
};

// Records of the stop classes.
class TCompareStops : public TCompareClassModels {
  ULMAR_CLASS(TCompareStops, TCompareClassModels)
};

// The key and compared property names of a record, as far as it has them: none for a record
// without the list and for a record that is no compare record.
TStringListElement* KeyPropertiesOf(TInheritanceModel* record);
TStringListElement* PropertiesOf(TInheritanceModel* record);

}  // namespace ulmar

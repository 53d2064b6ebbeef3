#pragma once
// Inheritance models: trees of per-class records arranged like the class tree, answering
// for any class the record of its nearest recorded ancestor (or its own).
#include <cstdint>
#include <string>

#include "model/core/owner_entity.h"

namespace ulmar {

class TInheritanceModel;

// The item list of one record.
class TModelItems : public TEnvelopeEntity {
  ULMAR_CLASS(TModelItems, TEnvelopeEntity)

  std::string GetName() const override { return "ITEMS"; }
};

class TInheritanceModel : public TOwnerEntity {
  ULMAR_CLASS(TInheritanceModel, TOwnerEntity)

  const ClassInfo* EClass = nullptr;  // none: the record applies to every class

  // The item list, found among the children or created.
  virtual TModelItems* GetItems();
  virtual bool GetNoItems();
  // Inserts a record so that every record's items stay its nearest recorded descendants.
  virtual void SetNextItem(TInheritanceModel* record);
  // A class also renames the record after it.
  virtual void SetEClass(const ClassInfo* cls);
  // By registered name; an unknown name leaves the record without a class.
  virtual void SetClassName(const std::string& name);
  // The most specific record that applies to the class; none when none applies.
  virtual TInheritanceModel* GetItemForClass(const ClassInfo* cls);
  virtual TInheritanceModel* GetItemForClassName(const std::string& name);
  virtual bool ItsMyClass(const ClassInfo* cls) const;

  TInheritanceModel* GetItem(int index);  // none for an index outside the items
  int GetItemsCount();
  void AddItem(TInheritanceModel* record);
  std::string GetElementClassName() const;

  static void DescribeProperties(PropertyBuilder<TInheritanceModel>& b);

private:
  TModelItems* FindItems();
};

// The root of a tree. Its commands report through `Error`: 0 none, 1 no record applies,
// 2 the class name is not registered, 3 there is no actual item.
class TInheritanceModelEntity : public TInheritanceModel {
  ULMAR_CLASS(TInheritanceModelEntity, TInheritanceModel)

  enum : int32_t { errNone = 0, errNoRecord = 1, errNotRegistered = 2, errNoActualItem = 3 };

  int32_t Error = errNone;
  TWeakRef<TInheritanceModel> ActualItem;  // not owned through this field

  TInheritanceModelEntity();

  virtual std::string GetActualClassName();  // "NIL" and error 3 without actual item
  virtual bool GetIsError() const;
  virtual void SetNewClassName(const std::string& name);
  virtual void SetActualClassName(const std::string& name);
  virtual void SetFindClassName(const std::string& name);
  virtual void SetDeleteAI(int32_t value);
  virtual const ClassInfo* GetItemClass() const;

  std::string GetItemClassName() const;
  // A registered descendant of TInheritanceModel; anything else restores TInheritanceModel.
  void SetItemClassName(const std::string& name);
  TInheritanceModel* GetActualItem() const { return ActualItem.Get(); }

  static void DescribeProperties(PropertyBuilder<TInheritanceModelEntity>& b);

protected:
  // Descendants whose records are of their own class set it before any record exists.
  const ClassInfo* ItemClass = nullptr;

private:
  void FreeActualItem();
};

}  // namespace ulmar

/*
 * Declares the entries that answer InterpretForElement and pass Reset and Close on to their
 * renderers. TISInstance matches one element, TISClass widens the match to a class and adds a list
 * below, and TInterpretScript is the root that swaps this list for the current pass. The tree code
 * in TISClass reaches the list through the virtual GetInstances, so it serves class entries and
 * script alike. SetNextInstance and SetNextClass sort an entry in; AddInstance merely appends it.
 */
#pragma once
// Interpret scripts: which renderer draws which element. A tree of class entries (a class and
// every class derived from it that has no entry of its own) and instance entries (one
// element), one tree per pass, kept ordered by derivation whatever the order of insertion.
#include <cstdint>
#include <string>

#include "model/core/owner_entity.h"
#include "render/interprets/interpret.h"

namespace ulmar {

class TISInstance : public TOwnerEntity {
  ULMAR_CLASS(TISInstance, TOwnerEntity)

  TElement* GetElement() const { return element_.Get(); }
  void SetIElement(TElement* element);

  virtual TInterpret* GetInterpret();
  // The old renderer is freed; the same renderer again changes nothing.
  virtual void SetInterpret(TInterpret* r);
  virtual bool ItsMyElement(TElement* e);
  virtual bool ItsMyClass(const ClassInfo* c);
  virtual TInterpret* InterpretForElement(TElement* e);
  virtual void Reset(TDevice* device);
  virtual void Close();
  virtual void SetCombineName();

  static void DescribeProperties(PropertyBuilder<TISInstance>& b);

protected:
  std::string RendererPart();
  // The renderer is also a child of the entry, which owns it; the element is referenced only.
  TWeakRef<TInterpret> interpret_;
  TWeakRef<TElement> element_;
};

// Adds nothing to its base, but the type matters: the script recognises its passes among its
// children by it.
class TISInstances : public TOwnerEntity {
  ULMAR_CLASS(TISInstances, TOwnerEntity)
};

class TISClass : public TISInstance {
  ULMAR_CLASS(TISClass, TISInstance)

  const ClassInfo* IClass = nullptr;

  void SetIClass(const ClassInfo* c);
  std::string GetElementClassName();
  void SetElementClassName(const std::string& name);

  virtual TISInstances* GetInstances();
  virtual void SetNextInstance(TISInstance* entry);
  virtual void SetNextClass(TISInstance* entry);
  // Takes both kinds of entry: SetNextClass hands an instance entry on to SetNextInstance.
  virtual void SetNextInstClass(TISInstance* entry) { SetNextClass(entry); }

  TISInstance* GetInstance(int i);
  void AddInstance(TISInstance* entry);
  bool GetNoInstance();
  TISInstance* CreateAndAddInstance(TElement* e, TInterpret* r);
  TISClass* CreateAndAddClass(const ClassInfo* c, TInterpret* r);
  TISInstance* GetItemForClass(const ClassInfo* c);
  TISInstance* GetItemForElement(TElement* e);
  TISInstance* GetItemForInterpretName(const std::string& name);

  bool ItsMyElement(TElement* e) override;
  bool ItsMyClass(const ClassInfo* c) override;
  TInterpret* InterpretForElement(TElement* e) override;
  void Reset(TDevice* device) override;
  void Close() override;
  void SetCombineName() override;

  static void DescribeProperties(PropertyBuilder<TISClass>& b);

protected:
  // Entries below, none when there is no list yet.
  TISInstances* KnownInstances();
  // Not used for the script's entries, which lie in the pass lists.
  TWeakRef<TISInstances> instances_;
};

// Root entry, passes and cursor in one. Error values: 1 nothing found, 2 unknown class name, 3 the
// cursor is not on a suitable entry, 4 null element, 5 the entry has no renderer, 8 pass out of
// range.
class TInterpretScript : public TISClass {
  ULMAR_CLASS(TInterpretScript, TISClass)

  int32_t Error = 0;
  int32_t Pass = 0;
  bool NoRect = false;

  void AfterConstruction() override;
  void SetName(const std::string&) override;
  std::string GetName() const override { return "Interpret Script"; }

  bool IsError() const { return Error > 0; }
  TISInstance* GetActualItem();
  void SetPass(int32_t p);
  void SetNoRect(bool flag) { NoRect = flag; }
  int32_t GetPassesCount();
  void SetPassesCount(int32_t n);

  // The commands; each sets Error.
  void NewElement(TElement* element);
  void NewClassName(const std::string& name);
  void SetNewClass(const ClassInfo* c);
  void SetNewClassAndInterpret(const ClassInfo* c, TInterpret* r);
  void FindElement(TElement* element);
  void FindClassName(const std::string& name);
  void FindInterpretName(const std::string& name);
  TElement* GetActualElement();
  void SetActualElement(TElement* element);
  std::string GetActualClassName();
  void SetActualClassName(const std::string& name);
  TInterpret* GetActualInterpret();
  void SetActualInterpret(TInterpret* r);
  std::string GetActualInterpretName();
  void SetActualInterpretName(const std::string& name);
  void DeleteActualItem(bool);

  TISInstances* GetInstances() override;

  static void DescribeProperties(PropertyBuilder<TInterpretScript>& b);

private:
  TISInstances* PassList(int index);
  void SetCursor(TISInstance* entry) { actual_ = entry; }
  // Null means the cursor is on the script itself.
  TWeakRef<TISInstance> actual_;
  // The list belonging to Pass; the two have to change together. While it is null, GetInstances
  // selects it again from Pass.
  TWeakRef<TISInstances> current_;
};

}  // namespace ulmar

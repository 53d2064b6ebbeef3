#pragma once
// The registers of imported objects: TRegister -> TBlockRegister (one per block, by name) ->
// TObjectRegister (one per type letter) -> TObjectOwner (one per object number) -> the
// imported elements. An imported element finds its number, block and attribute table by
// walking up its owners.
//
// An object register keeps its owners by number in a map: numbers come from the files, and
// one object numbered 500,000 must not make 500,000 owners. Its children are the owners in
// the order they were made.
#include <cstdint>
#include <map>
#include <string>

#include "exchange/table/dataset_element.h"
#include "geometry/layers/geometry_elements.h"
#include "model/tools/tool.h"

namespace ulmar {

class TBlockRegister;
class TObjectRegister;

// Only these numbers are registered.
constexpr int32_t kFirstObjectNo = 1;
constexpr int32_t kLastObjectNo = 500000;

// By the class of the shape: point 'B', text 'T', polyline 'L', area 'P', anything else 'X'.
char TypeLetterOfGeometry(const TElement* geometry);
// The same tests in the reverse order (area over polyline over text over point).
char LogicTypeLetterOfGeometry(const TElement* geometry);

// "<directory>\<letter><kind %4.4d>.DBF"; a negative kind keeps its sign before four digits.
std::string GetDBFNameForObject(const std::string& directory, char letter, int32_t kind);

class TRegister : public TRectEntity {
  ULMAR_CLASS(TRegister, TRectEntity)

  // Ignoring letter case; none for an empty name.
  virtual TBlockRegister* GetBlockRegister(const std::string& name);
  // The existing one, else a new one of that registered class (none when the class is no
  // block register).
  virtual TBlockRegister* GetAndCreateBlockRegister(const std::string& name,
                                                    const std::string& class_name);
};

// The register of the world's object model: none without a world or a register; the
// making one adds a register when there is none.
TRegister* WorldRegister();
TRegister* MakeWorldRegister();

class TBlockRegister : public TRectEntity {
  ULMAR_CLASS(TBlockRegister, TRectEntity)

  virtual void RegisterLogicObject(TGeometryElement* element);
  virtual void RegisterObject(TGeometryElement* element);
  // The child named by the letter, made (CreateObjectRegister) when missing.
  virtual TObjectRegister* GetObjectRegister(char letter);
  virtual TGeometryElement* GetObject(char letter, int32_t number);
  virtual void RemoveObject(char letter, int32_t number);

protected:
  virtual TObjectRegister* CreateObjectRegister();

private:
  void Register(TGeometryElement* element, char letter);
};

// Holds the element or the parts of a divided element that carry one object number.
class TObjectOwner : public TOwnerEntity {
  ULMAR_CLASS(TObjectOwner, TOwnerEntity)

  int32_t GetNumber() const { return number_; }

  // Its own property when that gives a text, else the first element's.
  std::string GetPropertyStringByName(const std::string& name) override;
  // Kind 64: the new part joins the owner, so both parts carry the number.
  virtual void on_tm_DivideGeometry(TUlmarMessage*& message, bool& handled);
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;

private:
  friend class TObjectRegister;
  int32_t number_ = -1;
};

class TObjectRegister : public TRectEntity {
  ULMAR_CLASS(TObjectRegister, TRectEntity)

  // Here none; the sister-format and shapefile registers give their table.
  virtual TDatasetElement* GetDBF();
  virtual TObjectOwner* CreateObjectOwner();

  void RegisterObject(TGeometryElement* element);  // numbers 1 .. 500,000 only
  void SetObject(int32_t number, TGeometryElement* element);
  TGeometryElement* GetObject(int32_t number);
  TObjectOwner* GetOwner(int32_t number);  // none when nothing has that number
  // Lets go of every element of that number; EListError for a number that has no owner.
  void RemoveObject(int32_t number);
  std::string GetBlockName();
  // The number of an owner of this register; -1 for any other.
  int32_t NumberOf(const TObjectOwner* owner) const;

  void BeforeDestruction() override;
  static void DescribeProperties(PropertyBuilder<TObjectRegister>& b);

protected:
  // The register's own table, freed with it.
  TDatasetElement* OwnDBF() const { return dbf_.get(); }
  void SetOwnDBF(TDatasetElement* table);

private:
  // Weak: an owner freed or taken out by other means is no longer found.
  std::map<int32_t, TWeakRef<TObjectOwner>> owners_;
  ElementPtr<TDatasetElement> dbf_;
};

class TRegisteredGeometryElement : public TPropertyGeometryElement {
  ULMAR_CLASS(TRegisteredGeometryElement, TPropertyGeometryElement)

  bool IsDone = false;  // a work mark of tools

  virtual TObjectRegister* GetObjectRegister();
  virtual TBlockRegister* GetBlockRegister();
  virtual TRegisteredGeometryElement* GetOrigElement();
  virtual int32_t GetOrigNo();
  virtual std::string GetBlockName();
  // The attribute-table hooks: no table here.
  virtual bool HasDBFItem(const std::string& name);
  virtual std::string GetDBFFieldAsString(const std::string& name);
  virtual void SetDBFFieldAsString(const std::string& name, const std::string& value);
  virtual bool SetDBFRecord();
  // A new element of the same class with every published property after the entity's own
  // copied as text.
  virtual TRegisteredGeometryElement* CreateDuplicate();

  // A name "@field" is the attribute-table field of that name when the table has one, even
  // where the element has a property of the name ("@ID", "@Name").
  bool HasPropertyByName(const std::string& name) override;
  std::string GetPropertyStringByName(const std::string& name) override;
  void SetPropertyStringByName(const std::string& name, const std::string& value) override;

  TObjectOwner* GetObjectOwner();

  static void DescribeProperties(PropertyBuilder<TRegisteredGeometryElement>& b);
};

// The object of a block, type and number from the world's register, as output.
class TRegisterObjectSelector : public TTool {
  ULMAR_CLASS(TRegisterObjectSelector, TTool)

  std::string BlockName;
  int32_t ObjectNo = 0;
  std::string ObjectType;  // its first character is the type letter

  void DoIt() override;
  static void DescribeProperties(PropertyBuilder<TRegisterObjectSelector>& b);
};

}  // namespace ulmar

#pragma once
// Lists of typed values: numbers (colours, kinds, breakpoints) and name=value entries
// (settings, parameters), and property lists that collect an element's properties as text.
#include <cstdint>
#include <string>
#include <vector>

#include "model/core/owner_entity.h"
#include "model/values/type_elements.h"

namespace ulmar {

// Children are TIntegerElements; indexes count from 0.
class TIntegerListElement : public TOwnerEntity {
  ULMAR_CLASS(TIntegerListElement, TOwnerEntity)

  bool Sorted = false;
  bool Duplicates = false;

  int32_t GetInteger(int index);
  void PutInteger(int index, int32_t value);
  bool ValueExists(int32_t value);
  // Appends; a sorted list inserts after the values equal to it and, without Duplicates,
  // takes a value it holds already no second time.
  void AddInteger(int32_t value);
  // "1, 2, 3": every part added in turn; a part that is no whole number raises
  // EConvertError after the parts before it were added.
  void SetValuesString(const std::string& text);

  static void DescribeProperties(PropertyBuilder<TIntegerListElement>& b);
};

// Entries are TStringElement children: the element's name is the entry's name (letter case
// ignored in lookups), its value the entry's value. Indexes count from 0.
class TStringListElement : public TOwnerEntity {
  ULMAR_CLASS(TStringListElement, TOwnerEntity)

  // Every line added as by AddStringList.
  static TStringListElement* Create(const std::vector<std::string>& lines);

  std::string GetString(int index);
  void PutString(int index, const std::string& text);
  std::string GetNameAtIndex(int index);
  void PutName(int index, const std::string& name);
  std::string GetUpperName(int index);
  TStringElement* GetSElems(int index);
  // Raw replacement of the child slot, without owner bookkeeping: the caller keeps the
  // ownership of both elements right.
  void PutSElems(int index, TStringElement* element);

  TStringElement* GetStringElementByName(const std::string& name);
  std::string GetStringByName(const std::string& name);  // "" when there is none
  int32_t GetIntegerByName(const std::string& name);     // 0 when there is none
  bool GetBooleanByName(const std::string& name);
  double GetDoubleByName(const std::string& name);
  // Sets the entry's value, appending the entry when there is none.
  void SetStringByName(const std::string& name, const std::string& text);
  void SetIntegerByName(const std::string& name, int32_t value);
  void SetDoubleByName(const std::string& name, double value);

  void AddString(const std::string& text);  // a value without a name
  void AddName(const std::string& name);    // a name with an empty value
  TStringElement* AddNameString(const std::string& name, const std::string& value);
  // Text with "=" appends an entry set by NameIsValue; other text adds nothing.
  void AddNameIsValue(const std::string& text);
  // Every non-empty line: without "=" by AddName, with "=" by AddNameIsValue.
  void AddStringList(const std::vector<std::string>& lines);
  void AddStringListText(const std::string& text);  // the lines of a text
  void AddFile(const std::string& path);            // a missing file adds nothing
  void IntoFile(const std::string& path);           // name=value lines; file errors go through
  std::vector<std::string> CreateStringList();      // the values in order
  std::string GetNamesString();                     // the names joined with ","
  void SetNamesString(const std::string& text);     // appends each comma-separated name
  // Every entry whose value holds "=" takes its name and value from it.
  void ParamToNames();

  // A published property of the name, else (also when it reads empty) the entry's value.
  std::string GetPropertyStringByName(const std::string& name) override;
  void SetPropertyStringByName(const std::string& name, const std::string& value) override;

  static void DescribeProperties(PropertyBuilder<TStringListElement>& b);
};

// Entries name properties of an element; SetByElement reads them into the values. A name
// with a leading "-" reads the property negated as text.
class TPropertyList : public TStringListElement {
  ULMAR_CLASS(TPropertyList, TStringListElement)

  std::string Delimiter;

  std::string GetCatenation();  // the values joined with Delimiter
  void SetByElement(TElement* element);

  static void DescribeProperties(PropertyBuilder<TPropertyList>& b);
};

// The whole numbers of the text read one by one as a token line reader reads them; none
// when there is no number. The name is not applied. The caller owns the list.
TIntegerListElement* CreateIntegerListElementFromString(const std::string& name,
                                                        const std::string& text);

}  // namespace ulmar

#pragma once
// Ini files for scripts: T_IniFile keeps one ini file open for the commands T_IniRead and
// T_IniWrite; TIniFileElement opens its file anew for every access, never creates one, and
// lets every property name read and write by name stand for an ident of its section. No
// error is reported: a missing file reads as empty or as the default and is not written.
#include <memory>
#include <string>

#include "model/core/owner_entity.h"
#include "model/files/real_ini_file.h"
#include "model/tools/tool.h"
#include "model/values/value_lists.h"

namespace ulmar {

class T_IniFile : public TTool {
  ULMAR_CLASS(T_IniFile, TTool)

  std::string Section;
  std::string Ident;
  std::string DefaultValue;

  const std::string& GetFileName() const { return FileName; }
  // Made absolute against the root directory; the file need not exist.
  void SetFileName(const std::string& name);
  // The ident's value, DefaultValue when it is missing or no file is open.
  std::string GetValue() const;
  void SetValue(const std::string& value);  // nothing without an open file
  // The section's idents with their values in the working list "SLE", a child.
  TStringListElement* GetSectionElement();
  // Replaces the section: by the items of a string list, or by one empty ident per child of
  // another entity; none leaves it erased.
  void SetSectionElement(TEntity* element);

  static void DescribeProperties(PropertyBuilder<T_IniFile>& b);

private:
  TStringListElement* WorkingList();

  std::string FileName;
  std::unique_ptr<TRealIniFile> ini_;
  TWeakRef<TStringListElement> sle_;
};

class T_IniWrite : public TTool {
  ULMAR_CLASS(T_IniWrite, TTool)

  std::string Section;
  std::string Ident;
  std::string Value;

  // Writes Value under Section and Ident through the T_IniFile Input.
  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<T_IniWrite>& b);
};

class T_IniRead : public TResultTool {
  ULMAR_CLASS(T_IniRead, TResultTool)

  std::string Section;
  std::string Ident;
  std::string Value;  // not used by DoIt
  std::string DefaultValue;

  // Result: the value read through the T_IniFile Input; without one Result stays.
  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<T_IniRead>& b);
};

class TIniFileElement : public TElement {
  ULMAR_CLASS(TIniFileElement, TElement)

  std::string Ident;
  std::string DefaultValue;

  void BeforeDestruction() override;

  const std::string& GetFileName() const { return FileName; }
  // Stored as given; a bare name that exists only in the Windows directory is stored with
  // that directory.
  void SetFileName(const std::string& name);
  const std::string& GetSection() const { return Section; }
  void SetSection(const std::string& section);  // kept only when the file has it
  std::string GetValue() const;                 // "" for a missing file
  void SetValue(const std::string& value);      // nothing for a missing file
  // The section's idents with their values, or its values alone in ident order: in the
  // preset list when one is set, else in a new list that the element keeps until it makes
  // the next one (a list that someone else took as a child stays with them). None when the
  // file or the section has no idents.
  TStringListElement* GetIdentsElement();
  TStringListElement* GetValuesElement();
  void SetValuesElement(TStringListElement* list);  // every item as ident = value
  TStringListElement* GetPreSetStringListElement() const { return preset_.Get(); }
  void SetPreSetStringListElement(TStringListElement* list) { preset_ = list; }

  // Every name stands for an ident of the section.
  std::string GetPropertyStringByName(const std::string& name) override;
  void SetPropertyStringByName(const std::string& name, const std::string& value) override;

  static void DescribeProperties(PropertyBuilder<TIniFileElement>& b);

private:
  // The file when it exists, else none.
  std::unique_ptr<TRealIniFile> OpenExisting() const;
  TStringListElement* ResultList();

  std::string FileName;
  std::string Section;
  TWeakRef<TStringListElement> preset_;
  // Holds the list made last, so that a list nobody takes is freed.
  ElementPtr<TOwnerEntity> made_;
};

void RegisterIniToolClasses();

}  // namespace ulmar

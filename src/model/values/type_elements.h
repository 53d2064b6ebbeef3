#pragma once
// Typed value elements: small owned, named elements holding one value of a simple type, so
// that values live in element trees (script variables, tool parameters, settings) and are
// read and written as text through published properties. Every value answers the same
// typed accessors and converts between its own type and the others by fixed rules; a
// conversion a class does not define reads as a zero value and is ignored on writing.
#include <cstdint>
#include <string>
#include <vector>

#include "model/classes/class_definition.h"
#include "model/core/name_element.h"

namespace ulmar {

class TIntegerListElement;

enum TType : uint8_t {
  _Boolean = 0,
  _Char = 1,
  _Byte = 2,
  _Float = 3,
  _String = 4,
  _Integer = 5,
  _Pointer = 6,
  _Other = 7,
};

template <>
struct EnumTraits<TType> {
  static constexpr const char* TypeName = "TType";
  static const std::vector<std::string>& Names();
};

// The abstract value: reads zero values and ignores every setter.
class TTypeElement : public TOwnerElement {
  ULMAR_CLASS(TTypeElement, TOwnerElement)

  virtual TType GetType() const { return _Other; }
  virtual std::string GetTypeAsString() const { return ""; }
  virtual uint8_t GetAsByte() const { return 0; }
  virtual void SetAsByte(uint8_t) {}
  virtual int32_t GetAsInteger() const { return 0; }
  virtual void SetAsInteger(int32_t) {}
  virtual char GetAsChar() const { return '\0'; }
  virtual void SetAsChar(char) {}
  virtual std::string GetAsString() const { return ""; }
  virtual void SetAsString(const std::string&) {}
  virtual double GetAsFloat() const { return 0; }
  virtual void SetAsFloat(double) {}
  virtual bool GetAsBoolean() const { return false; }
  virtual void SetAsBoolean(bool) {}
  // A reference is an element handle (0 for none).
  virtual THandle GetAsPointer() const { return 0; }
  virtual void SetAsPointer(THandle) {}
  virtual std::string GetUpperName() const;  // the element's own name, upper-cased
  // A new unowned element of the same class with the same name and value; none here.
  virtual TTypeElement* SelfCopy() const { return nullptr; }

  static void DescribeProperties(PropertyBuilder<TTypeElement>& b);
};

class TBooleanElement : public TTypeElement {
  ULMAR_CLASS(TBooleanElement, TTypeElement)

  bool Value = false;

  static TBooleanElement* Create(bool value);
  static TBooleanElement* Create(const std::string& name, bool value);

  TType GetType() const override { return _Boolean; }
  std::string GetTypeAsString() const override { return "boolean"; }
  bool GetAsBoolean() const override { return Value; }
  void SetAsBoolean(bool value) override { Value = value; }
  uint8_t GetAsByte() const override { return Value ? 1 : 0; }
  void SetAsByte(uint8_t value) override { Value = value != 0; }
  std::string GetAsString() const override { return Value ? "true" : "false"; }
  void SetAsString(const std::string& text) override;  // "TRUE" / "FALSE" in any case only
  TTypeElement* SelfCopy() const override { return Create(Name, Value); }

  static void DescribeProperties(PropertyBuilder<TBooleanElement>& b);
};

class TCharElement : public TTypeElement {
  ULMAR_CLASS(TCharElement, TTypeElement)

  char Value = '\0';

  static TCharElement* Create(char value);
  static TCharElement* Create(const std::string& name, char value);

  TType GetType() const override { return _Char; }
  std::string GetTypeAsString() const override { return "char"; }
  char GetAsChar() const override { return Value; }
  void SetAsChar(char value) override { Value = value; }
  uint8_t GetAsByte() const override { return static_cast<uint8_t>(Value); }
  void SetAsByte(uint8_t value) override { Value = static_cast<char>(value); }
  int32_t GetAsInteger() const override { return static_cast<uint8_t>(Value); }
  void SetAsInteger(int32_t value) override;  // codes 1 to 255 only
  std::string GetAsString() const override { return std::string(1, Value); }
  void SetAsString(const std::string& text) override;  // the first character
  TTypeElement* SelfCopy() const override { return Create(Name, Value); }

  static void DescribeProperties(PropertyBuilder<TCharElement>& b);
};

class TByteElement : public TTypeElement {
  ULMAR_CLASS(TByteElement, TTypeElement)

  uint8_t Value = 0;

  static TByteElement* Create(uint8_t value);
  static TByteElement* Create(const std::string& name, uint8_t value);

  TType GetType() const override { return _Byte; }
  std::string GetTypeAsString() const override { return "byte"; }
  uint8_t GetAsByte() const override { return Value; }
  void SetAsByte(uint8_t value) override { Value = value; }
  bool GetAsBoolean() const override { return Value != 0; }
  void SetAsBoolean(bool value) override { Value = value ? 1 : 0; }
  char GetAsChar() const override { return static_cast<char>(Value); }
  void SetAsChar(char value) override { Value = static_cast<uint8_t>(value); }
  int32_t GetAsInteger() const override { return Value; }
  void SetAsInteger(int32_t value) override { Value = static_cast<uint8_t>(value); }
  double GetAsFloat() const override { return Value; }
  void SetAsFloat(double value) override;  // truncated, low 8 bits
  std::string GetAsString() const override;
  void SetAsString(const std::string& text) override;  // a whole number, low 8 bits
  TTypeElement* SelfCopy() const override { return Create(Name, Value); }

  static void DescribeProperties(PropertyBuilder<TByteElement>& b);
};

class TIntegerElement : public TTypeElement {
  ULMAR_CLASS(TIntegerElement, TTypeElement)

  int32_t Value = 0;

  static TIntegerElement* Create(int32_t value);
  static TIntegerElement* Create(const std::string& name, int32_t value);

  TType GetType() const override { return _Integer; }
  std::string GetTypeAsString() const override { return "integer"; }
  int32_t GetAsInteger() const override { return Value; }
  void SetAsInteger(int32_t value) override { Value = value; }
  bool GetAsBoolean() const override { return Value != 0; }
  void SetAsBoolean(bool value) override { Value = value ? 1 : 0; }
  uint8_t GetAsByte() const override { return static_cast<uint8_t>(Value); }
  void SetAsByte(uint8_t value) override { Value = value; }
  double GetAsFloat() const override { return Value; }
  void SetAsFloat(double value) override;  // truncated toward zero, low 32 bits
  std::string GetAsString() const override;
  void SetAsString(const std::string& text) override;  // a 32-bit whole number only
  THandle GetAsPointer() const override { return Value; }
  void SetAsPointer(THandle value) override { Value = value; }
  TTypeElement* SelfCopy() const override { return Create(Name, Value); }

  static void DescribeProperties(PropertyBuilder<TIntegerElement>& b);
};

class TFloatElement : public TTypeElement {
  ULMAR_CLASS(TFloatElement, TTypeElement)

  double Value = 0;

  static TFloatElement* Create(double value);
  static TFloatElement* Create(const std::string& name, double value);

  TType GetType() const override { return _Float; }
  std::string GetTypeAsString() const override { return "float"; }
  double GetAsFloat() const override { return Value; }
  void SetAsFloat(double value) override { Value = value; }
  int32_t GetAsInteger() const override;  // truncated toward zero
  void SetAsInteger(int32_t value) override { Value = value; }
  // Scientific notation with the shortest digits that read back to the same value.
  std::string GetAsString() const override;
  void SetAsString(const std::string& text) override;  // StrToExtended
  TTypeElement* SelfCopy() const override { return Create(Name, Value); }

  static void DescribeProperties(PropertyBuilder<TFloatElement>& b);
};

// The text of a float value as TFloatElement reads it.
std::string FloatValueText(double value);

class TStringElement : public TTypeElement {
  ULMAR_CLASS(TStringElement, TTypeElement)

  std::string Value;

  static TStringElement* Create(const std::string& value);
  static TStringElement* Create(const std::string& name, const std::string& value);
  // Name and value from "name=value" as NameIsValue sets them.
  static TStringElement* CreateNameIsValue(const std::string& text, int32_t ignored = 0);

  TType GetType() const override { return _String; }
  std::string GetTypeAsString() const override { return "string"; }
  std::string GetAsString() const override { return Value; }
  void SetAsString(const std::string& text) override { Value = text; }
  // A number is true when it is not 0; other text when it is "TRUE" or "ANO".
  bool GetAsBoolean() const override;
  void SetAsBoolean(bool value) override;
  int32_t GetAsInteger() const override;  // 0 for text that is no whole number
  void SetAsInteger(int32_t value) override;
  double GetAsFloat() const override;  // StrToExtended
  void SetAsFloat(double value) override;
  TTypeElement* SelfCopy() const override;

  // "name=value"; setting splits at the first "=": with both parts they become name and
  // value, with only a name part it becomes the value, with no name part nothing happens.
  std::string GetNameIsValue() const;
  void SetNameIsValue(const std::string& text);
  // The text as a whole number; the default is not used (0 when it is none).
  int32_t GetLongInt(int32_t fallback, bool& ok) const;
  bool GetBoolean(bool fallback, bool& ok) const;
  double GetDouble(double fallback, bool& ok) const;  // 0 and false when it does not parse
  void SetLongInt(int32_t value);
  void SetDouble(double value);
  // The numbers of the text read one by one; none when it holds no number. The caller owns
  // the list.
  TIntegerListElement* CreateIntegerList() const;

  static void DescribeProperties(PropertyBuilder<TStringElement>& b);
};

// A text value that is a file or directory path.
class TPathElement : public TStringElement {
  ULMAR_CLASS(TPathElement, TStringElement)

  static TPathElement* Create(const std::string& value);
  static TPathElement* Create(const std::string& name, const std::string& value);
  static TPathElement* CreateNameIsValue(const std::string& text, int32_t ignored = 0);

  TTypeElement* SelfCopy() const override { return Create(Name, Value); }
};

// A reference: an element handle, or any 32-bit number that scripts keep.
class TPointerElement : public TTypeElement {
  ULMAR_CLASS(TPointerElement, TTypeElement)

  THandle Value = 0;
  std::string aClassName;

  static TPointerElement* Create(THandle value);
  static TPointerElement* Create(const std::string& name, THandle value);

  TType GetType() const override { return _Pointer; }
  std::string GetTypeAsString() const override { return "pointer"; }
  THandle GetAsPointer() const override { return Value; }
  void SetAsPointer(THandle value) override { Value = value; }
  int32_t GetAsInteger() const override { return Value; }
  void SetAsInteger(int32_t value) override { Value = value; }
  std::string GetAsString() const override;
  void SetAsString(const std::string& text) override;  // a whole number, else unchanged
  TTypeElement* SelfCopy() const override;

  // The live element the value names, none otherwise.
  TElement* GetElement() const { return ElementByHandle(Value); }
  void SetElement(TElement* element) { Value = HandleOf(element); }

  static void DescribeProperties(PropertyBuilder<TPointerElement>& b);
};

}  // namespace ulmar

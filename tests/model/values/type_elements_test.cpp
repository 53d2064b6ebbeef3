// Typed value elements: the conversions between the value types, copies and name=value text.
#include "model/values/type_elements.h"

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

#include "model/text/number_text.h"
#include "model/values/value_lists.h"
#include "model_test_support.h"
#include "platform/numbers/number_format.h"

namespace ulmar::test {
namespace {

// Checks how a typed element stores its value, gives it out through getters of other types and
// takes it in through setters of other types. The largest test runs on a table: a row names a
// factory, an action and a getter, and the loop builds the element, runs the action and compares
// the text that Read returns. Later tests reach the same values through published property names,
// handles, copies and name=value text. The fixture pins the decimal separator to '.', and tests
// that need a comma put a second pin in their own scope.
class TypeElements : public ModelTest {
protected:
  DecimalSeparatorPin point{'.'};
};

enum class Acc { Bool, Byte, Char, Int, Float, Str, Ptr };

// Turns the result of one getter into text, so a single string column in the table can hold the
// expected value for every type. Booleans become "1" or "0", unlike the "true" or "false" that
// GetAsString gives for a boolean element.
std::string Read(TTypeElement& e, Acc acc) {
  switch (acc) {
    case Acc::Bool: return e.GetAsBoolean() ? "1" : "0";
    case Acc::Byte: return std::to_string(e.GetAsByte());
    // Builds a string of exactly one character even for '\0', which is why the Int(65) row expects
    // std::string(1, '\0') and not "".
    case Acc::Char: return std::string(1, e.GetAsChar());
    case Acc::Int: return std::to_string(e.GetAsInteger());
    case Acc::Float: {
      char buf[40];
      // Seventeen significant digits tell any two different doubles apart, while short values stay
      // short: 200 prints as "200" and 2.5 as "2.5". The longest finite text has 24 characters, so
      // 40 bytes are enough.
      std::snprintf(buf, sizeof buf, "%.17g", e.GetAsFloat());
      return buf;
    }
    case Acc::Str: return e.GetAsString();
    case Acc::Ptr: return std::to_string(e.GetAsPointer());
  }
  return "";
}

using Make = std::function<TTypeElement*()>;
// The factories return a function instead of an element, so building a table creates nothing. An
// element exists only once the loop calls make(), and the ElementPtr there takes it over.
Make Bool(bool v) {
  return [v] { return TBooleanElement::Create(v); };
}
Make Chr(char v) {
  return [v] { return TCharElement::Create(v); };
}
Make Byte(uint8_t v) {
  return [v] { return TByteElement::Create(v); };
}
Make Int(int32_t v) {
  return [v] { return TIntegerElement::Create(v); };
}
Make Flt(double v) {
  return [v] { return TFloatElement::Create(v); };
}
// The string is taken and captured by value, so the stored function keeps its own copy after the
// argument is gone.
Make Str(std::string v) {
  return [v] { return TStringElement::Create(v); };
}
Make Path(std::string v) {
  return [v] { return TPathElement::Create(v); };
}
Make Ptr(int32_t v) {
  return [v] { return TPointerElement::Create(v); };
}

using Act = std::function<void(TTypeElement&)>;
// Does nothing, for rows that test a getter on the value exactly as it was created.
const Act kRead = [](TTypeElement&) {};
// Like the factories, these bind the argument now and call the setter later, on whichever element
// the loop passes in.
Act SetBool(bool v) {
  return [v](TTypeElement& e) { e.SetAsBoolean(v); };
}
Act SetByte(uint8_t v) {
  return [v](TTypeElement& e) { e.SetAsByte(v); };
}
Act SetChar(char v) {
  return [v](TTypeElement& e) { e.SetAsChar(v); };
}
Act SetInt(int32_t v) {
  return [v](TTypeElement& e) { e.SetAsInteger(v); };
}
Act SetFloat(double v) {
  return [v](TTypeElement& e) { e.SetAsFloat(v); };
}
Act SetStr(std::string v) {
  return [v](TTypeElement& e) { e.SetAsString(v); };
}
Act SetPtr(int32_t v) {
  return [v](TTypeElement& e) { e.SetAsPointer(v); };
}

// A setter that can't convert its input leaves the old value in place, so many rows start from a
// recognisable value such as 'x', 9 or 77 and expect it back.
TEST_F(TypeElements, ConvertBetweenTheValueTypes) {
  struct Case {
    // Holds the line of the row itself. The check in the loop sits on one line for the whole
    // table, so without this a failure wouldn't show which row it came from.
    int line;
    Make make;
    Act act;
    Acc read;
    std::string expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Integers written to a byte keep their low eight bits: 300 - 256 = 44, and -1 becomes 255.
  // Floats are first cut toward zero: 513.7 becomes 513, then 513 - 512 = 1, and -1.5 becomes -1,
  // then 255. An integer element wraps at 32 bits: 3000000000 - 4294967296 = -1294967296. With
  // 1e300 or NaN a byte keeps its 9, whereas a float element read as an integer gives 0.
  // Characters widen as unsigned, hence 142 and not -114.
  const Case cases[] = {
      // Boolean: "true"/"false" out, only TRUE/FALSE in; no integer.
      {__LINE__, Bool(true), kRead, Acc::Str, "true"},
      {__LINE__, Bool(false), kRead, Acc::Str, "false"},
      {__LINE__, Bool(true), kRead, Acc::Byte, "1"},
      {__LINE__, Bool(true), kRead, Acc::Int, "0"},
      {__LINE__, Bool(true), kRead, Acc::Float, "0"},
      {__LINE__, Bool(true), kRead, Acc::Ptr, "0"},
      {__LINE__, Bool(false), SetStr("True"), Acc::Bool, "1"},
      {__LINE__, Bool(true), SetStr("fAlSe"), Acc::Bool, "0"},
      {__LINE__, Bool(true), SetStr("yes"), Acc::Bool, "1"},
      {__LINE__, Bool(true), SetStr("0"), Acc::Bool, "1"},
      {__LINE__, Bool(false), SetByte(5), Acc::Bool, "1"},
      {__LINE__, Bool(true), SetByte(0), Acc::Bool, "0"},
      {__LINE__, Bool(false), SetInt(1), Acc::Bool, "0"},
      // Char
      {__LINE__, Chr('A'), kRead, Acc::Byte, "65"},
      {__LINE__, Chr('A'), kRead, Acc::Int, "65"},
      {__LINE__, Chr('Ž'), kRead, Acc::Int, "142"},
      {__LINE__, Chr('A'), kRead, Acc::Str, "A"},
      {__LINE__, Chr('A'), kRead, Acc::Bool, "0"},
      {__LINE__, Chr('x'), SetInt(65), Acc::Str, "A"},
      {__LINE__, Chr('x'), SetInt(0), Acc::Str, "x"},
      {__LINE__, Chr('x'), SetInt(256), Acc::Str, "x"},
      {__LINE__, Chr('x'), SetInt(-1), Acc::Str, "x"},
      {__LINE__, Chr('x'), SetStr("Qwe"), Acc::Str, "Q"},
      {__LINE__, Chr('x'), SetStr(""), Acc::Str, "x"},
      {__LINE__, Chr('x'), SetByte(66), Acc::Str, "B"},
      {__LINE__, Chr('x'), SetFloat(65), Acc::Str, "x"},
      // Byte
      {__LINE__, Byte(200), kRead, Acc::Bool, "1"},
      {__LINE__, Byte(0), kRead, Acc::Bool, "0"},
      {__LINE__, Byte(65), kRead, Acc::Char, "A"},
      {__LINE__, Byte(200), kRead, Acc::Int, "200"},
      {__LINE__, Byte(200), kRead, Acc::Float, "200"},
      {__LINE__, Byte(200), kRead, Acc::Str, "200"},
      {__LINE__, Byte(0), SetBool(true), Acc::Int, "1"},
      {__LINE__, Byte(0), SetChar('A'), Acc::Int, "65"},
      {__LINE__, Byte(0), SetInt(300), Acc::Int, "44"},
      {__LINE__, Byte(0), SetInt(-1), Acc::Int, "255"},
      {__LINE__, Byte(0), SetFloat(2.9), Acc::Int, "2"},
      {__LINE__, Byte(0), SetFloat(-1.5), Acc::Int, "255"},
      {__LINE__, Byte(0), SetFloat(513.7), Acc::Int, "1"},
      {__LINE__, Byte(9), SetFloat(1e300), Acc::Int, "9"},
      {__LINE__, Byte(9), SetFloat(nan), Acc::Int, "9"},
      {__LINE__, Byte(9), SetStr("12"), Acc::Int, "12"},
      {__LINE__, Byte(9), SetStr("300"), Acc::Int, "44"},
      {__LINE__, Byte(9), SetStr("x"), Acc::Int, "9"},
      {__LINE__, Byte(9), SetStr(""), Acc::Int, "9"},
      // Integer
      {__LINE__, Int(-5), kRead, Acc::Bool, "1"},
      {__LINE__, Int(0), kRead, Acc::Bool, "0"},
      {__LINE__, Int(-5), kRead, Acc::Byte, "251"},
      {__LINE__, Int(-5), kRead, Acc::Float, "-5"},
      {__LINE__, Int(-5), kRead, Acc::Str, "-5"},
      {__LINE__, Int(-5), kRead, Acc::Ptr, "-5"},
      {__LINE__, Int(65), kRead, Acc::Char, std::string(1, '\0')},
      {__LINE__, Int(0), SetBool(true), Acc::Int, "1"},
      {__LINE__, Int(0), SetByte(7), Acc::Int, "7"},
      {__LINE__, Int(0), SetFloat(-2.7), Acc::Int, "-2"},
      {__LINE__, Int(0), SetFloat(3e9), Acc::Int, "-1294967296"},
      {__LINE__, Int(9), SetFloat(1e300), Acc::Int, "9"},
      {__LINE__, Int(9), SetStr("42"), Acc::Int, "42"},
      {__LINE__, Int(9), SetStr("4.5"), Acc::Int, "9"},
      {__LINE__, Int(9), SetStr("99999999999"), Acc::Int, "9"},
      {__LINE__, Int(9), SetPtr(123), Acc::Int, "123"},
      {__LINE__, Int(9), SetChar('A'), Acc::Int, "9"},
      // Float
      {__LINE__, Flt(-2.7), kRead, Acc::Int, "-2"},
      {__LINE__, Flt(1e300), kRead, Acc::Int, "0"},
      {__LINE__, Flt(nan), kRead, Acc::Int, "0"},
      {__LINE__, Flt(2.5), kRead, Acc::Bool, "0"},
      {__LINE__, Flt(2.5), kRead, Acc::Str, "2.5E+000"},
      {__LINE__, Flt(-1.25e-20), kRead, Acc::Str, "-1.25E-020"},
      {__LINE__, Flt(0), SetInt(7), Acc::Float, "7"},
      {__LINE__, Flt(0), SetStr("2,5"), Acc::Float, "2.5"},
      {__LINE__, Flt(1), SetStr("x"), Acc::Float, "0"},
      {__LINE__, Flt(1), SetBool(true), Acc::Float, "1"},
      // String
      {__LINE__, Str("ano"), kRead, Acc::Bool, "1"},
      {__LINE__, Str("Ano"), kRead, Acc::Bool, "1"},
      {__LINE__, Str("TRUE"), kRead, Acc::Bool, "1"},
      {__LINE__, Str("0,0"), kRead, Acc::Bool, "0"},
      {__LINE__, Str("0.0"), kRead, Acc::Bool, "0"},
      {__LINE__, Str("2"), kRead, Acc::Bool, "1"},
      {__LINE__, Str("x"), kRead, Acc::Bool, "0"},
      {__LINE__, Str(""), kRead, Acc::Bool, "0"},
      {__LINE__, Str("42"), kRead, Acc::Int, "42"},
      {__LINE__, Str("4x"), kRead, Acc::Int, "0"},
      {__LINE__, Str("2,5"), kRead, Acc::Float, "2.5"},
      {__LINE__, Str("x"), kRead, Acc::Float, "0"},
      {__LINE__, Str("65"), kRead, Acc::Byte, "0"},
      {__LINE__, Str(""), SetBool(true), Acc::Str, "TRUE"},
      {__LINE__, Str(""), SetBool(false), Acc::Str, "FALSE"},
      {__LINE__, Str(""), SetInt(-3), Acc::Str, "-3"},
      {__LINE__, Str(""), SetFloat(2.5), Acc::Str, "2.5"},
      {__LINE__, Str("a"), SetByte(1), Acc::Str, "a"},
      {__LINE__, Path("ano"), kRead, Acc::Bool, "1"},
      {__LINE__, Path(""), SetInt(8), Acc::Str, "8"},
      // Pointer
      {__LINE__, Ptr(77), kRead, Acc::Int, "77"},
      {__LINE__, Ptr(77), kRead, Acc::Str, "77"},
      {__LINE__, Ptr(77), kRead, Acc::Bool, "0"},
      {__LINE__, Ptr(77), SetStr("12"), Acc::Ptr, "12"},
      {__LINE__, Ptr(77), SetStr("abc"), Acc::Ptr, "77"},
      {__LINE__, Ptr(77), SetInt(5), Acc::Ptr, "5"},
      {__LINE__, Ptr(77), SetFloat(5), Acc::Ptr, "77"},
  };
  for (const Case& c : cases) {
    // Each row gets a fresh element, released at the end of the pass, so no row can see what an
    // earlier one wrote.
    ElementPtr<TTypeElement> e(c.make());
    c.act(*e);
    EXPECT_EQ(Read(*e, c.read), c.expected) << "line " << c.line;
  }
}

// The type code, its readable name and the two published properties have to agree. A path element
// reports the same code and name as a string element, so the code alone can't tell them apart; the
// base class reports _Other with an empty name.
TEST_F(TypeElements, TypeCodesAndNames) {
  struct Case {
    Make make;
    TType type;
    const char* name;
    const char* typ;
  };
  const Case cases[] = {
      {Bool(false), _Boolean, "boolean", "_Boolean"},
      {Chr('a'), _Char, "char", "_Char"},
      {Byte(0), _Byte, "byte", "_Byte"},
      {Int(0), _Integer, "integer", "_Integer"},
      {Flt(0), _Float, "float", "_Float"},
      {Str(""), _String, "string", "_String"},
      {Path(""), _String, "string", "_String"},
      {Ptr(0), _Pointer, "pointer", "_Pointer"},
      {[] { return New<TTypeElement>(); }, _Other, "", "_Other"},
  };
  for (const Case& c : cases) {
    ElementPtr<TTypeElement> e(c.make());
    EXPECT_EQ(e->GetType(), c.type) << c.name;
    EXPECT_EQ(e->GetTypeAsString(), c.name);
    EXPECT_EQ(e->GetPropertyStringByName("Typ"), c.typ);
    EXPECT_EQ(e->GetPropertyStringByName("TypeAsString"), c.name);
  }
}

TEST_F(TypeElements, TheAbstractValueReadsZeroAndIgnoresSetters) {
  ElementPtr<TTypeElement> e(New<TTypeElement>());
  // Runs all the setters before the first read, each with a nonzero or non-empty argument, so a
  // value kept by one of them would show up below.
  for (const Act& set :
       {SetBool(true), SetByte(3), SetChar('c'), SetInt(4), SetFloat(5), SetStr("6"), SetPtr(7)})
    set(*e);
  // Char and Str are checked separately because their empty results are '\0' and "", not the text
  // "0".
  for (Acc acc : {Acc::Bool, Acc::Byte, Acc::Int, Acc::Float, Acc::Ptr})
    EXPECT_EQ(Read(*e, acc), "0");
  EXPECT_EQ(e->GetAsChar(), '\0');
  EXPECT_EQ(e->GetAsString(), "");
  EXPECT_EQ(e->SelfCopy(), nullptr);
}

TEST_F(TypeElements, FloatTextReadsBackToTheSameValue) {
  // Picks values that are hard to carry through text: 0.1 and 1/3 have no exact binary form,
  // 5e-324 is the smallest positive double, and DBL_MAX would overflow if its text were rounded
  // up.
  const double values[] = {0.1, 1.0 / 3, -2.5e20, 1e-300, 5e-324, DBL_MAX, -0.0, 123456789.125};
  for (char separator : {'.', ','}) {
    // The pin covers both the writing and the reading, so the text is parsed under the separator
    // it was made with.
    DecimalSeparatorPin pin(separator);
    for (double v : values) {
      ElementPtr<TFloatElement> e(TFloatElement::Create(v));
      const std::string text = e->GetAsString();
      // Parses the text directly first and through SetAsString afterwards, which shows whether a
      // mismatch lies in the text or in the setter. The cast brings the parsed number to double
      // before the comparison.
      EXPECT_EQ(static_cast<double>(StrToExtended(text)), v) << text;
      ElementPtr<TFloatElement> back(TFloatElement::Create(0));
      back->SetAsString(text);
      EXPECT_EQ(back->Value, v) << text;
    }
  }
}

TEST_F(TypeElements, StringFloatsFollowTheProcessSeparator) {
  DecimalSeparatorPin comma(',');
  ElementPtr<TStringElement> s(TStringElement::Create(""));
  s->SetAsFloat(2.5);
  EXPECT_EQ(s->Value, "2,5");
  s->SetDouble(-0.125);
  EXPECT_EQ(s->Value, "-0,125");
  // -0.125 is a power of two and so exact in binary, which makes an exact comparison sound here.
  EXPECT_EQ(s->GetAsFloat(), -0.125);
}

TEST_F(TypeElements, ValuesTravelAsPublishedProperties) {
  ElementPtr<TStringElement> s(TStringElement::Create("delka", "12"));
  EXPECT_EQ(s->GetPropertyStringByName("Value"), "12");
  EXPECT_EQ(s->GetPropertyStringByName("AsInteger"), "12");
  EXPECT_EQ(s->GetPropertyStringByName("Text"), "12");
  EXPECT_EQ(s->GetPropertyStringByName("UpperName"), "DELKA");
  // Published booleans are written "True" with a capital, while AsString of a boolean element
  // gives "true". The text "12" counts as true because it reads as a nonzero number.
  EXPECT_EQ(s->GetPropertyStringByName("AsBoolean"), "True");
  // The As... properties are views of one stored value: writing AsInteger replaces the text in
  // Value.
  s->SetPropertyStringByName("AsInteger", "-4");
  EXPECT_EQ(s->Value, "-4");
  // The lower-case name still finds Text, so property names match without regard to case.
  s->SetPropertyStringByName("text", "ano");
  EXPECT_TRUE(s->GetPropertyBooleanByName("AsBoolean"));

  ElementPtr<TBooleanElement> b(TBooleanElement::Create(false));
  b->SetPropertyStringByName("Value", "TRUE");
  EXPECT_TRUE(b->Value);
  EXPECT_EQ(b->GetPropertyStringByName("AsString"), "true");

  // Only Value (and the name) is stored, so a copy by stored properties keeps the value.
  ElementPtr<TIntegerElement> i(TIntegerElement::Create("pocet", 42));
  ElementPtr<TElement> copy(CreateElementCopy(i.get()));
  auto* ci = dynamic_cast<TIntegerElement*>(copy.get());
  // The cast gives null if the copy has another class, so the test has to stop here before ci is
  // used.
  ASSERT_NE(ci, nullptr);
  EXPECT_EQ(ci->Value, 42);
  EXPECT_EQ(ci->Name, "pocet");
}

// The element stores only a handle number and looks the target up when asked. Handle 0 stands for
// no element.
TEST_F(TypeElements, PointerElementsHoldElementsByHandle) {
  ElementPtr<TEntity> target(New<TEntity>());
  ElementPtr<TPointerElement> p(TPointerElement::Create("cil", 0));
  EXPECT_EQ(p->GetPropertyStringByName("_Element"), "0");
  p->SetPropertyStringByName("_Element", std::to_string(target->Handle()));
  EXPECT_EQ(p->GetElement(), target.get());
  EXPECT_EQ(p->GetAsPointer(), target->Handle());
  p->SetPropertyStringByName("_Element", "987654");  // names nothing: refused
  EXPECT_EQ(p->GetElement(), target.get());
  // Read before the reset, since the target can't be asked for its handle once it is gone.
  const THandle handle = target->Handle();
  target.reset();
  EXPECT_EQ(p->GetAsPointer(), handle);  // the number stays, the element is gone
  EXPECT_EQ(p->GetElement(), nullptr);
  EXPECT_EQ(p->GetPropertyStringByName("_Element"), "0");
}

TEST_F(TypeElements, SelfCopyKeepsClassNameAndValue) {
  // Gives each original an owner, so that an owner count of 0 on the copy proves that ownership
  // isn't copied along.
  ElementPtr<TEntity> owner(New<TEntity>());
  std::vector<TTypeElement*> originals{
      TBooleanElement::Create("b", true), TCharElement::Create("c", 'q'),
      TByteElement::Create("y", 7),       TIntegerElement::Create("i", -9),
      TFloatElement::Create("f", 0.1),    TStringElement::Create("s", "text"),
      TPathElement::Create("p", "C:\\a"), TPointerElement::Create("r", 55)};
  // The cast is unchecked and relies on the pointer element being last in the list. aClassName is
  // extra state beside the value, compared separately after the loop.
  static_cast<TPointerElement*>(originals.back())->aClassName = "TEntity";
  for (TTypeElement* original : originals) {
    owner->AddElement(original);
    ElementPtr<TTypeElement> copy(original->SelfCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ClassType(), original->ClassType());
    EXPECT_EQ(copy->Name, original->Name);
    EXPECT_EQ(copy->GetAsString(), original->GetAsString());
    EXPECT_EQ(copy->GetOwnersCount(), 0);
  }
  // The temporary ElementPtr keeps the copy alive until the whole comparison has finished, then
  // releases it.
  EXPECT_EQ(
      static_cast<TPointerElement*>(ElementPtr<TTypeElement>(originals.back()->SelfCopy()).get())
          ->aClassName,
      "TEntity");
}

TEST_F(TypeElements, NameIsValue) {
  struct Case {
    const char* text;
    const char* name;
    const char* value;
  };
  // The text splits at the first '=', so "k=v=w" gives k and "v=w", and blanks around both parts
  // are dropped. Without a '=', or with nothing after it, the text becomes the value and the name
  // stays "old". With nothing before it, neither changes.
  const Case cases[] = {
      {"a=1", "a", "1"},  {" b = 2 ", "b", "2"}, {"abc", "old", "abc"}, {"a=", "old", "a"},
      {"=x", "old", "v"}, {"", "old", "v"},      {"k=v=w", "k", "v=w"},
  };
  for (const Case& c : cases) {
    ElementPtr<TStringElement> s(TStringElement::Create("old", "v"));
    s->SetPropertyStringByName("NameIsValue", c.text);
    EXPECT_EQ(s->Name, c.name) << c.text;
    EXPECT_EQ(s->Value, c.value) << c.text;
  }
  ElementPtr<TStringElement> made(TStringElement::CreateNameIsValue("sirka = 12", 99));
  // Joins name and value again without the blanks that stood around '=' in the input.
  EXPECT_EQ(made->GetNameIsValue(), "sirka=12");
  ElementPtr<TPathElement> path(TPathElement::CreateNameIsValue("dir=C:\\data"));
  EXPECT_EQ(path->Name, "dir");
  EXPECT_EQ(path->Value, "C:\\data");
}

TEST_F(TypeElements, StringNumberReaders) {
  struct Case {
    const char* text;
    int32_t integer;
    bool integer_ok;
    double real;
    bool real_ok;
  };
  // A text that can't be read gives 0 with ok false, not the 77 passed in. 99999999999 is above
  // the 32-bit limit of 2147483647, so it fails as an integer but reads as a double. Both
  // separators work although '.' is pinned.
  const Case cases[] = {
      {"12", 12, true, 12, true},
      {"-3", -3, true, -3, true},
      {"2,5", 0, false, 2.5, true},
      {"2.5", 0, false, 2.5, true},
      {"x", 0, false, 0, false},
      {"", 0, false, 0, false},
      {"99999999999", 0, false, 99999999999.0, true},
  };
  for (const Case& c : cases) {
    ElementPtr<TStringElement> s(TStringElement::Create(c.text));
    // Starts as the opposite of the expected flag, so a reader that never sets ok fails the check.
    bool ok = !c.integer_ok;
    EXPECT_EQ(s->GetLongInt(77, ok), c.integer) << c.text;
    EXPECT_EQ(ok, c.integer_ok) << c.text;
    ok = !c.real_ok;
    EXPECT_EQ(s->GetDouble(77, ok), c.real) << c.text;
    EXPECT_EQ(ok, c.real_ok) << c.text;
    ok = false;
    EXPECT_EQ(s->GetBoolean(false, ok), s->GetAsBoolean());
    // The boolean reader reports success for each of these texts, even "x" and "", and agrees with
    // GetAsBoolean.
    EXPECT_TRUE(ok);
  }
}

}  // namespace
}  // namespace ulmar::test

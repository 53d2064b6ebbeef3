// Number lists, name=value lists and property lists.
#include "model/values/value_lists.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/core/class_registry.h"
#include "model_test_support.h"
#include "platform/exception.h"
#include "platform/files/paths.h"
#include "platform/numbers/number_format.h"
#include "platform/streams/stream_errors.h"

namespace ulmar::test {
namespace {

// Checks the lists built from value elements: integers with optional sorting, name=value entries,
// and lists that gather an element's properties as text. Most tests fill a list through its
// methods or published properties, then flatten it with Values or Entries and compare contents and
// order in one step. Entries are found by name or by index, and a string list also answers for its
// entries as if they were properties, which the property list tests use as a source. The last test
// fixes the order in which the classes register.
class ValueLists : public ModelTest {
protected:
  DecimalSeparatorPin point{'.'};
};

// Copies the numbers out in index order, so one comparison covers count, order and values.
std::vector<int32_t> Values(TIntegerListElement& list) {
  std::vector<int32_t> values;
  for (int i = 0; i < list.ElementsCount(); ++i) values.push_back(list.GetInteger(i));
  return values;
}

// Pairs the name with the value at each index, which also makes unnamed entries and empty values
// visible.
std::vector<std::pair<std::string, std::string>> Entries(TStringListElement& list) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < list.ElementsCount(); ++i)
    entries.emplace_back(list.GetNameAtIndex(i), list.GetString(i));
  return entries;
}
using EntryList = std::vector<std::pair<std::string, std::string>>;

TEST_F(ValueLists, AddIntegerKeepsOrderAndDuplicatesAsAsked) {
  struct Case {
    bool sorted;
    bool duplicates;
    std::vector<int32_t> added;
    std::vector<int32_t> held;
  };
  // Duplicates matters only together with Sorted: the unsorted row keeps both 5s although the flag
  // is false. Sorted without duplicates, 5, 3, 5, 4 goes 5, then 3 5, then the second 5 is
  // dropped, then 3 4 5.
  const Case cases[] = {
      {false, false, {5, 3, 5, 4}, {5, 3, 5, 4}},
      {true, false, {5, 3, 5, 4}, {3, 4, 5}},
      {true, true, {5, 3, 5, 4, 3}, {3, 3, 4, 5, 5}},
      {true, false, {-1, -7, 0}, {-7, -1, 0}},
  };
  for (const Case& c : cases) {
    ElementPtr<TIntegerListElement> list(New<TIntegerListElement>());
    // Both flags are set while the list is empty, so they apply from the first AddInteger on.
    list->SetPropertyBooleanByName("Sorted", c.sorted);
    list->SetPropertyBooleanByName("Duplicates", c.duplicates);
    for (int32_t v : c.added) list->AddInteger(v);
    EXPECT_EQ(Values(*list), c.held);
  }
}

TEST_F(ValueLists, EqualValuesKeepTheirArrivalOrder) {
  ElementPtr<TIntegerListElement> list(New<TIntegerListElement>());
  list->Sorted = true;
  list->Duplicates = true;
  list->AddInteger(4);
  // Keeps the element itself, since two equal values can't be told apart by number. After 4, 4, 2
  // the order is 2, first 4, second 4, so this one must be at index 1.
  TElement* first = list->Get(0);
  list->AddInteger(4);
  list->AddInteger(2);
  EXPECT_EQ(list->Get(1), first);
}

TEST_F(ValueLists, IntegerListAccess) {
  ElementPtr<TIntegerListElement> list(New<TIntegerListElement>());
  list->AddInteger(10);
  list->AddInteger(20);
  list->PutInteger(1, 21);
  EXPECT_EQ(list->GetInteger(1), 21);
  EXPECT_TRUE(list->ValueExists(10));
  EXPECT_FALSE(list->ValueExists(20));
  // With two entries the valid indexes are 0 and 1, so 2 is the first one that raises.
  EXPECT_THROW(list->GetInteger(2), EListError);
}

TEST_F(ValueLists, ValuesStringAddsUntilAPartIsNoWholeNumber) {
  struct Case {
    const char* text;
    std::vector<int32_t> held;
    bool raises;
  };
  // Parts are added one at a time, so those before a bad part stay: "1,x,3" leaves 1 and never
  // reaches 3. An empty part is bad too, which makes "" and the trailing comma in "1,2," raise.
  const Case cases[] = {
      {"1, 2,3", {1, 2, 3}, false}, {" -4 ", {-4}, false}, {"1,x,3", {1}, true},
      {"1,2,", {1, 2}, true},       {"", {}, true},        {"2.5", {}, true},
      {"1,99999999999", {1}, true},
  };
  for (const Case& c : cases) {
    ElementPtr<TIntegerListElement> list(New<TIntegerListElement>());
    if (c.raises) {
      EXPECT_THROW(list->SetValuesString(c.text), EConvertError) << c.text;
    } else {
      list->SetPropertyStringByName("ValuesString", c.text);
    }
    EXPECT_EQ(Values(*list), c.held) << c.text;
  }
}

TEST_F(ValueLists, IntegerListsFromText) {
  struct Case {
    const char* text;
    std::vector<int32_t> held;  // empty: no list
  };
  // This reader is looser than ValuesString: it picks whole numbers out of the text and passes
  // over whatever stands between them, so "-4 x 7" gives -4 and 7. Repeated numbers are kept.
  const Case cases[] = {
      {"1, 2;3", {1, 2, 3}}, {"abc", {}}, {"", {}}, {"-4 x 7", {-4, 7}}, {"5 5", {5, 5}}};
  for (const Case& c : cases) {
    ElementPtr<TIntegerListElement> list(CreateIntegerListElementFromString("jmeno", c.text));
    ElementPtr<TStringElement> s(TStringElement::Create(c.text));
    ElementPtr<TIntegerListElement> from_string(s->CreateIntegerList());
    // Text without a number gives a null pointer and not an empty list, so the loop moves on
    // before anything is dereferenced.
    if (c.held.empty()) {
      EXPECT_EQ(list, nullptr) << c.text;
      EXPECT_EQ(from_string, nullptr) << c.text;
      continue;
    }
    ASSERT_NE(list, nullptr) << c.text;
    EXPECT_EQ(Values(*list), c.held);
    // The name passed as the first argument isn't carried over to the list.
    EXPECT_EQ(list->Name, "");
    ASSERT_NE(from_string, nullptr);
    EXPECT_EQ(Values(*from_string), c.held);
  }
}

TEST_F(ValueLists, AddNameIsValue) {
  struct Case {
    const char* text;
    EntryList entries;
  };
  // Text without '=' adds no entry. "a=" adds an unnamed entry whose value is "a", and "=x" adds
  // one with both parts empty.
  const Case cases[] = {
      {"abc", {}},        {"a=1", {{"a", "1"}}},     {"a=", {{"", "a"}}},
      {"=x", {{"", ""}}}, {" w = 5 ", {{"w", "5"}}},
  };
  for (const Case& c : cases) {
    ElementPtr<TStringListElement> list(New<TStringListElement>());
    list->SetPropertyStringByName("NextNameIsValue", c.text);
    EXPECT_EQ(Entries(*list), c.entries) << c.text;
  }
}

TEST_F(ValueLists, EntriesByName) {
  ElementPtr<TStringListElement> list(New<TStringListElement>());
  list->AddNameString("Width", "12");
  list->AddNameString("šířka", "2,5");
  list->AddNameString("Visible", "ano");
  // A second entry of the same name is allowed, but lookups by name stop at the first, so this
  // value can be reached only by index.
  list->AddNameString("Width", "shadowed");
  EXPECT_EQ(list->GetStringByName("WIDTH"), "12");
  EXPECT_EQ(list->GetStringElementByName("ŠÍŘKA"), list->Get(1));
  EXPECT_EQ(list->GetIntegerByName("width"), 12);
  // "2,5" isn't a whole number and gives 0 here, while the double reader accepts it.
  EXPECT_EQ(list->GetIntegerByName("šířka"), 0);
  EXPECT_EQ(list->GetDoubleByName("šířka"), 2.5);
  EXPECT_TRUE(list->GetBooleanByName("visible"));
  EXPECT_EQ(list->GetStringByName("none"), "");
  EXPECT_EQ(list->GetIntegerByName("none"), 0);
  EXPECT_FALSE(list->GetBooleanByName("none"));
  EXPECT_EQ(list->GetDoubleByName("none"), 0);

  // Setting by name changes the first match and keeps its spelling, "Width". A name not yet in the
  // list is appended with its value.
  list->SetStringByName("width", "13");
  list->SetIntegerByName("Height", -2);
  list->SetDoubleByName("Ratio", 0.5);
  EXPECT_EQ(Entries(*list), (EntryList{{"Width", "13"},
                                       {"šířka", "2,5"},
                                       {"Visible", "ano"},
                                       {"Width", "shadowed"},
                                       {"Height", "-2"},
                                       {"Ratio", "0.5"}}));
  EXPECT_EQ(list->GetUpperName(1), "ŠÍŘKA");
  list->PutName(0, "W");
  list->PutString(0, "1");
  EXPECT_EQ(list->GetSElems(0)->GetNameIsValue(), "W=1");
}

TEST_F(ValueLists, NamesString) {
  ElementPtr<TStringListElement> list(New<TStringListElement>());
  list->AddName("a");
  list->AddName("b");
  EXPECT_EQ(list->GetPropertyStringByName("NamesString"), "a,b");
  ElementPtr<TStringListElement> other(New<TStringListElement>());
  other->SetPropertyStringByName("NamesString", "x, y");
  EXPECT_EQ(Entries(*other), (EntryList{{"x", ""}, {"y", ""}}));
  // Setting names adds to the list and doesn't replace it, and an empty text adds nothing, so the
  // count stays at 2.
  other->SetNamesString("");
  EXPECT_EQ(other->ElementsCount(), 2);
}

TEST_F(ValueLists, StringListsFromLines) {
  // Empty lines are skipped. A line without '=' becomes a name with an empty value, whereas "c="
  // becomes a value without a name.
  ElementPtr<TStringListElement> list(
      TStringListElement::Create({"a=1", "", "plain", "b = 2", "c="}));
  EXPECT_EQ(Entries(*list), (EntryList{{"a", "1"}, {"plain", ""}, {"b", "2"}, {"", "c"}}));
  // Lines may end in CR LF or in LF alone, even within one text. The blank line is dropped, so
  // three entries come out of four lines.
  list->SetPropertyStringByName("NextStringList", "d=4\r\ne\n\r\nf=6");
  list->SetPropertyStringByName("NextValue", "g");
  list->SetPropertyStringByName("NextName", "h");
  EXPECT_EQ(list->CreateStringList(),
            (std::vector<std::string>{"1", "", "2", "c", "4", "", "6", "g", ""}));
  EXPECT_EQ(list->GetNamesString(), "a,plain,b,,d,e,f,,h");
}

TEST_F(ValueLists, ParamToNames) {
  ElementPtr<TStringListElement> list(New<TStringListElement>());
  // AddString stores the whole text as the value of an unnamed entry; ParamToNames splits it
  // later.
  list->AddString("x = 1");
  list->AddNameString("keep", "2");
  // Here "y=" becomes the name y with an empty value, unlike "a=" in AddNameIsValue, where the
  // part before '=' becomes the value. The entry "keep" stays as it is because its value has no
  // '='.
  list->AddNameString("old", "y=");
  list->ParamToNames();
  EXPECT_EQ(Entries(*list), (EntryList{{"x", "1"}, {"keep", "2"}, {"y", ""}}));
}

TEST_F(ValueLists, EntriesReadAndWriteLikeProperties) {
  ElementPtr<TStringListElement> list(New<TStringListElement>());
  list->AddNameString("Width", "7");
  EXPECT_EQ(list->GetPropertyStringByName("width"), "7");
  EXPECT_EQ(list->GetPropertyStringByName("Count"), "1");  // the published one
  // A published name wins over the entries, so this write neither changes the count nor adds an
  // entry called Count. Names that aren't published, such as Depth below, do become entries.
  list->SetPropertyStringByName("Count", "5");             // published, read-only
  EXPECT_EQ(list->ElementsCount(), 1);
  list->SetPropertyStringByName("Depth", "3");
  list->SetPropertyLongIntByName("width", 8);
  EXPECT_EQ(Entries(*list), (EntryList{{"Width", "8"}, {"Depth", "3"}}));
  EXPECT_EQ(list->GetPropertyLongIntByName("Depth"), 3);
}

TEST_F(ValueLists, FilesHoldNameValueLines) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ulmar_lists_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = FromHostPath((dir / "seznam.txt").string());
  ElementPtr<TStringListElement> list(New<TStringListElement>());
  list->AddNameString("a", "1");
  list->AddNameString("Žluť", "kůň");
  list->SetPropertyStringByName("SaveToFile", file);
  // Binary mode stops the stream from translating line ends, so the CR LF pairs can be compared as
  // written.
  std::ifstream in(dir / "seznam.txt", std::ios::binary);
  std::stringstream raw;
  raw << in.rdbuf();
  EXPECT_EQ(raw.str(), "a=1\r\n" + std::string("Žluť=kůň") + "\r\n");

  ElementPtr<TStringListElement> loaded(New<TStringListElement>());
  loaded->SetPropertyStringByName("LoadFromFile", file);
  EXPECT_EQ(Entries(*loaded), Entries(*list));
  loaded->AddFile(FromHostPath((dir / "chybi.txt").string()));  // missing: nothing
  EXPECT_EQ(loaded->ElementsCount(), 2);
  // The directory "no" was never created, so the file can't be opened for writing and the call
  // raises.
  EXPECT_THROW(list->IntoFile(FromHostPath((dir / "no" / "dir.txt").string())), EStreamError);
  std::filesystem::remove_all(dir);
}

TEST_F(ValueLists, PropertyListCollectsAnElementsPropertiesAsText) {
  ElementPtr<TTestItem> item(New<TTestItem>());
  item->Count = 10;
  item->Small = -20;
  ElementPtr<TPropertyList> list(New<TPropertyList>());
  EXPECT_EQ(list->GetCatenation(), "");
  list->SetPropertyStringByName("Delimiter", " ");
  // The names go in first, because setting the element fills in a value for each name already in
  // the list. A leading '-' negates the value: -Small turns -20 into "20" and -Count turns 10 into
  // "-10". An empty property or an unknown name gives "".
  for (const char* name : {"Count", "-Small", "-Label", "-Count", "NoSuch", ""})
    list->AddName(name);
  list->SetPropertyStringByName("Element", std::to_string(item->Handle()));
  EXPECT_EQ(list->CreateStringList(), (std::vector<std::string>{"10", "20", "", "-10", "", ""}));
  // The delimiter stands between all six values, empty ones included, which explains the double
  // blank after 20 and the two at the end.
  EXPECT_EQ(list->GetPropertyStringByName("Catenation"), "10 20  -10  ");
  EXPECT_EQ(list->GetNameAtIndex(1), "-Small");
  list->SetByElement(nullptr);  // nothing happens
  EXPECT_EQ(list->GetString(0), "10");
}

TEST_F(ValueLists, NegatedNamesNegateTheTextOfTheProperty) {
  // The source holds its numbers as text under entry names, so the '-' must also work on a value
  // that is no numeric property.
  ElementPtr<TStringListElement> source(New<TStringListElement>());
  source->AddNameString("X", "10");
  source->AddNameString("Y", "20");
  ElementPtr<TPropertyList> list(New<TPropertyList>());
  list->Delimiter = " ";
  list->AddName("X");
  list->AddName("-Y");
  list->SetByElement(source.get());
  EXPECT_EQ(list->GetCatenation(), "10 -20");
}

TEST_F(ValueLists, ClassesRegisterInTheirOrder) {
  const char* order[] = {"TTypeElement",       "TBooleanElement", "TCharElement",
                         "TByteElement",       "TFloatElement",   "TIntegerListElement",
                         "TStringElement",     "TIntegerElement", "TPointerElement",
                         "TStringListElement", "TPathElement",    "TPropertyList"};
  // Positions are measured from the first class, so other classes may register earlier. The twelve
  // must follow one another without a gap, and the loop bound has to match the number of names.
  const int first = UlmarClasses->GetUlmarClassByName(order[0])->Sequence();
  EXPECT_GT(first, UlmarClasses->GetUlmarClassByName("TUlmarClassProperty")->Sequence());
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(UlmarClasses->GetUlmarClassByName(order[i])->Sequence(), first + i) << order[i];
  // The class is found here by its name without the leading T.
  ElementPtr<TElement> made(CreateElementByName("StringListElement"));
  EXPECT_TRUE(made->Is<TStringListElement>());
}

}  // namespace
}  // namespace ulmar::test

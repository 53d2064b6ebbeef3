/*
 * Resolves dotted text paths against a small element tree and compares the outcome with tables of
 * expected results. A row picks one of three calls, which yield a text value, a single element or
 * a list of lines. Check runs the row from a given start element and brings the three kinds of
 * result into one form, a vector of strings, or compares the text of the error raised. One table
 * starts from the world that SetUp builds, the other from an element that is no entity.
 */
#include "message_test_support.h"

namespace ulmar::test {
namespace {

enum class Op { Value, Element, List };

struct PathCase {
  Op op;
  const char* path;
  std::vector<std::string> expected;  // the value, the element's name or the lines
  // Null means that the path has to finish without an exception, so rows for good paths leave it
  // out.
  const char* error = nullptr;        // the error's text instead
};

// The world with "Object model" holding DATA (children a, b, c) and EMPTY.
class ElementPathTest : public MessageTest {
protected:
  void SetUp() override {
    MessageTest::SetUp();
    TWorld* world = CreateWorld();
    auto* data = New<TOwnerEntity>();
    data->SetName("DATA");
    for (const char* name : {"a", "b", "c"}) data->CreateElement("TNameEntity", name);
    world->GetObjectModel()->AddElement(data);
    // EMPTY goes in after DATA: the search for class TOwnerEntity expects DATA as the first hit,
    // and the list of the model's children expects DATA, then EMPTY.
    auto* empty = New<TOwnerEntity>();
    empty->SetName("EMPTY");
    world->GetObjectModel()->AddElement(empty);
  }

  void Check(TElement* start, const PathCase& c) {
    SCOPED_TRACE(c.path);
    try {
      switch (c.op) {
        case Op::Value:
          EXPECT_EQ(std::vector<std::string>{start->ExecuteCommandLine(c.path)}, c.expected);
          break;
        case Op::Element: {
          TElement* found = start->ExecuteCommandLineToElement(c.path);
          // A null result becomes an empty vector, so a row with {} and no error text means "not
          // found, nothing thrown". The same failed lookup raises an error under Op::Value.
          EXPECT_EQ(found ? std::vector<std::string>{found->GetName()} : std::vector<std::string>{},
                    c.expected);
          break;
        }
        case Op::List: EXPECT_EQ(start->ExecuteCommandLineToList(c.path), c.expected); break;
      }
      EXPECT_EQ(c.error, nullptr) << "no error raised";
    } catch (const Exception& e) {
      // ASSERT leaves Check here, before the comparison below would be given a null error text.
      ASSERT_NE(c.error, nullptr) << e.Message();
      EXPECT_EQ(e.Message(), c.error);
    }
  }
};

TEST_F(ElementPathTest, PathsFromTheWorld) {
  // Positions in the error texts count from 1. In ObjectModel.FINDELEMENTBYNAME(DATA) the opening
  // bracket is character 30 and DATA takes 31 to 34, so the closing bracket is 35. Where it is
  // missing, 35 is the dot before Name or the place just past the end.
  const std::vector<PathCase> cases = {
      {Op::Value, "ObjectModel.FINDELEMENTBYNAME(data).Name", {"DATA"}},
      {Op::Value, "objectmodel . findElementByName( DATA ).Count", {"3"}},
      {Op::Value, "ObjectModel.FINDELEMENTBYCLASS(TOwnerEntity).Name", {"DATA"}},
      {Op::Value, "ObjectModel.FINDELEMENTBYNAME(DATA).FINDELEMENTBYNAME(B).Name", {"b"}},
      {Op::Value, ")ObjectModel.Name", {"Object model"}},
      {Op::Value,
       "ObjectModel.FINDELEMENTBYNAME(DATA)",
       {},
       "Chyba syntaxe. .. na pozici 35 očekávám \".\""},
      {Op::Value,
       "ObjectModel.FINDELEMENTBYNAME(DATA.Name",
       {},
       "Chyba syntaxe. .. na pozici 35 očekávám \")\""},
      {Op::Value,
       "ObjectModel.FINDELEMENTBYNAME(DATA",
       {},
       "Chyba syntaxe. .. na pozici 35 očekávám \")\""},
      {Op::Value,
       "ObjectModel.FINDELEMENTBYNAME(nic).Name",
       {},
       "Chyba ... nenalezl jsem objekt nic"},
      {Op::Value, "ObjectModel.FINDELEMENTBYCLASS(TNic).Name", {}, "Ulmar nenašel třídu TNic"},
      {Op::Value,
       "ObjectModel.NOSUCHFUNCTION(DATA).Name",
       {},
       "Chyba ... nenalezl jsem objekt DATA"},
      {Op::Value, "MainTool.Name", {}, "Chyba ... nenalezl jsem objekt MainTool"},
      {Op::Value, "ObjectModel.Name.Count", {}, "Chyba ... nenalezl jsem objekt Name"},
      {Op::Value, "ObjectModel.Bogus.Name", {}, "Chyba ... nenalezl jsem objekt Bogus"},
      {Op::Element, "ObjectModel.FINDELEMENTBYNAME(data)", {"DATA"}},
      {Op::Element, "ObjectModel.FINDELEMENTBYNAME(DATA).FINDELEMENTBYNAME(c)", {"c"}},
      {Op::Element, "ObjectModel", {"Object model"}},
      {Op::Element, "ObjectModel.FINDELEMENTBYNAME(nic)", {}},
      {Op::Element, "MainTool", {}},
      {Op::Element,
       "ObjectModel.FINDELEMENTBYNAME(DATA)(",
       {},
       "Chyba syntaxe. .. na pozici 35 očekávám \".\""},
      {Op::List, "ObjectModel.FINDELEMENTBYNAME(DATA).ELEMENT.Name", {"a", "b", "c"}},
      {Op::List, "ObjectModel.FINDELEMENTBYNAME(EMPTY).element.Name", {}},
      {Op::List, "ObjectModel.Element.Name", {"DATA", "EMPTY"}},
      {Op::List, "ObjectModel.Name", {"Object model"}},
      {Op::List, "ObjectModel.ELEMENT.Name.ID", {}, "Chybné zakončení příkazu: ."},
      {Op::List,
       "ObjectModel.FINDELEMENTBYNAME(DATA)",
       {},
       "Chyba syntaxe. .. na pozici 35 očekávám \".\""},
  };
  for (const PathCase& c : cases) Check(World, c);
}

TEST_F(ElementPathTest, PathsFromElementsThatAreNoEntities) {
  ElementPtr<TNameElement> plain = MakeElement<TNameElement>();
  // Position 17 is the last letter of FINDELEMENTBYNAME. ID reads -1 because the element was never
  // given one.
  const std::vector<PathCase> cases = {
      {Op::Value, "ID", {"-1"}},
      {Op::Value, "", {""}},
      {Op::Value,
       "FINDELEMENTBYNAME(x).Name",
       {},
       "Objekt na pozici 17 není Entita ... nelze prohledávat"},
      {Op::List, "ELEMENT.Name", {}, "Poslední objekt není Entita - nelze vytvořit seznam !"},
      {Op::List, "ID", {"-1"}},
  };
  for (const PathCase& c : cases) Check(plain.get(), c);
}

}  // namespace
}  // namespace ulmar::test

// The XML reader and writer: round trips byte for byte, entities, Czech text, files that
// xmllint accepts, and the tree compared with what expat reads.
#include "exchange/xml/xml_tools.h"

#include <expat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "../stream_test_support.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "exchange/xml/xml_reading.h"
#include "exchange/xml/xml_text.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/text/utf8.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

// Gives the tests a scratch directory and the way through real files: bytes are written to disk,
// read by TXMLLoad, and written back by TXMLSave. gtest builds a fresh fixture for each test, so
// boxes and protocol lines counted in a test are its own.
class Xml : public StreamTest {
protected:
  // Returns the tree to the caller, who frees it through the pointer; the loader itself goes at
  // the end of this call. The result is null when the output is no TXML_FileElement.
  ElementPtr<TXML_FileElement> Load(const std::string& bytes, const std::string& name = "in.xml") {
    ScratchDir::Put(dir.File(name), bytes);
    ElementPtr<TXMLLoad> load(New<TXMLLoad>());
    load->FileName = FromHostPath(dir.File(name));
    load->DoIt();
    // Holds for faulty input too: the size is that of the whole file, even where the reading ended
    // early at a fault.
    EXPECT_EQ(load->GetXMLSize(), static_cast<int64_t>(bytes.size()));
    return ElementPtr<TXML_FileElement>(dynamic_cast<TXML_FileElement*>(load->GetOutput()));
  }
  // A test that saves through here also has xmllint check the file. Two calls with the default
  // name write the same file, so the bytes are returned as a string and outlive the next call.
  std::string Save(TXML_FileElement* file, const std::string& name = "out.xml") {
    ElementPtr<TXMLSave> save(New<TXMLSave>());
    save->SetInput(file);
    save->FileName = FromHostPath(dir.File(name));
    save->DoIt();
    const std::string written = ScratchDir::Contents(dir.File(name));
    EXPECT_EQ(Xmllint(dir.File(name)), 0) << written;
    return written;
  }
  std::string RoundTrip(const std::string& bytes) {
    ElementPtr<TXML_FileElement> file = Load(bytes);
    return file ? Save(file.get()) : "";
  }
  // Looks for the exact text among the message boxes shown so far, line ends included; other boxes
  // do not disturb it.
  bool HasBox(const std::string& text) {
    for (const std::string& t : user->Texts())
      if (t == text) return true;
    return false;
  }
  static int Xmllint(const std::string& path) {
    const int raw = std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str());
    // system() gives a wait status, not the exit code. A run ended by a signal yields -1, so it
    // cannot pass for the 0 of an accepted file.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  ScratchDir dir;
};

// Null when the child is of another class. An attribute list is a child as well, so in a node read
// with attributes index 0 is the list and the first nested node has index 1.
TXML_NodeElement* Node(TEntity* e, int i) { return dynamic_cast<TXML_NodeElement*>(e->Get(i)); }

// Ends in the line end that the writer puts after the declaration, so expected files are made by
// adding the root's text right behind it.
const char kHeader[] = "<?xml version=\"1.0\" encoding=\"Windows-1250\" ?>\r\n";

TEST_F(Xml, ExampleRoundTripsByteForByte) {
  const std::string example = std::string(kHeader) +
                              "<a verze=\"2\">\r\n"
                              "<b/>\r\n"
                              "<c>text</c>\r\n"
                              "</a>\r\n";
  ElementPtr<TXML_FileElement> file = Load(example);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Header, "<?xml version=\"1.0\" encoding=\"Windows-1250\" ?>");
  // The document itself has no attribute list, so the root element is its child 0.
  TXML_NodeElement* a = Node(file.get(), 0);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Name, "a");
  EXPECT_EQ(a->GetAttributes()->GetStringByName("verze"), "2");
  EXPECT_EQ(Node(a, 1)->Name, "b") << "after the attribute list";
  EXPECT_EQ(Node(a, 2)->GetText(), "text");
  EXPECT_EQ(Save(file.get()), example);
  // Deeper levels are indented by two blanks more; a second run does not grow them.
  const std::string deep = std::string(kHeader) +
                           "<a>\r\n<b>\r\n  <c x=\"1\"/>\r\n  <d>\r\n    <e>y</e>\r\n  </d>\r\n"
                           "</b>\r\n</a>\r\n";
  // Children of the root stand at the margin, the next level has two blanks and the level of e has
  // four. The same saver runs twice, so indentation left over from the first run would show in the
  // second.
  ElementPtr<TXML_FileElement> tree = Load(deep);
  ElementPtr<TXMLSave> save(New<TXMLSave>());
  save->SetInput(tree.get());
  for (int run = 0; run < 2; ++run) {
    save->FileName = FromHostPath(dir.File("twice.xml"));
    save->DoIt();
    EXPECT_EQ(ScratchDir::Contents(dir.File("twice.xml")), deep) << "run " << run;
    EXPECT_EQ(Xmllint(dir.File("twice.xml")), 0);
  }
}

TEST_F(Xml, EntitiesCzechTextAndReservedNames) {
  // Windows-1250: "Žluťoučký kůň" and "é" as a numeric reference.
  const std::string czech = std::string("Žluťoučký kůň");
  // The text mixes what is decoded (&#233; and &#x10D; give é and č, &LT; gives < despite its
  // capitals) with &foo;, which has to come through as it stands. The value of q is in apostrophes
  // so that it can hold bare quotation marks.
  const std::string input =
      std::string(kHeader) + "<r name=\"x &amp; y\" q='a \"b\" &lt;c&gt;'>\r\n" + "<t>" + czech +
      " &amp; &#233;&#x10D; &foo; &LT;</t>\r\n" + "<Id ID=\"7\" value=\"&#8364;\"/>\r\n</r>\r\n";
  ElementPtr<TXML_FileElement> file = Load(input);
  TXML_NodeElement* r = Node(file.get(), 0);
  ASSERT_TRUE(r);
  TStringListElement* attrs = r->GetAttributes();
  EXPECT_EQ(attrs->GetNameAtIndex(0), "@name") << "NAME is kept with an \"@\"";
  EXPECT_EQ(attrs->GetString(0), "x & y");
  EXPECT_EQ(attrs->GetString(1), "a \"b\" <c>");
  EXPECT_EQ(Node(r, 1)->GetText(), czech + " & " + std::string("éč") + " &foo; <")
      << "numeric references decoded, an unknown entity kept";
  TXML_NodeElement* id = Node(r, 2);
  EXPECT_EQ(id->GetAttributes()->GetNameAtIndex(0), "@ID");
  EXPECT_EQ(id->GetAttributes()->GetString(1), std::string("€"));
  // The writer puts values in quotation marks, so the quotes within q become &quot;. The kept
  // &foo; is plain text by now and goes out as &amp;foo;, which reads back as &foo; and leaves the
  // tree unchanged.
  const std::string saved = Save(file.get());
  EXPECT_NE(saved.find("<r name=\"x &amp; y\" q=\"a &quot;b&quot; &lt;c&gt;\">"), std::string::npos)
      << saved;
  EXPECT_NE(saved.find("<t>" + czech + " &amp; " + std::string("éč") + " &amp;foo; &lt;</t>"),
            std::string::npos)
      << saved;
  EXPECT_NE(saved.find("<Id ID=\"7\""), std::string::npos);
  // And back again: the same tree.
  ElementPtr<TXML_FileElement> again = Load(saved, "again.xml");
  EXPECT_EQ(Node(Node(again.get(), 0), 1)->GetText(), Node(r, 1)->GetText());
  EXPECT_EQ(Node(again.get(), 0)->GetAttributes()->GetString(1), "a \"b\" <c>");
}

TEST_F(Xml, LenientReading) {
  // A wrong closing tag still closes; comments, declarations and instructions are skipped;
  // blank runs read as one.
  ElementPtr<TXML_FileElement> file = Load(
      "<?xml version=\"1.0\"?>\n<!DOCTYPE a>\n<a><!-- x > y -->"
      "<b>one   two\n\tthree</c><?pi data?><d  k = \"v\"  /></a>");
  EXPECT_EQ(file->Header, "<?xml version=\"1.0\"?>");
  TXML_NodeElement* a = Node(file.get(), 0);
  ASSERT_TRUE(a);
  // Two children and no more: the comment with its inner ">" and the instruction make no nodes,
  // and a has no attributes, so no list stands in front of b.
  ASSERT_EQ(a->ElementsCount(), 2);
  EXPECT_EQ(Node(a, 0)->GetText(), "one two three");
  EXPECT_EQ(Node(a, 1)->Name, "d");
  EXPECT_EQ(Node(a, 1)->GetAttributes()->GetStringByName("k"), "v");
}

TEST_F(Xml, OtherFaultsEndTheReadingWithTheTreeSoFar) {
  // The doubled x is found while the start tag is read, before any node exists, so the document
  // stays empty.
  ElementPtr<TXML_FileElement> file = Load("<a x=\"1\" x=\"2\"/>", "twice.xml");
  EXPECT_EQ(file->ElementsCount(), 0);
  // Here the fault comes after </a>, so the finished root is kept and c is missing.
  ElementPtr<TXML_FileElement> two = Load("<a><b/></a>\n<c/>");
  ASSERT_EQ(two->ElementsCount(), 1);
  EXPECT_EQ(Node(Node(two.get(), 0), 0)->Name, "b");
  EXPECT_EQ(protocol, (std::vector<std::string>{
                          "CHYBA při načítání XML: duplicate attribute\r\nřádek č.1",
                          "CHYBA při načítání XML: junk after document element\r\nřádek č.2"}));
  // An empty file is an empty tree.
  ElementPtr<TXML_FileElement> empty = Load("", "empty.xml");
  // No root is no fault for an empty file: the two messages above stay the last ones.
  EXPECT_EQ(empty->ElementsCount(), 0);
  EXPECT_EQ(protocol.size(), 2u);
}

// The tree is built while the file is still read: a failure in the building ends the reading
// and comes to the caller.
TEST_F(Xml, AFailureWhileBuildingStopsTheReading) {
  // Counts the start tags and throws at the 30000th. The tag r is the first, so the failure falls
  // on the e whose a is 29998, far before the end of the 200000.
  struct Failing : XmlReadEvents {
    int started = 0;
    void Declaration(const std::string&) override {}
    void StartTag(const std::string&, const std::string*, size_t) override {
      if (++started == 30000) throw std::runtime_error("full");
    }
    void Text(const std::string&) override {}
    void EndTag() override {}
    void DroppedAttribute(const std::string&, bool, int64_t) override {}
    void Fault(const std::string&) override {}
  };
  std::string many = "<r>";
  for (int i = 0; i < 200000; ++i) many += "<e a=\"" + std::to_string(i) + "\">t</e>";
  ScratchDir::Put(dir.File("many.xml"), many + "</r>");
  std::FILE* file = std::fopen(dir.File("many.xml").c_str(), "rb");
  ASSERT_TRUE(file);
  Failing failing;
  // The exception has to leave ReadXmlFile with its type kept. The file was opened by the caller
  // and is closed by the caller afterwards, also on this way out.
  EXPECT_THROW(ReadXmlFile(file, failing), std::runtime_error);
  std::fclose(file);
  // The count would be higher if further start tags had been handed over after the throw.
  EXPECT_EQ(failing.started, 30000);
}

TEST_F(Xml, AttributeErrorsNameTheLine) {
  ElementPtr<TXML_FileElement> file = Load("<a>\n<b x=1/>\n<c y=\"open\n");
  ASSERT_TRUE(file);
  EXPECT_TRUE(
      HasBox("CHYBA při načítání atributu \"x\", nenalezen úvodní apostrof nebo "
             "uvozovka\r\nřádek č.2"));
  EXPECT_TRUE(HasBox("CHYBA při načítání atributu \"y\"\r\nřádek č.4"));
}

TEST_F(Xml, WriterRefusals) {
  ElementPtr<TXMLSave> save(New<TXMLSave>());
  ElementPtr<TXML_NodeElement> node(New<TXML_NodeElement>());
  // The writer takes a whole document; a bare node as its input is refused with a box.
  save->SetInput(node.get());
  save->FileName = FromHostPath(dir.File("x.xml"));
  save->DoIt();
  EXPECT_TRUE(HasBox("xml input is not valid XML element!"));
  ElementPtr<TXML_FileElement> file(New<TXML_FileElement>());
  save->SetInput(file.get());
  save->FileName = "";
  save->DoIt();
  EXPECT_TRUE(HasBox("xml FileName err!: \"\""));
  // A tree made in code gets the default declaration.
  auto* root = New<TXML_NodeElement>();
  // The raw pointer has no owner until AddElement gives the node to the document, which frees it
  // from then on.
  root->SetName("koren");
  // The blanks round "=" and the apostrophes do not belong to the name or the value. A name alone,
  // as in the next call, becomes an attribute with an empty value.
  root->SetNextAttribute("a = 'b c'");
  root->SetNextAttribute("jen");
  root->SetText("1 < 2");
  file->AddElement(root);
  EXPECT_EQ(Save(file.get()),
            std::string(kHeader) + "<koren a=\"b c\" jen=\"\">1 &lt; 2</koren>\r\n");
  // Setting this takes the attributes away, as the "NoAttributes written" case further down shows;
  // the getter then answers true.
  root->SetNoAttributes(true);
  EXPECT_TRUE(root->GetNoAttributes());
}

// ---- attributes as elements, made when first asked for ----

const char kAttributed[] = "<r a=\"1\" ID=\"2\" b=\"\"><c k=\"v\"/><d/>t</r>";

// The children as every caller sees them: an attribute list as its entries, a node by its
// name with its children.
std::string Shape(TEntity* e) {
  // For the sample tree the root gives "[a=1,@ID=2,b=] c([k=v]) d". Texts are left out. Asking for
  // counts and children makes the attribute elements, so a test that counts live elements has to
  // take its count before calling this.
  std::string s;
  for (int i = 0; i < e->ElementsCount(); ++i) {
    TElement* child = e->Get(i);
    if (!s.empty()) s += ' ';
    if (auto* list = dynamic_cast<TStringListElement*>(child)) {
      s += "[";
      for (int j = 0; j < list->ElementsCount(); ++j)
        s += (j ? "," : "") + list->GetNameAtIndex(j) + "=" + list->GetString(j);
      s += "]";
    } else if (auto* entity = dynamic_cast<TEntity*>(child)) {
      s += child->GetName();
      if (entity->ElementsCount() > 0) s += "(" + Shape(entity) + ")";
    }
  }
  return s;
}

TEST_F(Xml, ReadingMakesNoElementPerAttribute) {
  // The count is for the whole process, so what was alive before is subtracted. The loader and
  // saver are gone again when Load and Save return and do not disturb the differences.
  const size_t before = LiveElementCount();
  ElementPtr<TXML_FileElement> file = Load(kAttributed);
  EXPECT_EQ(LiveElementCount() - before, 4u) << "the document and its three nodes";
  // Writing comes before the first question about children, so the attributes are written here
  // from their packed form.
  EXPECT_EQ(
      Save(file.get()),
      std::string(kHeader) + "<r a=\"1\" ID=\"2\" b=\"\">t\r\n<c k=\"v\"/>\r\n<d/>\r\n</r>\r\n");
  EXPECT_EQ(LiveElementCount() - before, 4u) << "the writer makes none either";
  TXML_NodeElement* r = Node(file.get(), 0);
  // The question for the count makes the list of r: 4 + 1 list + 3 entries = 8. The attribute of c
  // stays packed, since nobody asked c.
  EXPECT_EQ(r->ElementsCount(), 3);
  EXPECT_EQ(LiveElementCount() - before, 8u) << "r's list and its three entries";
}

TEST_F(Xml, AllElementsOfATreeReadAreCounted) {
  // The two nodes, their two lists and four entries, the empty node: counted as when the
  // lists stood from the start.
  ElementPtr<TXML_FileElement> file = Load(kAttributed);
  // Three nodes, two lists and four entries make 9; the document does not count itself. By the
  // same rule r answers 8 in the cases of the next test.
  EXPECT_EQ(file->GetWholeCount(), 9);
  EXPECT_EQ(file->GetPropertyLongIntByName("WholeCount"), 9);
}

// The caller has to hand the node to an entity, which then frees it.
TXML_NodeElement* NewNode(const char* name) {
  auto* node = New<TXML_NodeElement>();
  node->SetName(name);
  return node;
}

// Attributes are read into a packed form and become elements when first needed. The table goes
// through the ways a caller can reach or change the children, and the loop below runs each of them
// twice, with the list made beforehand and without, and wants the same outcome.
TEST_F(Xml, AttributeElementsAreMadeByEveryWayToThem) {
  // The shape of r after a way that only looks: the list first, then the nodes in file order.
  const std::string untouched = "[a=1,@ID=2,b=] c([k=v]) d";
  struct Case {
    const char* what;
    std::function<void(TXML_NodeElement* r)> use;
    std::string shape;          // r's children afterwards
    std::string start_line;     // r's line as written afterwards
    // True for a way that can do its work without the list. AddElement is one: the new node goes
    // to the end, and the list made later still comes out in front.
    bool keeps_packed = false;  // answers from the packed attributes, making none
  };
  // The expected line holds the start tag and the text t, since the children are written on lines
  // of their own. The list may stand at another index, as after InsertElement at the front, and
  // its entries are still written in the start tag.
  const std::vector<Case> cases = {
      {"ElementsCount", [](TXML_NodeElement* r) { EXPECT_EQ(r->ElementsCount(), 3); }, untouched,
       "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"Get", [](TXML_NodeElement* r) { EXPECT_EQ(r->Get(0), r->GetAttributes()); }, untouched,
       "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"IndexOf", [](TXML_NodeElement* r) { EXPECT_EQ(r->IndexOf(r->ChildNodes()[0]), 1); },
       untouched, "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"FindElementClass",
       [](TXML_NodeElement* r) {
         EXPECT_EQ(r->FindElementClass(TStringListElement::StaticClass()), r->AttributeList());
       },
       untouched, "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"FindElementName",
       [](TXML_NodeElement* r) { EXPECT_EQ(r->FindElementName("d"), r->Get(2)); }, untouched,
       "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"NoAttributes", [](TXML_NodeElement* r) { EXPECT_FALSE(r->GetNoAttributes()); }, untouched,
       "<r a=\"1\" ID=\"2\" b=\"\">t", true},
      {"entries by name",
       [](TXML_NodeElement* r) {
         // Lookups by name ignore case: "A" finds a and "@id" finds @ID. The mark "@" belongs to
         // the name and has to be given.
         TStringListElement* list = r->GetAttributes();
         EXPECT_EQ(list->GetStringByName("A"), "1");
         EXPECT_EQ(list->GetStringByName("@id"), "2");
         EXPECT_EQ(list->GetPropertyStringByName("a"), "1");
         EXPECT_EQ(list->GetStringElementByName("b")->Value, "");
       },
       untouched, "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"element paths",
       [](TXML_NodeElement* r) {
         // Paths reach the attributes through the word Attributes, on r itself and on a child
         // found by name. ELEMENT runs over the children, and the list is one of the three.
         EXPECT_EQ(r->ExecuteCommandLine("FINDELEMENTBYNAME(c).Attributes.k"), "v");
         EXPECT_EQ(r->ExecuteCommandLine("Attributes.b"), "");
         EXPECT_EQ(r->ExecuteCommandLineToList("ELEMENT.Name").size(), 3u);
       },
       untouched, "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"InsertElement at the front", [](TXML_NodeElement* r) { r->InsertElement(0, NewNode("x")); },
       "x [a=1,@ID=2,b=] c([k=v]) d", "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"AddElement", [](TXML_NodeElement* r) { r->AddElement(NewNode("x")); }, untouched + " x",
       "<r a=\"1\" ID=\"2\" b=\"\">t", true},
      {"FreeElementIndex", [](TXML_NodeElement* r) { r->FreeElementIndex(0); }, "c([k=v]) d",
       "<r>t"},
      {"a value edited",
       [](TXML_NodeElement* r) { r->GetAttributes()->SetStringByName("a", "nové"); },
       "[a=nové,@ID=2,b=] c([k=v]) d", "<r a=\"nové\" ID=\"2\" b=\"\">t"},
      {"a name edited", [](TXML_NodeElement* r) { r->GetAttributes()->PutName(1, "@NAME"); },
       "[a=1,@NAME=2,b=] c([k=v]) d", "<r a=\"1\" NAME=\"2\" b=\"\">t"},
      {"NextAttribute", [](TXML_NodeElement* r) { r->SetNextAttribute("e='5'"); },
       "[a=1,@ID=2,b=,e=5] c([k=v]) d", "<r a=\"1\" ID=\"2\" b=\"\" e=\"5\">t"},
      {"another list",
       [](TXML_NodeElement* r) {
         // The new list belongs to r after SetAttributes and stands behind the nodes, not at the
         // old list's index 0; the old attributes are gone from the shape and the file.
         auto* list = New<TStringListElement>();
         list->AddNameString("x", "y");
         r->SetAttributes(list);
       },
       "c([k=v]) d [x=y]", "<r x=\"y\">t"},
      {"NoAttributes written", [](TXML_NodeElement* r) { r->SetNoAttributes(true); }, "c([k=v]) d",
       "<r>t"},
      {"NoElements", [](TXML_NodeElement* r) { EXPECT_FALSE(r->NoElements()); }, untouched,
       "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"ListedCount", [](TXML_NodeElement* r) { EXPECT_EQ(r->ListedCount(), 3); }, untouched,
       "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"ListedChild",
       [](TXML_NodeElement* r) {
         // The child is fetched in a statement of its own. AttributeList would make the list too,
         // and inside one expression it could run first and hide a ListedChild that makes none.
         TElement* first = r->ListedChild(0);
         EXPECT_EQ(first, r->AttributeList());
       },
       untouched, "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"ListVersion",
       [](TXML_NodeElement* r) {
         // Two questions in a row have to agree, so making the list must not wait until after the
         // first answer has been taken.
         const uint64_t version = r->ListVersion();
         EXPECT_EQ(r->ListVersion(), version);
       },
       untouched, "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"WatchChildren", [](TXML_NodeElement* r) { r->WatchChildren(); }, untouched,
       "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"GetClassCount",
       [](TXML_NodeElement* r) {
         // The list of c does not count here: the question covers r's direct children.
         EXPECT_EQ(r->GetClassCount(TStringListElement::StaticClass()), 1);
       },
       untouched, "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"FindNamedChild",
       [](TXML_NodeElement* r) {
         // An attribute list goes by its class name when children are searched by name.
         TElement* found = r->FindNamedChild<TStringListElement>("TStringListElement");
         EXPECT_EQ(found, r->AttributeList());
       },
       untouched, "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"NamedChild",
       [](TXML_NodeElement* r) {
         TElement* found = r->NamedChild<TStringListElement>("TStringListElement");
         EXPECT_EQ(found, r->AttributeList());
       },
       untouched, "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"ExchangeElementsIndex", [](TXML_NodeElement* r) { r->ExchangeElementsIndex(0, 2); },
       "d c([k=v]) [a=1,@ID=2,b=]", "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"ExchangeElements",
       [](TXML_NodeElement* r) {
         // ChildNodes gives the nodes without the list, so nodes[0] is c and nodes[1] is d,
         // whatever the index of the list.
         const std::vector<TXML_NodeElement*> nodes = r->ChildNodes();
         r->ExchangeElements(nodes[0], nodes[1]);
       },
       "[a=1,@ID=2,b=] d c([k=v])", "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"InsertNameSortedEntity",
       [](TXML_NodeElement* r) { r->InsertNameSortedEntity(NewNode("b")); },
       "[a=1,@ID=2,b=] b c([k=v]) d", "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"RemoveElement",
       [](TXML_NodeElement* r) {
         // RemoveElement lets go of the child without freeing it. The pointer takes c over and
         // frees it at the end of the case, before the live elements are counted.
         ElementPtr<TXML_NodeElement> c(r->ChildNodes()[0]);
         r->RemoveElement(c.get());
       },
       "[a=1,@ID=2,b=] d", "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"ReorderChildren",
       [](TXML_NodeElement* r) {
         const std::vector<TXML_NodeElement*> nodes = r->ChildNodes();
         // The new order names all three children, the attribute list among them, which moves to
         // the end.
         r->ReorderChildren({nodes[1], nodes[0], r->AttributeList()});
       },
       "d c([k=v]) [a=1,@ID=2,b=]", "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"GetWholeSize", [](TXML_NodeElement* r) { EXPECT_GT(r->GetWholeSize(), 0); }, untouched,
       "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"GetWholeCount", [](TXML_NodeElement* r) { EXPECT_EQ(r->GetWholeCount(), 8); }, untouched,
       "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"ResetID", [](TXML_NodeElement* r) { r->ResetID(); }, untouched,
       "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"OnTimer", [](TXML_NodeElement* r) { r->OnTimer(); }, untouched,
       "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"CreateEnvelope",
       [](TXML_NodeElement* r) {
         // The envelope has to list the very same list element that r holds, not a second one made
         // for it.
         ElementPtr<TEntity> envelope(ElementAs<TEntity>(r->CreateEnvelope()));
         ASSERT_TRUE(envelope);
         EXPECT_EQ(envelope->ListedChild(0), r->AttributeList());
       },
       untouched, "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"the model stream",
       [](TXML_NodeElement* r) {
         // Streaming starts from the packed attributes when the list was not made first; the copy
         // read back must show them as elements all the same, and the child's too.
         const Bytes bytes = ModelStreamBytes(r, "node.ulm");
         ElementPtr<TElement> copy(LoadModelStream(AsText(bytes), "node.ulm"));
         auto* node = dynamic_cast<TXML_NodeElement*>(copy.get());
         ASSERT_TRUE(node);
         EXPECT_EQ(Shape(node), "[a=1,@ID=2,b=] c([k=v]) d");
       },
       untouched, "<r a=\"1\" ID=\"2\" b=\"\">t"},
      {"FreeAll", [](TXML_NodeElement* r) { r->FreeAll(); }, "", "<r>t</r>"},
      {"HardFreeAll", [](TXML_NodeElement* r) { r->HardFreeAll(); }, "", "<r>t</r>"},
      {"FastFreeAll", [](TXML_NodeElement* r) { r->FastFreeAll(); }, "", "<r>t</r>"},
  };
  // A way behaves as on a node whose list was there from the start: it makes the same
  // elements, the list the first of them; one that keeps them packed makes none of r's.
  constexpr std::ptrdiff_t kListOfR = 4;  // the list and its three entries
  // The number is signed because some ways free more than they make: FreeAll ends with c and d
  // gone and no list left, which is -2.
  struct Outcome {
    std::ptrdiff_t made;
    std::string shape, saved;
  };
  // Loads a fresh tree for each run, since most ways change it or leave the list made.
  auto run = [&](const Case& c, bool made_first) {
    ElementPtr<TXML_FileElement> file = Load(kAttributed);
    TXML_NodeElement* r = Node(file.get(), 0);
    // ASSERT_TRUE returns without a value and does not compile in a lambda with a result, hence
    // the check and the empty outcome.
    EXPECT_TRUE(r);
    if (!r) return Outcome{};
    const size_t before = LiveElementCount();
    // Any question about the children would do here; it makes the list before the way under test
    // begins.
    if (made_first) r->ElementsCount();
    EXPECT_NO_THROW(c.use(r));
    // Counted before Shape, which makes the lists of r and c itself. The unsigned difference wraps
    // when fewer elements are left, and the cast turns it back into a negative number.
    const auto made = static_cast<std::ptrdiff_t>(LiveElementCount() - before);
    const std::string shape = Shape(r);
    return Outcome{made, shape, Save(file.get())};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome made_first = run(c, true), outcome = run(c, false);
    // With NoAttributes the packed run makes 0 elements and the other 4, so 0 + 4 = 4. With
    // AddElement it is 1 + 4 = 5. For the other ways both runs must agree without a correction.
    EXPECT_EQ(outcome.made + (c.keeps_packed ? kListOfR : 0), made_first.made) << "elements made";
    EXPECT_EQ(outcome.shape, c.shape);
    EXPECT_EQ(made_first.shape, c.shape);
    EXPECT_EQ(outcome.saved, made_first.saved);
    // The header holds a line end of its own. sizeof counts the closing zero too, so the search
    // begins one character into the root's line and finds the end of that line, not of the header.
    EXPECT_EQ(outcome.saved.substr(0, outcome.saved.find("\r\n", sizeof kHeader)),
              std::string(kHeader) + c.start_line);
  }
}

// Clear lets go of the list without freeing it, as on any entity: the caller frees the
// children, the attribute list among them.
TEST_F(Xml, ClearTakesThePackedAttributesWithTheOtherChildren) {
  ElementPtr<TXML_FileElement> file = Load(kAttributed);
  TXML_NodeElement* r = Node(file.get(), 0);
  ASSERT_TRUE(r);
  std::vector<TElement*> children;
  // The nodes are noted before Clear, because r no longer lists them afterwards and nobody else
  // would free them.
  for (TXML_NodeElement* node : r->ChildNodes()) children.push_back(node);
  r->Clear();
  // The list is still reachable through AttributeList with its entries whole, although r counts no
  // children any more.
  TStringListElement* list = r->AttributeList();
  EXPECT_EQ(r->ElementsCount(), 0);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->GetStringByName("a"), "1");
  // Freed here only if r does not hold the list as a child, so that it is not freed twice.
  if (r->IndexOf(list) < 0) children.push_back(list);
  for (TElement* child : children) {
    // The owner is taken off first, so a freed child has no tie left to r, which lives on until
    // the file goes.
    child->RemoveOwner(r);
    child->Free();
  }
}

TEST_F(Xml, AttributeElementsStayTheSameAndGoWithTheirNode) {
  ElementPtr<TXML_FileElement> file = Load(kAttributed);
  TXML_NodeElement* r = Node(file.get(), 0);
  TStringListElement* list = r->GetAttributes();
  TStringElement* b = list->GetStringElementByName("b");
  ASSERT_TRUE(b);
  // Whichever way is used, the same objects come back: a caller may keep a pointer to the list or
  // an entry while the node lives.
  EXPECT_EQ(r->Get(0), list);
  EXPECT_EQ(r->AttributeList(), list);
  EXPECT_EQ(r->GetAttributes()->GetStringElementByName("b"), b);
  EXPECT_EQ(list->GetSElems(2), b);
  EXPECT_EQ(list->GetOwnerEntity(0), r);
  // The raw pointers are of no use once the tree is freed. The weak references are made before
  // that and turn null when their element goes, the entry with its list and the list with its
  // node.
  const TWeakRef<TElement> list_ref(list), entry_ref(b);
  file.reset();
  EXPECT_FALSE(list_ref.Get());
  EXPECT_FALSE(entry_ref.Get());
}

TEST_F(Xml, ATreeReadStreamsWithItsAttributes) {
  ElementPtr<TXML_FileElement> file = Load(kAttributed);
  // Streamed right after reading, with no question about children in between, so the attributes
  // are still packed at this point.
  const std::string bytes = AsText(ModelStreamBytes(file.get(), "xml.ulm"));
  ElementPtr<TElement> loaded(LoadModelStream(bytes, "xml.ulm"));
  auto* copy = dynamic_cast<TXML_FileElement*>(loaded.get());
  ASSERT_TRUE(copy);
  // The copy starts one level higher than r, so the node's name stands outside the brackets.
  EXPECT_EQ(Shape(copy), "r([a=1,@ID=2,b=] c([k=v]) d)");
  EXPECT_EQ(Shape(copy), Shape(file.get()));
  EXPECT_EQ(Node(copy, 0)->GetAttributes()->GetStringByName("a"), "1");
  // The two saves use different file names, so neither writes over the other.
  EXPECT_EQ(Save(copy, "copy.xml"), Save(file.get()));
}

TEST_F(Xml, AttributesOfAnyLengthReadWhole) {
  // Besides the empty value the lengths stand on both sides of 2^7 and 2^14, and the last is far
  // beyond them. Each value is filled with a letter of its own, so mixed-up values would show.
  const std::vector<size_t> lengths = {0, 1, 127, 128, 16383, 16384, 70000};
  std::string input = "<r";
  for (size_t i = 0; i < lengths.size(); ++i)
    input += " a" + std::to_string(i) + "=\"" + std::string(lengths[i], char('a' + i)) + "\"";
  ElementPtr<TXML_FileElement> file = Load(input + "/>");
  TXML_NodeElement* r = Node(file.get(), 0);
  ASSERT_TRUE(r);
  std::vector<std::pair<std::string, size_t>> seen;
  // Goes over the attributes in file order before anyone has asked for the list. The name is
  // copied out of its view, which need not stay valid after the call.
  r->ForEachAttribute([&](std::string_view name, std::string_view value) {
    seen.emplace_back(std::string(name), value.size());
  });
  // The same attributes once more as elements, now with the contents compared and not just the
  // lengths.
  TStringListElement* list = r->GetAttributes();
  ASSERT_EQ(list->ElementsCount(), static_cast<int>(lengths.size()));
  for (size_t i = 0; i < lengths.size(); ++i) {
    EXPECT_EQ(seen[i], std::make_pair("a" + std::to_string(i), lengths[i]));
    EXPECT_EQ(list->GetString(static_cast<int>(i)), std::string(lengths[i], char('a' + i)));
  }
}

TEST_F(Xml, ANodesTextAndPackedAttributesKeepEachOther) {
  ElementPtr<TXMLLoad> load(New<TXMLLoad>());
  ElementPtr<TXML_NodeElement> node(New<TXML_NodeElement>());
  // Attributes and texts are set in turn, and the second text is much longer than the first, so a
  // text that grows must not damage the attributes set before it, nor the other way round.
  const std::string long_value(300, 'x'), long_text(200, 't');
  load->AddParam(node.get(), "a", "1");
  load->SetElementText(node.get(), "první");
  load->AddParam(node.get(), "b", long_value);
  EXPECT_EQ(node->GetText(), "první");
  load->SetElementText(node.get(), long_text);
  EXPECT_EQ(node->GetPropertyStringByName("Text"), long_text);
  // Shape turns the packed attributes into elements here; the checks after it look at the text in
  // that state.
  EXPECT_EQ(Shape(node.get()), "[a=1,b=" + long_value + "]");
  EXPECT_EQ(node->GetText(), long_text) << "the text stays when the attributes become elements";
  // Emptying the text must leave both attributes in place.
  node->SetPropertyStringByName("Text", "");
  EXPECT_EQ(node->GetText(), "");
  EXPECT_FALSE(node->GetNoAttributes());
  EXPECT_EQ(node->GetAttributes()->GetString(1), long_value);
}

// A node that has children when an attribute is read takes it into a list after them, as a
// list made on first use stands.
TEST_F(Xml, AnAttributeReadAfterChildrenGoesIntoTheList) {
  ElementPtr<TXMLLoad> load(New<TXMLLoad>());
  ElementPtr<TXML_NodeElement> node(New<TXML_NodeElement>());
  auto* child = New<TXML_NodeElement>();
  child->SetName("c");
  node->AddElement(child);
  // The name VALUE is one of those kept with "@", in small letters as well, so the shape shows
  // @value.
  load->AddParam(node.get(), "value", "1");
  load->AddParam(node.get(), "k", "2");
  EXPECT_EQ(Shape(node.get()), "c [@value=1,k=2]");
}

TEST(XmlText, Entities) {
  EXPECT_EQ(StrToXML("a\"&'<>b"), "a&quot;&amp;&apos;&lt;&gt;b");
  // Entity names are known in any mixture of capitals. A reference that cannot be decoded stays
  // letter for letter, so nothing of the text is lost: &#0;, &#xZZ; and an "&" without a name come
  // out as they went in.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"&lt;&GT;&Amp;&apos;&quot;", "<>&'\""},
      {"&#65;&#x42;", "AB"},
      {"&#8364;", "\x80"},       // the euro sign of Windows-1250
      {"&#x4E2D;", "&#x4E2D;"},  // no such character in Windows-1250: kept
      {"&nbsp; &", "&nbsp; &"},  // unknown, and a lone ampersand
      {"&#0; &#xZZ;", "&#0; &#xZZ;"},
      {"a & b; c", "a & b; c"},
  };
  for (const auto& [in, out] : table) EXPECT_EQ(XMLToStr(in), out) << in;
}

TEST_F(Xml, LevelSpaceString) {
  ElementPtr<TXMLSave> save(New<TXMLSave>());
  // Three entries give three characters: #9 is a tab, "*" a blank, and #x a blank as well.
  save->SetLevelSpaceString("#9,*,#x");
  EXPECT_EQ(save->GetLevelSpaceString(), "\t  ") << "#x is a blank, not character 20";
}

TEST_F(Xml, DtdModelAndTags) {
  ScratchDir::Put(
      dir.File("m.dtd"),
      "<!-- model -->\n<!ELEMENT doc (hlava,telo*)>\n<!ATTLIST doc verze CDATA>\n"
      "<!ELEMENT hlava EMPTY>\n<!ATTLIST hlava autor CDATA>\n<!ELEMENT telo (#PCDATA)>\n");
  ElementPtr<TXMLSaver> saver(New<TXMLSaver>());
  // The model belongs to the saver; the elements taken from it below are looked up in it and are
  // not freed here.
  TDTDModel* dtd = saver->GetDTD();
  dtd->LoadFromFile(FromHostPath(dir.File("m.dtd")));
  ASSERT_EQ(dtd->Error, 0);
  TDTDModelElement* doc = dtd->GetRootElement();
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->Name, "doc");
  // Child names are compared without regard to case, and a child that does not exist gives null
  // rather than a fault, as the search for x shows.
  EXPECT_TRUE(doc->DTDElementExists("HLAVA"));
  EXPECT_TRUE(doc->DTDElementExists("telo"));
  TDTDModelElement* hlava = doc->FindDTDElement("hlava");
  EXPECT_TRUE(hlava->Empty);
  EXPECT_EQ(hlava->FindDTDElement("x"), nullptr);
  EXPECT_EQ(hlava->GetAttributes()->GetNameAtIndex(0), "autor");
  // A value put into the model is written by the next start tag of that element. The attribute
  // verze has none and goes out as an empty value.
  hlava->GetAttributes()->SetStringByName("autor", "Já");
  saver->FileName = FromHostPath(dir.File("tags.xml"));
  saver->Start();
  saver->SaveHeader();
  saver->SaveDTDElementSTART(doc);
  // The model says hlava is EMPTY, so start and end together make one closed tag, <hlava
  // autor="Já"/>.
  saver->SaveDTDElementSTART(hlava);
  saver->SaveDTDElementEND(hlava);
  // The call without an argument works on the actual element, so doc is set again before its end
  // tag is written.
  dtd->SetActualElement(doc);
  saver->SaveActualDTDElementEND();
  saver->Finish();
  EXPECT_EQ(ScratchDir::Contents(dir.File("tags.xml")),
            std::string(kHeader) + "<doc verze=\"\">\r\n<hlava autor=\"Já\"/>\r\n</doc>\r\n");
  EXPECT_EQ(Xmllint(dir.File("tags.xml")), 0);
  // Takes the value set above out of the model again, so that a next tag does not carry it over.
  hlava->ClearAttributes();
  EXPECT_EQ(hlava->GetAttributes()->GetString(0), "");
  dtd->LoadFromFile(FromHostPath(dir.File("chybi.dtd")));
  EXPECT_EQ(dtd->Error, 1);
  // This saver has no model loaded and so no actual element; the call reports that through Error.
  ElementPtr<TXMLSaver> bare(New<TXMLSaver>());
  bare->SaveActualDTDElementSTART();
  EXPECT_EQ(bare->Error, 1);
}

// ---- against expat ----

struct Seen;
// gtest finds PrintTo by the type of its argument and uses it when a comparison fails, so a
// difference shows as path, attributes and text instead of raw bytes.
void PrintTo(const Seen& s, std::ostream* os);
// One element of a document in flat form. Both readers fill a list of these in the order of the
// start tags, and the comparison covers path, attribute order and text.
struct Seen {
  std::string path;  // names from the root, "/" between
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // blank runs as one blank; empty when all blank
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << s.path << " [";
  for (const auto& [n, v] : s.attributes) *os << n << "=" << v << ";";
  *os << "] '" << s.text << "'";
}

// "x  y" becomes "x y" and "  1  " becomes " 1 ". A string of blanks gives "" for a text, but with
// the flag false it stays one blank, as an attribute value of blanks has to.
std::string Collapse(const std::string& s, bool blank_is_empty = true) {
  std::string out;
  for (char c : s) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (blank && !out.empty() && out.back() == ' ') continue;
    out += blank ? ' ' : c;
  }
  return blank_is_empty && out.find_first_not_of(' ') == std::string::npos ? "" : out;
}

// The open elements are kept as indices into seen, innermost last. Pointers would break when the
// vector grows and moves its entries.
struct ExpatState {
  std::vector<Seen> seen;
  std::vector<size_t> open;
};

// expat calls this for an encoding it does not know itself. Answering 0 for another name makes it
// stop with an error; 1 means the map is filled.
int Windows1250(void*, const XML_Char* name, XML_Encoding* info) {
  if (std::string(name) != "Windows-1250" && std::string(name) != "windows-1250") return 0;
  for (int b = 0; b < 256; ++b) {
    const std::string u = AnsiToUtf8(std::string(1, char(b)));
    const auto* p = reinterpret_cast<const unsigned char*>(u.data());
    int cp = p[0];
    // Takes the code point out of the UTF-8 bytes. The letter č comes as C4 8D: 4 * 64 + 13 = 269.
    // The euro sign has three bytes, E2 82 AC: 2 * 4096 + 2 * 64 + 44 = 8364.
    if (u.size() == 2) cp = ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    if (u.size() == 3) cp = ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    info->map[b] = b < 128 ? b : cp;
  }
  info->data = nullptr;
  // One byte is one character here, so no function for longer sequences is needed, and there is no
  // data to release.
  info->convert = nullptr;
  info->release = nullptr;
  return 1;
}

std::vector<Seen> ReadWithExpat(const std::string& bytes) {
  ExpatState state;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &state);
  XML_SetUnknownEncodingHandler(parser, Windows1250, nullptr);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** atts) {
        auto& s = *static_cast<ExpatState*>(data);
        Seen e;
        // The parent's path is read from the innermost open element; the root has none and starts
        // without "/".
        e.path = (s.open.empty() ? "" : s.seen[s.open.back()].path + "/") + name;
        for (int i = 0; atts[i]; i += 2)
          e.attributes.push_back({atts[i], Utf8ToAnsi(Collapse(atts[i + 1], false))});
        // The size before push_back is the index the new element gets, so these two lines must
        // keep their order.
        s.open.push_back(s.seen.size());
        s.seen.push_back(e);
      },
      [](void* data, const XML_Char*) { static_cast<ExpatState*>(data)->open.pop_back(); });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    auto& s = *static_cast<ExpatState*>(data);
    // expat may hand over one text in several calls, so the pieces are joined and blanks are
    // collapsed only after parsing: a run could be split between two calls. Text after a child
    // joins the text before it.
    if (!s.open.empty()) s.seen[s.open.back()].text += std::string(text, size_t(length));
  });
  EXPECT_EQ(XML_Parse(parser, bytes.data(), int(bytes.size()), 1), XML_STATUS_OK)
      << XML_ErrorString(XML_GetErrorCode(parser));
  XML_ParserFree(parser);
  // expat speaks UTF-8, the trees here hold Windows-1250, so the text is converted for the
  // comparison.
  for (Seen& e : state.seen) e.text = Utf8ToAnsi(Collapse(e.text));
  return state.seen;
}

// Writes the node before its children, the order of expat's start tags, so the two lists can be
// compared entry by entry.
void Walk(TXML_NodeElement* node, const std::string& above, std::vector<Seen>& out) {
  Seen e;
  e.path = above.empty() ? node->Name : above + "/" + node->Name;
  // Null when the node has no attributes. The list is also a child, which the cast in the loop
  // below passes over.
  if (TStringListElement* list = node->AttributeList())
    for (int i = 0; i < list->ElementsCount(); ++i) {
      std::string name = list->GetNameAtIndex(i);
      // The names kept with an "@" (ID, VALUE, NAME) are the file's names without it.
      if (!name.empty() && name[0] == '@') name.erase(0, 1);
      e.attributes.push_back({name, list->GetString(i)});
    }
  e.text = node->GetText();
  out.push_back(e);
  for (int i = 0; i < node->ElementsCount(); ++i)
    if (auto* child = dynamic_cast<TXML_NodeElement*>(node->Get(i))) Walk(child, e.path, out);
}

TEST_F(Xml, TreesEqualWhatExpatReads) {
  // Texts stand before the first child: a later text of an element replaces an earlier
  // one here, where expat joins them. Blank runs are compared as one blank on both sides
  // (this reader collapses them).
  const std::vector<std::string> inputs = {
      std::string(kHeader) + "<a x=\"1\" y='2'><b>t</b><c/></a>",
      std::string(kHeader) + "<mapa>\r\n  <vrstva name=\"" + std::string("Lesní cesty") +
          "\" ID=\"3\">\r\n    <popis>" + std::string("Příliš žluťoučký") +
          "</popis>\r\n  </vrstva>\r\n</mapa>\r\n",
      std::string(kHeader) + "<r v=\"&lt;&amp;&gt;&quot;\">a &amp;   b &#65;<s t=\"&#x41;\"/></r>",
      std::string(kHeader) + "<!-- c --><r><!-- inner --><e   a = \"1\"  b='x  y'   /></r>",
      std::string(kHeader) + "<r>\n\t<x>  1  </x>\n<y value=\"  \"/></r>",
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    ElementPtr<TXML_FileElement> file = Load(input);
    std::vector<Seen> ours;
    Walk(Node(file.get(), 0), "", ours);
    // The first comparison is between the two readers on the same bytes; the one below is expat
    // against expat, before and after the writer.
    EXPECT_EQ(ours, ReadWithExpat(input));
    // What the writer makes of it reads the same once more, but for one difference of the
    // writer's layout: the text of an element with children stands on its start tag's line,
    // so the line end that follows joins it as a blank.
    const std::string saved = Save(file.get());
    std::vector<Seen> again = ReadWithExpat(saved);
    // For r with the text "a & b A" in front of s the saved file adds a line end, which expat
    // reads as "a & b A ". The blank is cut on both sides, as an input may have one of its own.
    for (Seen& e : again)
      if (!e.text.empty() && e.text.back() == ' ') e.text.pop_back();
    std::vector<Seen> first = ReadWithExpat(input);
    for (Seen& e : first)
      if (!e.text.empty() && e.text.back() == ' ') e.text.pop_back();
    EXPECT_EQ(again, first);
  }
}

// ---- files other readers write, and what the writer makes of them ----

std::string Fixture(const std::string& name) {
  // The directory comes from the build as a macro, so the test does not depend on where it is
  // started.
  return ScratchDir::Contents(std::string(ULMAR_TEST_DATA) + "/xml/" + name);
}

// Gives an empty list for a missing document or one without a root, so a failed reading shows as a
// difference and not as a crash.
std::vector<Seen> Tree(TXML_FileElement* file) {
  std::vector<Seen> out;
  if (file && file->ElementsCount() > 0) Walk(Node(file, 0), "", out);
  return out;
}

TEST_F(Xml, DeepNestingReadsWithoutRecursion) {
  // Far deeper than a reader that recursed per level could go; expat reads it.
  constexpr int kDepth = 100000;
  std::string deep = "<r>";
  for (int i = 0; i < kDepth; ++i) deep += "<n>";
  deep += "x";
  for (int i = 0; i < kDepth; ++i) deep += "</n>";
  deep += "</r>";
  ElementPtr<TXML_FileElement> file = Load(deep);
  int depth = 0;
  TXML_NodeElement* node = Node(file.get(), 0);
  // Goes down in a loop, because Walk would recurse once per level. The elements have no
  // attributes, so no list adds to the count and a single child is the next level.
  while (node && node->ElementsCount() == 1) {
    node = Node(node, 0);
    ++depth;
  }
  EXPECT_EQ(depth, kDepth);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->GetText(), "x");
  int expat_depth = 0, deepest = 0;
  XML_Parser parser = XML_ParserCreate(nullptr);
  // The handlers take one pointer, so both counters travel in a pair: the start tag raises the
  // current depth and keeps the maximum, the end tag lowers it.
  std::pair<int*, int*> depths{&expat_depth, &deepest};
  XML_SetUserData(parser, &depths);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char*, const XML_Char**) {
        auto* d = static_cast<std::pair<int*, int*>*>(data);
        *d->second = std::max(*d->second, ++*d->first);
      },
      [](void* data, const XML_Char*) { --*static_cast<std::pair<int*, int*>*>(data)->first; });
  EXPECT_EQ(XML_Parse(parser, deep.data(), int(deep.size()), 1), XML_STATUS_OK);
  XML_ParserFree(parser);
  // One more than the n elements, since r is a level too.
  EXPECT_EQ(deepest, kDepth + 1);
}

TEST_F(Xml, CdataIsTextTakenWhole) {
  // xmllint's canonical form writes the sections as escaped text.
  ElementPtr<TXML_FileElement> file = Load(Fixture("cdata.xml"));
  // The expected tree comes from expat reading the same document without sections.
  EXPECT_EQ(Tree(file.get()), ReadWithExpat(Fixture("cdata.c14n.xml")));
  TXML_NodeElement* r = Node(file.get(), 0);
  ASSERT_EQ(r->ElementsCount(), 3) << "no element c";
  EXPECT_EQ(Node(r, 0)->GetText(), "1>0 <c>");
  EXPECT_EQ(Node(r, 1)->Name, "d");
  EXPECT_EQ(Node(r, 2)->GetText(), "x < y");
  // Blank runs in a section stay as they are.
  ElementPtr<TXML_FileElement> blanks = Load("<a><![CDATA[ x  y\t]]></a>");
  // Unlike ordinary text, where a run of blanks reads as one, a section keeps its two blanks and
  // the tab.
  EXPECT_EQ(Node(blanks.get(), 0)->GetText(), " x  y\t");
  // A section longer than the pieces the file is read in.
  const std::string big(300000, '<');
  ElementPtr<TXML_FileElement> large = Load("<a><![CDATA[" + big + "]]></a>");
  // Compared inside EXPECT_TRUE so that a failure does not print both strings of 300000
  // characters.
  EXPECT_TRUE(Node(large.get(), 0)->GetText() == big);
  const std::string saved = Save(file.get());
  // The tree does not remember that the text came from a section, so it is written escaped.
  EXPECT_NE(saved.find("<b>1&gt;0 &lt;c&gt;</b>"), std::string::npos) << saved;
}

TEST_F(Xml, DeclaredEncodingsReadIntoWindows1250) {
  // The same document as xmllint wrote it in other encodings, and with a byte-order mark.
  const std::vector<Seen> expected = ReadWithExpat(Fixture("czech.c14n.xml"));
  // Checks the expected side first: an empty or wrongly converted list would make the comparisons
  // below worthless.
  ASSERT_EQ(expected[0].attributes[0].second, "Dílec 1");
  for (const char* name :
       {"czech.xml", "czech_1250.xml", "czech_latin2.xml", "czech_utf16.xml", "czech_bom.xml"}) {
    SCOPED_TRACE(name);
    ElementPtr<TXML_FileElement> file = Load(Fixture(name));
    EXPECT_EQ(Tree(file.get()), expected);
    // The message after << is evaluated only on failure, when there is a first entry to show.
    EXPECT_TRUE(protocol.empty()) << protocol.front();
  }
  // Without a declared encoding: UTF-8 when the file is UTF-8, else the system's own.
  ElementPtr<TXML_FileElement> utf8 = Load("<r>D\xC3\xADlec</r>", "plain.xml");
  EXPECT_EQ(Node(utf8.get(), 0)->GetText(), "Dílec");
  // The byte ED would open a UTF-8 sequence of three bytes, and the l behind it cannot continue
  // one. The file is therefore no UTF-8 and the byte is read as í.
  ElementPtr<TXML_FileElement> ansi = Load("<?xml version=\"1.0\"?><r>D\xEDlec</r>", "ansi.xml");
  EXPECT_EQ(Node(ansi.get(), 0)->GetText(), "Dílec");
}

TEST_F(Xml, CharactersWindows1250LacksAreSaidOncePerFile) {
  ElementPtr<TXML_FileElement> file = Load(Fixture("foreign.xml"));
  std::vector<Seen> expected = ReadWithExpat(Fixture("foreign.c14n.xml"));
  EXPECT_EQ(Tree(file.get()), expected);
  EXPECT_EQ(Node(file.get(), 0)->GetText(), "? and ?");
  // Two characters were replaced in the text alone, but there is a single message for the file.
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_EQ(protocol[0],
            "Znaky, které kódová stránka Windows-1250 nemá, jsou nahrazeny znakem \"?\"");
}

TEST_F(Xml, TheWriterWritesTheEncodingItDeclares) {
  // Read from UTF-8 (a numeric reference among the text), written in UTF-8 again.
  ElementPtr<TXML_FileElement> file = Load(Fixture("czech.xml"));
  const std::string saved = Save(file.get());
  // rfind with position 0 looks at the start alone, so this asks whether the file begins with the
  // declaration. It is the one that was read, not the default.
  EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u) << saved;
  EXPECT_NE(saved.find(AnsiToUtf8("Smrk ztepilý, kůra &amp; buk č")), std::string::npos) << saved;
  ElementPtr<TXML_FileElement> again = Load(saved, "again.xml");
  EXPECT_EQ(Tree(again.get()), Tree(file.get()));
  // An encoding without the letter: a reference stands for it; one that cannot be written:
  // the default declaration and its encoding.
  file->Header = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
  const std::string latin1 = Save(file.get(), "latin1.xml");
  // ISO-8859-1 has ý as FD but neither ů nor č, so those go out as &#367; and &#269;. Read again
  // they give the same tree.
  EXPECT_NE(latin1.find("Smrk ztepil\xFD, k&#367;ra &amp; buk &#269;"), std::string::npos)
      << latin1;
  EXPECT_EQ(Tree(Load(latin1, "latin1.xml").get()), Tree(file.get()));
  // UTF-16 after its byte-order mark, as it was read.
  ElementPtr<TXML_FileElement> utf16 = Load(Fixture("czech_utf16.xml"), "utf16.xml");
  const std::string wide = Save(utf16.get(), "utf16_out.xml");
  // The length 12 is given because the string holds zero bytes, at which it would otherwise end:
  // two bytes of mark and five characters of two bytes each.
  EXPECT_EQ(wide.rfind(std::string("\xFF\xFE<\0?\0x\0m\0l\0", 12), 0), 0u);
  EXPECT_EQ(Tree(Load(wide, "utf16_again.xml").get()), Tree(file.get()));
  // One header names an unknown encoding, the other is no declaration at all; both lead to the
  // default header with the text in Windows-1250.
  for (const char* header : {"<?xml version=\"1.0\" encoding=\"x-nic\"?>", "nic"}) {
    file->Header = header;
    const std::string fallback = Save(file.get(), "fallback.xml");
    EXPECT_EQ(fallback.rfind(kHeader, 0), 0u) << fallback;
    EXPECT_NE(fallback.find("Smrk ztepilý"), std::string::npos);
  }
}

TEST_F(Xml, EndTagsWithBlanks) {
  ElementPtr<TXML_FileElement> file = Load(Fixture("end_tag_blank.xml"));
  EXPECT_EQ(Tree(file.get()), ReadWithExpat(Fixture("end_tag_blank.c14n.xml")));
  EXPECT_EQ(Node(file.get(), 0)->GetText(), "hello");
}

TEST_F(Xml, AnUnquotedAttributeAloneIsDropped) {
  ElementPtr<TXML_FileElement> file = Load("<r>\n<ETZ VEK=35 ZAKM=\"8\" X='1'/>\n</r>");
  // Neither the document nor r has a list in front, so index 0 leads to r and then to ETZ.
  TStringListElement* attributes = Node(Node(file.get(), 0), 0)->GetAttributes();
  ASSERT_EQ(attributes->ElementsCount(), 2);
  EXPECT_EQ(attributes->GetNameAtIndex(0), "ZAKM");
  EXPECT_EQ(attributes->GetString(0), "8");
  EXPECT_EQ(attributes->GetString(1), "1");
  // The whole list is compared, so the intact ZAKM and X must not cause a box of their own.
  EXPECT_EQ(user->Texts(),
            std::vector<std::string>{"CHYBA při načítání atributu \"VEK\", nenalezen úvodní "
                                     "apostrof nebo uvozovka\r\nřádek č.2"});
}

TEST_F(Xml, TheWriterRefusesWhatIsNoXml) {
  struct Case {
    const char* name;
    std::string element, text, attribute, value, message;
  };
  // The text with character 1 is written as two literals because \x takes in as many hexadecimal
  // digits as follow, and "\x01b" would be the single character 1B.
  const std::vector<Case> cases = {
      {"a control character in a text", "r",
       "a\x01"
       "b",
       "", "", "Text obsahuje znak č. 1, který XML nepřipouští (prvek \"r\")"},
      {"a control character in a value", "r", "", "k", "\x1F",
       "Atribut \"k\" obsahuje znak č. 31, který XML nepřipouští (prvek \"r\")"},
      {"an element name with a blank", "dva slova", "", "", "",
       "Název prvku \"dva slova\" nelze zapsat do XML"},
      {"an attribute name with a blank", "r", "", "a b", "1",
       "Název atributu \"a b\" nelze zapsat do XML (prvek \"r\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Boxes of the case before would otherwise stand in the list compared below.
    user->Clear();
    ElementPtr<TXML_FileElement> file(New<TXML_FileElement>());
    auto* root = New<TXML_NodeElement>();
    root->SetName("koren");
    auto* node = New<TXML_NodeElement>();
    node->SetName(c.element);
    node->SetText(c.text);
    if (!c.attribute.empty()) node->GetAttributes()->AddNameString(c.attribute, c.value);
    // The faulty node lies below a sound root, so the refusal must come although the document
    // begins well.
    root->AddElement(node);
    file->AddElement(root);
    // Saved by hand, since the helper Save reads the written file and runs xmllint on it, and here
    // no file may come into being.
    ElementPtr<TXMLSave> save(New<TXMLSave>());
    save->SetInput(file.get());
    save->FileName = FromHostPath(dir.File("refused.xml"));
    save->DoIt();
    EXPECT_EQ(user->Texts(), std::vector<std::string>{c.message});
    // A refused document leaves nothing behind under the target name, not even the part before the
    // fault.
    EXPECT_FALSE(std::filesystem::exists(dir.File("refused.xml")));
  }
  // Czech names are names; tab, line end and blank indent, any other code is a blank.
  ElementPtr<TXML_FileElement> czech = Load("<les><porost výška=\"3\"><dřevina/></porost></les>");
  ElementPtr<TXMLSave> save(New<TXMLSave>());
  save->SetLevelSpaceString("#20,#9");
  EXPECT_EQ(save->GetLevelSpaceString(), " \t");
  save->SetInput(czech.get());
  save->FileName = FromHostPath(dir.File("cesky.xml"));
  save->DoIt();
  EXPECT_EQ(Xmllint(dir.File("cesky.xml")), 0);
  // The line of dřevina begins with the blank and tab of the level string, followed by the usual
  // two blanks; porost, directly below the root, has neither.
  EXPECT_EQ(ScratchDir::Contents(dir.File("cesky.xml")),
            std::string(kHeader) +
                "<les>\r\n<porost výška=\"3\">\r\n \t  <dřevina/>\r\n"
                "</porost>\r\n</les>\r\n");
}

}  // namespace
}  // namespace ulmar::test

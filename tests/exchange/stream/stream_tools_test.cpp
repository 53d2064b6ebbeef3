// The tools by name, as scripts use them, and model files on disk.
#include "exchange/stream/stream_tools.h"
#include "../stream_test_support.h"
#include "exchange/stream/exchange_errors.h"
#include "exchange/stream/model_stream_saver.h"
#include "exchange/stream/old_element_stream.h"
#include "exchange/stream/qov30_stream_loader.h"
#include "model/core/name_element.h"
#include "platform/files/paths.h"

namespace ulmar::test {
namespace {

using Tools = StreamTest;

// T may be a base of the named class, such as TTool, when a test needs no more than the common
// calls. The cast also yields null for a null element, so a name that creates nothing is reported
// too. The caller owns the result.
template <class T>
ElementPtr<T> Make(const std::string& className) {
  TElement* made = CreateElementByName(className);
  EXPECT_NE(dynamic_cast<T*>(made), nullptr) << className;
  return ElementPtr<T>(static_cast<T*>(made));
}

TEST_F(Tools, SaveAndLoadByNameWithPositionalFileNames) {
  ScratchDirectory dir;
  const std::string file = dir.File("projekt.jpv");
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  root->SetName("projekt");
  root->AddElement(New<TStreamItem>());
  {
    // The block ends the saving tool before the file is read, so the load has nothing but the file
    // to go by.
    auto save = Make<TTool>("TSave");
    save->SetPropertyNumber(0, file);
    save->SetInput(root.get());
    save->DoIt();
  }
  auto load = Make<TTool>("TLoad");
  load->SetNoProgress(true);         // no main tool here to take the messages
  load->SetPropertyNumber(2, file);  // every position names FileName
  EXPECT_EQ(load->GetPropertyStringByName("FileName"), file);
  load->DoIt();
  // The caller takes over the output; without this ElementPtr the tree would still be alive when
  // the fixture counts the elements in TearDown.
  ElementPtr<TElement> loaded(load->GetOutput());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetName(), "projekt");
  EXPECT_EQ(static_cast<TEntity*>(loaded.get())->ElementsCount(), 1);
  TUlmarClasses* classes = static_cast<TUlmarLoader*>(load.get())->GetLoadedClasses();
  ASSERT_NE(classes, nullptr);
  // The tree holds two elements of one class, so the list has one entry for each class met and not
  // for each element.
  ASSERT_EQ(classes->ElementsCount(), 1);
  EXPECT_EQ(classes->Get(0)->GetName(), "TStreamItem");
  load.reset();  // the tool does not own the tree
  EXPECT_EQ(loaded->GetName(), "projekt");
}

// A script's TSaver('x.ulm') and TLoader('x.ulm') name the file, not the default one.
TEST_F(Tools, OldStreamToolsTakeTheFileNameAsTheirPositionalParameter) {
  ScratchDirectory dir;
  const std::string file = dir.File("pozice.ulm");
  ElementPtr<TNameEntity> root(New<TNameEntity>());
  root->SetName("kořen");
  {
    auto saver = Make<TTool>("TSaver");
    saver->SetPropertyNumber(0, file);
    // The positional parameter of this tool ends up in the element's name, which is why other
    // tests choose the file with SetName.
    EXPECT_EQ(saver->GetName(), file);
    saver->SetInput(root.get());
    saver->DoIt();
  }
  auto loader = Make<TTool>("TLoader");
  // TLoad takes any of the positions tried above as the file name; here position 1 already names
  // no property.
  EXPECT_EQ(loader->NumberToPropertyName(1), "");
  loader->SetPropertyNumber(0, file);
  loader->DoIt();
  ElementPtr<TElement> loaded(loader->GetOutput());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetName(), "kořen");
}

TEST_F(Tools, OpeningErrors) {
  ScratchDirectory dir;
  const std::string foreign = dir.File("cizi.dat");
  // The file exists and is long enough for a four-letter signature, so it passes the existence
  // check and fails on its content: ABCD is neither ULM0 nor TPF0.
  WriteWholeFile(foreign, std::vector<uint8_t>{'A', 'B', 'C', 'D', 1, 0});
  struct Case {
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {"", "Chybné jméno souboru :  !"},
      {dir.File("není.ulm"), "Soubor " + dir.File("není.ulm") + " neexistuje!"},
      {foreign, foreign + " ... neznámý typ souboru"},
      // Messages show a path in the host's form, whatever form it was given in.
      {FromHostPath(dir.File("chybi.ulm")), "Soubor " + dir.File("chybi.ulm") + " neexistuje!"},
      {FromHostPath(foreign), foreign + " ... neznámý typ souboru"},
  };
  for (const Case& c : cases) {
    auto load = Make<TUlmarLoader>("TLoad");
    load->SetNoProgress(true);
    load->SetFileName(c.file);
    try {
      load->DoIt();
      // Reached when DoIt returns normally, which is a failure for each case in the table.
      ADD_FAILURE() << c.file;
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message(), c.message);
      // Two truth values are compared: the empty name must raise EBadStreamName, and each of the
      // other cases must raise an Exception that is not one.
      EXPECT_EQ(c.file.empty(), dynamic_cast<const EBadStreamName*>(&error) != nullptr);
    }
    EXPECT_EQ(load->GetOutput(), nullptr);
  }
}

TEST_F(Tools, OldElementStreamThroughTSaverAndTLoad) {
  ScratchDirectory dir;
  const std::string file = dir.File("stary.ulm");
  ElementPtr<TNameEntity> root(New<TNameEntity>());
  root->SetName("kořen");
  auto* x = New<TOwnerEntity>();
  auto* y = New<TOwnerEntity>();
  auto* shared = New<TOwnerEntity>();
  x->SetName("x");
  y->SetName("y");
  shared->SetName("s");
  root->AddElement(x);
  root->AddElement(y);
  // The same element goes under both x and y, which makes the tree a graph: the stream has to
  // store it once and refer to it the second time.
  x->AddElement(shared);
  y->AddElement(shared);
  {
    auto saver = Make<TTool>("TSaver");
    // A new saver already carries a default file name; SetName replaces it, so the test does not
    // write into the working directory.
    EXPECT_EQ(saver->GetName(), "ULMAR.ULM");
    saver->SetName(file);
    saver->SetInput(root.get());
    saver->DoIt();
  }
  // The size test comes first, so the index is valid. The first letter tells the formats apart:
  // the old stream starts with TPF0, the model stream with ULM0.
  EXPECT_EQ(ReadWholeFile(file).size() > 4 && ReadWholeFile(file)[0] == 'T', true);
  // TLoad is told nothing about the format and has to recognise the old stream from the file
  // itself.
  auto load = Make<TUlmarLoader>("TLoad");
  load->SetNoProgress(true);
  load->SetFileName(file);
  load->DoIt();
  ElementPtr<TElement> loaded(load->GetOutput());
  auto* entity = dynamic_cast<TNameEntity*>(loaded.get());
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->GetName(), "kořen");
  // Children are numbered before their parents: s is 0, x is 1, y is 2, and the root comes last
  // with 3.
  EXPECT_EQ(entity->ID, 3) << "IDs come from the file";
  ASSERT_EQ(entity->ElementsCount(), 2);
  auto* lx = static_cast<TEntity*>(entity->Get(0));
  auto* ly = static_cast<TEntity*>(entity->Get(1));
  EXPECT_EQ(lx->GetName(), "x");
  EXPECT_EQ(lx->ID, 1);
  // The pointers are compared, not the names: two equal copies of s would fail here.
  EXPECT_EQ(lx->Get(0), ly->Get(0));
  EXPECT_EQ(lx->Get(0)->GetName(), "s");
  EXPECT_EQ(lx->Get(0)->ID, 0);
}

TEST_F(Tools, OldStreamWithAnUnregisteredClassGivesNothingAndFreesWhatItRead) {
  ScratchDirectory dir;
  const std::string file = dir.File("neznamy.ulm");
  MemoryWriter bytes;
  TWriter out(bytes);
  out.WriteSignature("TPF0");
  out.WriteListBegin();
  // The first entry is of a known class, so the loader already holds an element when it meets
  // TNikdo and has something to free.
  out.WriteString("TElement");
  out.WriteInteger(0);
  out.WriteString("TNikdo");
  out.WriteInteger(1);
  out.WriteListEnd();
  WriteWholeFile(file, bytes.View());
  auto loader = Make<TTool>("TLoader");
  loader->SetName(file);
  // Unlike the opening errors above, this one does not leave DoIt as an exception: it reaches the
  // user as a message, and the output stays empty.
  loader->DoIt();
  EXPECT_EQ(loader->GetOutput(), nullptr);
  EXPECT_EQ(user->Texts(), std::vector<std::string>{"Neregistrovaný element: TNikdo"});
  // Created counts the elements alive beyond those at the start, so 1 leaves room for the loader
  // and not for the TElement it had read.
  EXPECT_EQ(Created(), 1u) << "only the tool";
}

TEST_F(Tools, Version30ClassNamesAndPositionalParameters) {
  // The old name is matched without regard to case, and the answer has the registered spelling; a
  // name with no counterpart comes back unchanged.
  EXPECT_EQ(Qov30ClassName("tfenralineprops"), "TFenraLineElement");
  EXPECT_EQ(Qov30ClassName("TFenraAreaProps"), "TFenraAreaElement");
  EXPECT_EQ(Qov30ClassName("TStreamItem"), "TStreamItem");
  auto loader = Make<TTool>("TQov30Loader");
  EXPECT_EQ(loader->NumberToPropertyName(0), "FileName");
  EXPECT_EQ(loader->NumberToPropertyName(1), "FenraElements");
  EXPECT_EQ(loader->NumberToPropertyName(2), "");
}

// A geometry whose property refers to a sister-format object is named after the object's
// attributes (stand-ins for both classes here).
TEST_F(Tools, Version30GeometryIsNamedAfterItsObject) {
  StreamBuilder s;
  s.Class("TStreamItem", 0, {{"Name", tkLString}, {"Link", tkClass}});
  s.Record(0, 0).Str(0, "objekt").End();
  // Index 1 is Link, and its value 0 is the number of the record above, which is also the one
  // child. The parent follows its child, so the root is the last record.
  s.Record(0, 1).Int(1, 0).End({0});
  const std::string bytes = s.Bytes();
  MemoryReader source(bytes);
  // Steps over the four letters of the signature; the loader is handed a reader that stands right
  // behind them.
  source.Skip(4);
  TReader in(source);
  Qov30StreamLoader loader(in, "v30.ulm");
  loader.ObjectClassName = "TStreamItem";
  loader.GeometryClassName = "TStreamItem";
  ElementPtr<TElement> root(loader.Run());
  auto* item = dynamic_cast<TStreamItem*>(root.get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetLink(), nullptr) << "not set";
  // TStreamItem has none of Druh, Barva, Znacka, Presnost: four empty texts.
  EXPECT_EQ(item->GetName(), ",,,");
}

}  // namespace
}  // namespace ulmar::test

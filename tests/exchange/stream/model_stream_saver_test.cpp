// What the saver writes: the layout byte for byte, what it leaves out, and its own record
// of what it has written.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "../stream_test_support.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "exchange/stream/old_element_stream.h"
#include "model/classes/class_definition.h"
#include "model/core/class_registry.h"
#include "model/core/name_element.h"

namespace ulmar::test {
namespace {

using Saver = StreamTest;

std::string Str(const std::string& s) { return std::string(1, '\x06') + char(s.size()) + s; }
std::string Int8(int8_t v) { return std::string("\x02", 1) + char(v); }

TEST_F(Saver, ElementWithoutChildrenGivesTheLayoutByteForByte) {
  ElementPtr<TNameElement> root(New<TNameElement>());
  root->SetName("Ab");
  const std::string expected =
      "ULM0" + Str("G ULMAR") + Str("4.0 BETA") + Str("No comment") + "\x01" +
      // class record: marker -1, name, class 0, every published property with its kind
      Int8(-1) + Str("TNameElement") + Int8(0) + "\x01" + Str("ID") + Int8(1) + Str("Name") +
      Int8(10) + Str("OwnersCount") + Int8(1) + Str("Size") + Int8(1) + Str("WholeSize") + Int8(1) +
      std::string(1, '\0') +
      // element record: class 0, element 0, Name (index 1), no children
      Int8(0) + Int8(0) + "\x01" + Int8(1) + Str("Ab") + std::string(1, '\0') + Int8(0) +
      std::string(1, '\0');
  EXPECT_EQ(AsText(ModelStreamBytes(root.get(), "a.ulm")), expected);
  EXPECT_EQ(root->ID, 0);
  EXPECT_TRUE(protocol.empty());
}

// A save reads the tree: an entity without a list of children is left without one (its
// Get answers none instead of raising the list's index error).
TEST_F(Saver, AnEntityWithoutChildrenIsLeftWithoutAList) {
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  auto* leaf = New<TStreamItem>();
  root->AddElement(leaf);
  ModelStreamBytes(root.get(), "a.ulm");
  EXPECT_NO_THROW(EXPECT_EQ(leaf->Get(0), nullptr));
}

TEST_F(Saver, LongStringsTakeTheLongForm) {
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  root->Text = std::string(300, 'x');
  const std::string bytes = AsText(ModelStreamBytes(root.get(), "a.ulm"));
  EXPECT_NE(bytes.find(std::string("\x0C\x2C\x01\x00\x00", 5) + root->Text), std::string::npos);
}

// Empty values stay out, so loading leaves the constructor's value; a char is always written.
TEST_F(Saver, EmptyValuesAreLeftOutAndCharsAreNot) {
  struct Case {
    const char* what;
    void (*set)(TStreamItem&);
    bool (*loaded)(const TStreamItem&);
  };
  const Case cases[] = {
      {"integer 0", [](TStreamItem& e) { e.Start = 0; },
       [](const TStreamItem& e) { return e.Start == 7; }},
      {"zero char", [](TStreamItem& e) { e.Letter = 0; },
       [](const TStreamItem& e) { return e.Letter == 0; }},
      {"NaN", [](TStreamItem& e) { e.Ratio = std::numeric_limits<double>::quiet_NaN(); },
       [](const TStreamItem& e) { return e.Ratio == 0; }},
      {"-0.0", [](TStreamItem& e) { e.Ratio = -0.0; },
       [](const TStreamItem& e) { return e.Ratio == 0 && !std::signbit(e.Ratio); }},
  };
  for (const Case& c : cases) {
    ElementPtr<TStreamItem> root(New<TStreamItem>());
    c.set(*root);
    const std::string bytes = AsText(ModelStreamBytes(root.get(), "a.ulm"));
    ElementPtr<TElement> loaded(LoadModelStream(bytes, "a.ulm"));
    auto* item = dynamic_cast<TStreamItem*>(loaded.get());
    ASSERT_NE(item, nullptr) << c.what;
    EXPECT_TRUE(c.loaded(*item)) << c.what;
  }
}

TEST_F(Saver, SharedChildIsWrittenOnceBeforeBothOwners) {
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  auto* a = New<TStreamItem>();
  auto* b = New<TStreamItem>();
  auto* shared = New<TStreamItem>();
  root->AddElement(a);
  root->AddElement(b);
  a->AddElement(shared);
  b->AddElement(shared);
  ModelStreamBytes(root.get(), "a.ulm");
  EXPECT_EQ(shared->ID, 0);
  EXPECT_EQ(a->ID, 1);
  EXPECT_EQ(b->ID, 2);
  EXPECT_EQ(root->ID, 3);
}

// A number left by an earlier walk must not stand for an element of this file.
TEST_F(Saver, ReferenceOutsideTheTreeWithAStaleNumberIsWrittenAsNone) {
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  ElementPtr<TStreamItem> outside(New<TStreamItem>());
  outside->ID = 0;  // what an earlier save left
  auto* child = New<TStreamItem>();
  root->AddElement(child);
  root->SetLink(outside.get());
  const std::string bytes = AsText(ModelStreamBytes(root.get(), "a.ulm"));
  EXPECT_TRUE(HasText("Saver Error: TStreamItem ClassProperty Link"));
  ElementPtr<TElement> loaded(LoadModelStream(bytes, "a.ulm"));
  EXPECT_EQ(static_cast<TStreamItem*>(loaded.get())->GetLink(), nullptr);
}

TEST_F(Saver, FreshTargetReferencedTwiceIsWrittenAsTwoCopies) {
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  ElementPtr<TStreamItem> fresh(New<TStreamItem>());  // no save has numbered it
  fresh->Amount = 5;
  fresh->AddElement(New<TStreamItem>());
  auto* a = New<TStreamItem>();
  auto* b = New<TStreamItem>();
  root->AddElement(a);
  root->AddElement(b);
  a->SetLink(fresh.get());
  b->SetLink(fresh.get());
  const std::string bytes = AsText(ModelStreamBytes(root.get(), "a.ulm"));
  EXPECT_EQ(fresh->ID, -1) << "written by value again next time";
  ElementPtr<TElement> loaded(LoadModelStream(bytes, "a.ulm"));
  auto* la = static_cast<TStreamItem*>(static_cast<TEntity*>(loaded.get())->Get(0));
  auto* lb = static_cast<TStreamItem*>(static_cast<TEntity*>(loaded.get())->Get(1));
  auto* copyA = static_cast<TStreamItem*>(la->GetLink());
  auto* copyB = static_cast<TStreamItem*>(lb->GetLink());
  ASSERT_NE(copyA, nullptr);
  ASSERT_NE(copyB, nullptr);
  EXPECT_NE(copyA, copyB);
  EXPECT_EQ(copyA->Amount, 5);
  EXPECT_EQ(copyA->ElementsCount(), 1);
  EXPECT_EQ(copyA->ID, -1);
  EXPECT_NE(copyA->Get(0), copyB->Get(0)) << "separate copies of the subtree too";
  // The links hold no ownership: the copies are the test's to free.
  copyA->Free();
  copyB->Free();
}

TEST_F(Saver, FailingSaveLeavesTheOldFile) {
  ScratchDirectory dir;
  const std::string file = dir.File("model.ulm");
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  root->Amount = 1;
  SaveModelStream(root.get(), file);
  const Bytes before = ReadWholeFile(file);
  root->Amount = 2;
  TStreamItem::FuseArmed = true;
  EXPECT_ANY_THROW(SaveModelStream(root.get(), file));
  EXPECT_EQ(ReadWholeFile(file), before);
}

// A file that holds the stream already keeps its inode (a replacing save renames a new one
// over it); any other content, of the same size too, is replaced.
TEST_F(Saver, AChangedStreamSaveLeavesAFileThatHoldsTheStream) {
  ScratchDirectory dir;
  const std::string file = dir.File("descriptor.ulm");
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  root->Amount = 1;
  auto inode = [&file] {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st.st_ino;
  };
  SaveChangedModelStream(root.get(), file);
  EXPECT_EQ(ReadWholeFile(file), ModelStreamBytes(root.get(), file)) << "made when missing";
  const auto first = inode();
  SaveChangedModelStream(root.get(), file);
  EXPECT_EQ(inode(), first) << "the same stream";

  root->Amount = 2;
  SaveChangedModelStream(root.get(), file);
  const Bytes second = ModelStreamBytes(root.get(), file);
  EXPECT_EQ(ReadWholeFile(file), second);
  const auto replaced = inode();
  EXPECT_NE(replaced, first);

  Bytes other = second;
  other.back() ^= 0xFF;
  WriteWholeFile(file, other);
  SaveChangedModelStream(root.get(), file);
  EXPECT_EQ(ReadWholeFile(file), second) << "the same size, other bytes";
}

// Both streams write through a symbolic link, keeping it, and refuse a target that is not a
// regular file (here a FIFO, which a renamed file would have replaced).
TEST_F(Saver, SaveWritesThroughLinksAndRefusesSpecialFiles) {
  ScratchDirectory dir;
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  root->SetName("uložený");
  using Save = void (*)(TElement*, const std::string&);
  const Save saves[] = {[](TElement* e, const std::string& f) { SaveModelStream(e, f); },
                        &SaveChangedModelStream, &SaveOldElementStreamFile};
  for (Save save : saves) {
    const std::string target = dir.File("target.ulm");
    const std::string link = dir.File("link.ulm");
    const std::string fifo = dir.File("fifo");
    std::remove(target.c_str());
    std::remove(link.c_str());
    std::remove(fifo.c_str());
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    save(root.get(), link);
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ElementPtr<TElement> loaded(LoadModelFile(target));
    ASSERT_NE(dynamic_cast<TStreamItem*>(loaded.get()), nullptr);
    EXPECT_EQ(loaded->GetName(), "uložený");

    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    EXPECT_THROW(save(root.get(), fifo), EFCreateError);
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
  }
}

TEST_F(Saver, ProgressEvery500ElementsOfALargeTree) {
  struct Recorder : StreamProgress {
    std::vector<std::string> calls;
    void Start(const std::string& name, int32_t min, int32_t max) override {
      calls.push_back("start " + name + " " + std::to_string(min) + ".." + std::to_string(max));
    }
    void Position(int32_t value) override { calls.push_back("at " + std::to_string(value)); }
    void Text(const std::string& text) override { calls.push_back(text); }
    void End() override { calls.push_back("end"); }
  } progress;
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  for (int i = 0; i < 1000; ++i) root->AddElement(New<TStreamItem>());
  ModelStreamBytes(root.get(), "big.ulm", &progress);
  const std::vector<std::string> expected{
      "start Ukládání modelu do souboru big.ulm -celkem 1001 Elementů 0..1001",
      "at 500",
      "Uloženo 500 elementů",
      "at 1000",
      "Uloženo 1000 elementů",
      "end"};
  EXPECT_EQ(progress.calls, expected);
}

// References to later records in each width of an integer: the numbers put in after the walk
// are those that a second walk, told them, writes.
TEST_F(Saver, LaterRecordsAreNumberedAsByASecondWalk) {
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  std::vector<TStreamItem*> items;
  for (int i = 0; i < 40000; ++i) items.push_back(New<TStreamItem>());
  for (TStreamItem* item : items) root->AddElement(item);
  items[0]->SetLink(items[39000]);
  items[1]->SetLink(items[300]);
  items[2]->SetLink(items[35000]);
  items[3]->SetLink(root.get());
  items[4]->SetLink(items[100]);
  items[39999]->SetLink(root.get());
  MemoryWriter once_bytes;
  TWriter once_out(once_bytes);
  ModelStreamSaver once(once_out);
  once.Run(root.get(), "f.ulm");
  ASSERT_EQ(once.ForwardNumbers(), (std::vector<int32_t>{39000, 300, 35000, 40000, 100, 40000}));
  MemoryWriter again_bytes;
  TWriter again_out(again_bytes);
  ModelStreamSaver again(again_out);
  again.SetQuiet(true);
  again.SetForwardNumbers(once.ForwardNumbers());
  again.Run(root.get(), "f.ulm");
  const std::string expected = AsText(again_bytes.TakeBytes());
  EXPECT_EQ(AsText(ModelStreamBytes(root.get(), "f.ulm")), expected);
  ScratchDirectory dir;
  const std::string file = dir.File("f.ulm");
  SaveModelStream(root.get(), file);
  EXPECT_EQ(AsText(ReadWholeFile(file)), expected) << "the file has the numbers put in";
  ElementPtr<TElement> loaded(LoadModelStream(expected, "f.ulm"));
  auto* loaded_root = dynamic_cast<TStreamItem*>(loaded.get());
  ASSERT_NE(loaded_root, nullptr);
  auto* first = dynamic_cast<TStreamItem*>(loaded_root->Get(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetLink(), loaded_root->Get(39000));
  EXPECT_EQ(dynamic_cast<TStreamItem*>(loaded_root->Get(3))->GetLink(), loaded_root);
}

// Without a progress bar the saver writes each record as its walk meets the element and
// starts over with a plan of the whole tree at a reference the walk cannot settle yet; with
// one it always plans first. Both must give the same stream, the same numbers and the same
// texts, told once.
TEST_F(Saver, OneWalkWritesWhatThePlannedWalkWrites) {
  struct Quiet : StreamProgress {
    void Start(const std::string&, int32_t, int32_t) override {}
    void Position(int32_t) override {}
    void Text(const std::string&) override {}
    void End() override {}
  } progress;
  struct Case {
    const char* name;
    int link_from;  // the item that links, -1 none
    int link_to;    // an item, -1 the root, -2 a fresh element outside, -3 a stale one
    const char* text;
  };
  const Case cases[] = {
      {"no references", -1, 0, nullptr},
      {"an earlier item", 5, 2, nullptr},
      {"the root, met but not written", 3, -1, nullptr},
      {"a later item", 2, 1500, nullptr},
      {"a fresh element outside, by value", 1200, -2, nullptr},
      {"a stale element outside", 1500, -3, "Saver Error: TStreamItem ClassProperty Link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementPtr<TStreamItem> root(New<TStreamItem>());
    std::vector<TStreamItem*> items;
    for (int i = 0; i < 2000; ++i) {
      items.push_back(New<TStreamItem>());
      items.back()->Amount = i;
      root->AddElement(items.back());
    }
    ElementPtr<TStreamItem> outside(New<TStreamItem>());
    outside->Amount = 77;
    if (c.link_to == -3) outside->ID = 4;  // what an earlier save left
    if (c.link_from >= 0)
      items[c.link_from]->SetLink(c.link_to >= 0    ? items[c.link_to]
                                  : c.link_to == -1 ? root.get()
                                                    : outside.get());
    protocol.clear();
    const std::string planned = AsText(ModelStreamBytes(root.get(), "a.ulm", &progress));
    const std::vector<int32_t> planned_ids{items[0]->ID, items[1999]->ID, root->ID};
    const int planned_texts = c.text ? CountText(c.text) : 0;
    protocol.clear();
    EXPECT_EQ(AsText(ModelStreamBytes(root.get(), "a.ulm")), planned);
    EXPECT_EQ((std::vector<int32_t>{items[0]->ID, items[1999]->ID, root->ID}), planned_ids);
    if (c.text) {
      EXPECT_EQ(planned_texts, 1);
      EXPECT_EQ(CountText(c.text), 1);
    }
    EXPECT_EQ(outside->ID, c.link_to == -3 ? 4 : -1);
  }
}

// A class of no registry: the saver registers it and says so once, also when its walk
// starts over.
class TUnlistedItem : public TStreamItem {
  ULMAR_CLASS(TUnlistedItem, TStreamItem)
  static void DescribeProperties(PropertyBuilder<TUnlistedItem>&) {}
};
ULMAR_DEFINE_CLASS(TUnlistedItem, "tests")

TEST_F(Saver, AClassOfNoRegistryIsToldOnceWhenTheWalkStartsOver) {
  ASSERT_EQ(GetUlmarClass("TUnlistedItem"), nullptr);
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  auto* unlisted = New<TUnlistedItem>();
  auto* later = New<TStreamItem>();
  root->AddElement(unlisted);
  root->AddElement(later);
  unlisted->SetLink(later);  // not met yet: the walk starts over
  const std::string bytes = AsText(ModelStreamBytes(root.get(), "a.ulm"));
  EXPECT_EQ(CountText("TUnlistedItem - Unknown class !"), 1);
  EXPECT_NE(GetUlmarClass("TUnlistedItem"), nullptr);
  ElementPtr<TElement> loaded(LoadModelStream(bytes, "a.ulm"));
  auto* copy = dynamic_cast<TUnlistedItem*>(static_cast<TEntity*>(loaded.get())->Get(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetLink(), static_cast<TEntity*>(loaded.get())->Get(1));
  UlmarClasses->FreeElement(UlmarClasses->GetUlmarClassByName("TUnlistedItem"));  // as it was
}

// Three properties stored on one condition, an element-valued one among them: the record
// asks the condition once for the first two and again after the element, whose target
// written by value runs other records.
class TConditionItem : public TStreamItem {
  ULMAR_CLASS(TConditionItem, TStreamItem)

  int32_t A = 0;
  int32_t B = 0;
  int32_t C = 0;
  bool Store = true;
  int Asks = 0;
  TElement* Other = nullptr;

  bool Stores() {
    ++Asks;
    return Store;
  }
  TElement* GetOther() { return Other; }
  void SetOther(TElement* other) { Other = other; }
  static void DescribeProperties(PropertyBuilder<TConditionItem>& b) {
    using U = TConditionItem;
    b.Integer("A", &U::A, &U::A).StoredIf(&U::Stores);
    b.Integer("B", &U::B, &U::B).StoredIf(&U::Stores);
    b.Element<TElement>("Other", &U::GetOther, &U::SetOther);
    b.Integer("C", &U::C, &U::C).StoredIf(&U::Stores);
  }
};
ULMAR_DEFINE_CLASS(TConditionItem, "tests")

TEST_F(Saver, ARecordAsksAConditionItsPropertiesShareOnceUpToAnElement) {
  RegisterUlmarClass(TConditionItem::StaticClass());
  struct Case {
    bool store;
    bool outside;  // the element-valued property names a fresh element outside the tree
  };
  for (const Case c :
       {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << c.store << c.outside);
    ElementPtr<TStreamItem> root(New<TStreamItem>());
    ElementPtr<TNameElement> outside(New<TNameElement>());
    TNameElement* target = outside.get();
    if (!c.outside) {
      target = New<TNameElement>();
      root->AddElement(target);
    }
    target->SetName("target");
    std::vector<TConditionItem*> items;
    for (int k = 0; k < 2; ++k) {
      auto* item = New<TConditionItem>();
      item->A = 1;
      item->B = 2;
      item->C = 3;
      item->Store = c.store;
      item->Other = target;
      root->AddElement(item);
      items.push_back(item);
    }
    const std::string bytes = AsText(ModelStreamBytes(root.get(), "a.ulm"));
    // The first record of the class also has its class record written, which reads the
    // conditions; a fresh target makes the walk start over.
    if (!c.outside) {
      EXPECT_EQ(items[1]->Asks, 2);
    }
    ElementPtr<TElement> loaded(LoadModelStream(bytes, "a.ulm"));
    auto* tree = dynamic_cast<TEntity*>(loaded.get());
    ASSERT_NE(tree, nullptr);
    const std::vector<int32_t> expected =
        c.store ? std::vector<int32_t>{1, 2, 3} : std::vector<int32_t>{0, 0, 0};
    for (int i = 0; i < tree->ElementsCount(); ++i) {
      auto* copy = dynamic_cast<TConditionItem*>(tree->Get(i));
      if (!copy) continue;
      EXPECT_EQ((std::vector<int32_t>{copy->A, copy->B, copy->C}), expected);
      ASSERT_NE(copy->Other, nullptr);
      EXPECT_EQ(copy->Other->GetName(), "target");
      if (c.outside) copy->Other->Free();  // each a copy of its own
    }
  }
  UlmarClasses->FreeElement(UlmarClasses->GetUlmarClassByName("TConditionItem"));
}

// A walk that starts over after the file has taken part of its stream cuts the file back.
TEST_F(Saver, FileOfAWalkStartedOverLateHoldsOnlyTheSecondStream) {
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  std::vector<TStreamItem*> items;
  for (int i = 0; i < 60000; ++i) {
    items.push_back(New<TStreamItem>());
    items.back()->Amount = 100000 + i;
    root->AddElement(items.back());
  }
  ElementPtr<TStreamItem> fresh(New<TStreamItem>());
  fresh->Amount = 5;
  items[59990]->SetLink(fresh.get());
  const Bytes expected = ModelStreamBytes(root.get(), "f.ulm");
  ASSERT_GT(expected.size(), size_t{512 * 1024}) << "beyond the file's buffer";
  ScratchDirectory dir;
  const std::string file = dir.File("f.ulm");
  SaveModelStream(root.get(), file);
  EXPECT_EQ(ReadWholeFile(file), expected);
  ElementPtr<TElement> loaded(LoadModelStream(AsText(expected), "f.ulm"));
  auto* last = dynamic_cast<TStreamItem*>(static_cast<TEntity*>(loaded.get())->Get(59990));
  ASSERT_NE(last, nullptr);
  auto* copy = dynamic_cast<TStreamItem*>(last->GetLink());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Amount, 5);
  copy->Free();
}

}  // namespace
}  // namespace ulmar::test

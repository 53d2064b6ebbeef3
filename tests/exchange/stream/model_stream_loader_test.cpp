// Streams written by other versions of the classes, failed records, and hostile bytes.
#include "exchange/stream/model_stream_loader.h"
#include "../stream_test_support.h"
#include "exchange/stream/exchange_errors.h"
#include "exchange/stream/model_stream_format.h"
#include "exchange/stream/model_stream_saver.h"
#include "exchange/stream/unknown_class_element.h"

namespace ulmar::test {
namespace {

using Loader = StreamTest;

// Gives null for null and for an element of another class, so a test can assert on the result
// before it reads fields.
TStreamItem* Item(TElement* e) { return dynamic_cast<TStreamItem*>(e); }
// The cast is unchecked: e has to be an entity.
TElement* Child(TElement* e, int i) { return static_cast<TEntity*>(e)->Get(i); }

TEST_F(Loader, LostPropertiesAndChangedKindsAreReportedAndTheRestLoads) {
  StreamBuilder s;
  s.Class("TStreamItem", 0,
          {{"Amount", tkInteger},
           {"Vanished", tkFloat},
           {"Text", tkString},
           {"Small", tkLString},
           {"Name", tkLString}});
  // Each value belongs to the property at that index in the class record, not in today's class.
  // The values of Vanished and Small are of no use, yet the loader has to read past them to reach
  // the ones that follow.
  s.Record(0, 0).Int(0, 5).Float(1, 1.5).Str(2, "abc").Str(3, "xyz").Str(4, "první").End();
  s.Record(0, 1).Int(0, 6).End({0});
  ElementPtr<TElement> root(LoadModelStream(s.Bytes(), "d.ulm"));
  ASSERT_NE(Item(root.get()), nullptr);
  EXPECT_EQ(Item(root.get())->Amount, 6) << "the stream stays in step after skipped values";
  TStreamItem* first = Item(Child(root.get(), 0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Amount, 5);
  EXPECT_EQ(first->Text, "abc") << "short string into long string";
  EXPECT_EQ(first->Small, 0) << "a kind that does not fit is not set";
  EXPECT_EQ(first->GetName(), "první");
  const std::vector<std::string> expected{"TStreamItem lost property: Vanished",
                                          "TStreamItem property \"Small\" type error: 10"};
  // The whole list is compared, so the short string in Text must not be reported and no message
  // may come twice.
  EXPECT_EQ(protocol, expected);
}

TEST_F(Loader, UnknownClassKeepsItsTreeAndIsWrittenBack) {
  StreamBuilder s;
  s.Class("TGone", 0, {{"Name", tkLString}, {"Weight", tkInteger}, {"Other", tkClass}});
  s.Class("TStreamItem", 1, {{"Amount", tkInteger}});
  s.Record(1, 0).Int(0, 9).End();
  // Element 0 is named twice, as the value of Other and as a child. After saving and loading again
  // both must lead to the same object, which the comparison of Values[2] with Get(0) checks.
  s.Record(0, 1).Str(0, "ztracený").Int(1, 42).Int(2, 0).End({0});
  ElementPtr<TElement> root(LoadModelStream(s.Bytes(), "u.ulm"));
  auto* unknown = dynamic_cast<TUnknownClassElement*>(root.get());
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->GetName(), "ztracený");
  ASSERT_EQ(unknown->ElementsCount(), 1);
  EXPECT_EQ(Item(unknown->Get(0))->Amount, 9);
  EXPECT_EQ(CountText("TGone - Unknown class !"), 1);
  EXPECT_TRUE(HasText("TGone ? lost property: Weight"));
  EXPECT_TRUE(HasText("TGone ? lost property: Other"));

  const std::string again = AsText(ModelStreamBytes(root.get(), "u.ulm"));
  ElementPtr<TElement> reloaded(LoadModelStream(again, "u.ulm"));
  auto* second = dynamic_cast<TUnknownClassElement*>(reloaded.get());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->OriginalClassName(), "TGone");
  ASSERT_EQ(second->Values.size(), 3u);
  EXPECT_EQ(second->Values[0].Item.Text, "ztracený");
  EXPECT_EQ(second->Values[1].Index, 1);
  EXPECT_EQ(second->Values[1].Item.Integer, 42);
  EXPECT_TRUE(second->Values[2].IsElement);
  EXPECT_EQ(second->Values[2].Element.Get(), second->Get(0));
  // The second save is held against the first save, not against the bytes built by hand, so it
  // shows that the stream settles after one round.
  EXPECT_EQ(AsText(ModelStreamBytes(reloaded.get(), "u.ulm")), again);
}

// Record 1 cannot be made; records after it keep their numbers.
TEST_F(Loader, FailedRecordKeepsItsPlaceInTheIndex) {
  struct Case {
    const char* what;
    int32_t failingClass;
    bool fragile;
    const char* text;
  };
  const Case cases[] = {{"no such class record", 7, false, "Loader Error: 7 Element 1"},
                        {"constructor fails", 1, true, "Loader Error: TFragileItem Element 1"}};
  for (const Case& c : cases) {
    protocol.clear();
    StreamBuilder s;
    s.Class("TStreamItem", 0, {{"Amount", tkInteger}, {"Link", tkClass}});
    s.Class("TFragileItem", 1, {});
    s.Record(0, 0).Int(0, 1).End();
    s.Record(c.failingClass, 1).Int(0, 99).End();
    s.Record(0, 2).Int(0, 2).End();
    // Child 1 is dropped, 0 and 2 remain, and Link still finds the element with Amount 2. If the
    // failed record gave up its number, 2 would point at this record itself.
    s.Record(0, 3).Int(0, 3).Int(1, 2).End({0, 1, 2});
    TFragileItem::Armed = c.fragile;
    ElementPtr<TElement> root(LoadModelStream(s.Bytes(), "f.ulm"));
    TStreamItem* item = Item(root.get());
    ASSERT_NE(item, nullptr) << c.what;
    ASSERT_EQ(item->ElementsCount(), 2) << c.what;
    EXPECT_EQ(Item(item->Get(0))->Amount, 1) << c.what;
    EXPECT_EQ(Item(item->Get(1))->Amount, 2) << c.what;
    EXPECT_EQ(item->GetLink(), item->Get(1)) << c.what;
    EXPECT_TRUE(HasText(c.text)) << c.what;
  }
}

TEST_F(Loader, FailedRootFailsTheLoadAndFreesWhatWasMade) {
  StreamBuilder s;
  s.Class("TStreamItem", 0, {{"Amount", tkInteger}});
  s.Class("TFragileItem", 1, {});
  s.Record(0, 0).Int(0, 1).End();
  // The last record is the root, and here it cannot be made although its child already has been.
  // With no tree to hand back, that child must be freed, which the count of 0 confirms.
  s.Record(1, 1).End({0});
  TFragileItem::Armed = true;
  EXPECT_THROW(LoadModelStream(s.Bytes(), "f.ulm"), EReadError);
  EXPECT_EQ(Created(), 0u);
}

TEST_F(Loader, CommandsAndNeverStoredPropertiesAreNotReplayed) {
  StreamBuilder s;
  s.Class("TStreamItem", 0,
          {{"Reset", tkEnumeration}, {"Hidden", tkInteger}, {"Amount", tkInteger}});
  // All three values are in the stream, but just Amount may be set. Applied staying at 0 shows
  // that loading did not carry out Reset.
  s.Record(0, 0).Int(0, 1).Int(1, 5).Int(2, 4).End();
  ElementPtr<TElement> root(LoadModelStream(s.Bytes(), "c.ulm"));
  EXPECT_EQ(Item(root.get())->Applied, 0);
  EXPECT_EQ(Item(root.get())->Hidden, 0);
  EXPECT_EQ(Item(root.get())->Amount, 4);
}

// Bad child numbers are dropped one by one and do not fail the load: of the four, number 0 is
// kept, as it is the one record that comes before record 1.
TEST_F(Loader, ChildNumbersOutsideTheEarlierRecordsAreSkipped) {
  StreamBuilder s;
  s.Class("TStreamItem", 0, {{"Amount", tkInteger}});
  s.Record(0, 0).Int(0, 1).End();
  s.Record(0, 1).End({5, 0, 1, -3});  // beyond, valid, itself, negative
  ElementPtr<TElement> root(LoadModelStream(s.Bytes(), "k.ulm"));
  ASSERT_EQ(static_cast<TEntity*>(root.get())->ElementsCount(), 1);
  EXPECT_EQ(Item(Child(root.get(), 0))->Amount, 1);
}

TEST_F(Loader, ReferenceToANumberNoRecordHasIsNone) {
  StreamBuilder s;
  s.Class("TStreamItem", 0, {{"Link", tkClass}});
  s.Record(0, 0).Int(0, 40).End();
  ElementPtr<TElement> root(LoadModelStream(s.Bytes(), "r.ulm"));
  // A reference that leads nowhere is reported and left null, and the load goes on.
  EXPECT_EQ(Item(root.get())->GetLink(), nullptr);
  EXPECT_TRUE(HasText("Loader Error: TStreamItem ClassProperty Link"));
}

TEST_F(Loader, EveryTruncationOfAValidStreamIsRefused) {
  ElementPtr<TStreamItem> tree(New<TStreamItem>());
  auto* child = New<TStreamItem>();
  // 300 characters are more than a short string can hold, so some of the cuts fall inside a long
  // string.
  child->Text = std::string(300, 'a');
  child->SetPart(New<TStreamItem>());
  tree->AddElement(child);
  tree->SetLink(child);
  const std::string bytes = AsText(ModelStreamBytes(tree.get(), "t.ulm"));
  // The saved tree is still alive, so the count to return to is this one and not 0. The ASSERT in
  // the loop stops at the first length that leaves an element behind.
  const size_t live = Created();
  for (size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_ANY_THROW(LoadModelStream(bytes.substr(0, length), "t.ulm")) << length;
    ASSERT_EQ(Created(), live) << length;
  }
}

TEST_F(Loader, HostileLengthsAndNestingAreRefused) {
  {
    StreamBuilder s;
    s.Class("TStreamItem", 0, {{"Text", tkLString}});
    s.Record(0, 0);
    s.Out().WriteInteger(0);
    s.Out().WriteValue(vaLString);
    // Announces 2147483632 bytes and supplies none of them.
    s.Out().Stream().WriteLE<uint32_t>(0x7FFFFFF0u);
    EXPECT_THROW(LoadModelStream(s.Bytes(), "h.ulm"), EReadError);
  }
  {
    StreamBuilder s;
    s.Class("TStreamItem", 0, {{"Link", tkClass}});
    // Each round opens one more element inside the Link of the one before, kMaxNestedLists + 2 in
    // all, which takes the nesting past the limit.
    for (int depth = 0; depth <= kMaxNestedLists + 1; ++depth) {
      s.Record(0, depth);
      s.Out().WriteInteger(0);
      s.Out().WriteInteger(kElementByValue);
      s.Out().WriteListBegin();
    }
    EXPECT_THROW(LoadModelStream(s.Bytes(), "h.ulm"), EReadError);
  }
  EXPECT_EQ(Created(), 0u);
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

TEST_F(Loader, ProgressEvery102400BytesOfTheStream) {
  struct Recorder : StreamProgress {
    std::vector<std::string> texts;
    int32_t max = 0;
    bool ended = false;
    void Start(const std::string& name, int32_t, int32_t m) override {
      texts.push_back(name);
      max = m;
    }
    void Position(int32_t) override {}
    void Text(const std::string& text) override { texts.push_back(text); }
    void End() override { ended = true; }
  } progress;
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  // 250 texts of 1000 bytes put the stream between 204800 and 307200 bytes, so two marks are
  // passed. With the text recorded by Start that makes the three texts expected below.
  for (int i = 0; i < 250; ++i) {
    auto* item = New<TStreamItem>();
    item->Text = std::string(1000, 'p');
    root->AddElement(item);
  }
  const std::string bytes = AsText(ModelStreamBytes(root.get(), "p.ulm"));
  ASSERT_GT(bytes.size(), 2 * 102400u);
  ASSERT_LT(bytes.size(), 3 * 102400u);
  ElementPtr<TElement> loaded(LoadModelStream(bytes, "p.ulm", &progress));
  ASSERT_EQ(progress.texts.size(), 3u);
  EXPECT_EQ(progress.texts[0], "Načítání modelu ze souboru p.ulm");
  EXPECT_EQ(progress.max, static_cast<int32_t>(bytes.size()));
  EXPECT_NE(progress.texts[1].find(" bytů z celkových " + std::to_string(bytes.size())),
            std::string::npos);
  EXPECT_TRUE(progress.ended);
}

}  // namespace
}  // namespace ulmar::test

// The entity's helpers for a named child created on first use and for replacing a held
// element.
#include "model_test_support.h"

namespace ulmar::test {
namespace {

// Opens the field helpers that setters and getters of held elements use.
class TFieldHolder : public TNameEntity {
  ULMAR_CLASS(TFieldHolder, TNameEntity)
  TWeakRef<TOwnerEntity> Field;
  // The first call creates the child and remembers it in Field. The reference is weak, so it is
  // the child list that holds the element.
  TOwnerEntity* Held(const char* name) { return HeldChild<TOwnerEntity>(Field, name); }
  void Replace(TOwnerEntity* element) { ReplaceHeld(Field, element); }
  void LetGo() { LetGoOfField(Field); }
};

}  // namespace

// This stands outside the unnamed namespace, which is closed for it and opened again below. The
// class can still be named here because the enclosing namespace sees the unnamed one's members.
ULMAR_DEFINE_CLASS(TFieldHolder, "named_child_test")

namespace {

using NamedChild = ModelTest;

// Name and class must both fit. A derived class is accepted, as TOwnerEntity is for TNameEntity,
// and the whole name has to match, so "unit" does not find UNITS.
TEST_F(NamedChild, FindsTheChildOfTheClassIgnoringLetterCase) {
  ElementPtr<TNameEntity> box(New<TNameEntity>());
  EXPECT_EQ(box->FindNamedChild<TNameEntity>("Units"), nullptr);
  EXPECT_EQ(box->Get(7), nullptr) << "searching made no child list";
  box->CreateElement("TOwnerElement", "Units");  // of another class: not taken
  TElement* units = box->CreateElement("TOwnerEntity", "UNITS");
  EXPECT_EQ(box->FindNamedChild<TNameEntity>("units"), units);
  EXPECT_EQ(box->FindNamedChild<TNameEntity>("unit"), nullptr);
}

TEST_F(NamedChild, IsCreatedOnFirstUseUnderItsNameAndFoundAfterwards) {
  ElementPtr<TNameEntity> box(New<TNameEntity>());
  // A TNameEntity is no TOwnerEntity, so this child cannot satisfy the call below, which appends a
  // second "Differences". That gives the count of 2 at the end.
  box->CreateElement("TNameEntity", "Differences");  // same name, other class
  auto* made = box->NamedChild<TOwnerEntity>("Differences");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetName(), "Differences");
  EXPECT_EQ(box->Get(box->GetLastIndex()), made);
  EXPECT_EQ(box->NamedChild<TOwnerEntity>("DIFFERENCES"), made);
  EXPECT_EQ(box->ElementsCount(), 2);
}

TEST_F(NamedChild, MayBeMadeOfAClassDerivedFromTheOneSearched) {
  ElementPtr<TNameEntity> box(New<TNameEntity>());
  // The first class is the one searched for, the second the one made when nothing is found. The
  // later call with TEntity alone finds the TOwnerEntity made here.
  TEntity* part = box->NamedChild<TEntity, TOwnerEntity>("Topics");
  EXPECT_EQ(part->ClassType(), TOwnerEntity::StaticClass());
  EXPECT_EQ(box->NamedChild<TEntity>("Topics"), part);
}

using ReplaceHeld = ModelTest;

TEST_F(ReplaceHeld, ReplacingAChildFreesTheOldAndHoldsTheNew) {
  ElementPtr<TNameEntity> box(New<TNameEntity>());
  TElement* old = box->CreateElement("TOwnerElement", "old");
  // Read while the element is alive: afterwards its pointer dangles, and only the handle can show
  // that it is gone.
  const THandle oldHandle = old->Handle();
  auto* fresh = New<TOwnerElement>();
  box->ReplaceChild(old, fresh);
  EXPECT_EQ(ElementByHandle(oldHandle), nullptr);
  EXPECT_EQ(box->ElementsCount(), 1);
  EXPECT_EQ(box->Get(0), fresh);
  box->ReplaceChild(fresh, fresh);  // the same: neither freed nor added again
  EXPECT_EQ(box->ElementsCount(), 1);
  EXPECT_EQ(fresh->GetOwnersCount(), 1);
  // A null replacement only removes the old child.
  box->ReplaceChild(fresh, nullptr);
  EXPECT_TRUE(box->NoElements());
}

TEST_F(ReplaceHeld, OldElementThatAnotherContainerKeepsIsOnlyDetached) {
  ElementPtr<TNameEntity> box(New<TNameEntity>());
  ElementPtr<TNameEntity> other(New<TNameEntity>());
  auto* shared = New<TOwnerElement>();
  box->AddElement(shared);
  other->AddElement(shared);
  // The element has a second container, so it loses one owner of two and is not freed.
  box->ReplaceChild(shared, nullptr);
  EXPECT_TRUE(box->NoElements());
  EXPECT_EQ(other->Get(0), shared);
  EXPECT_EQ(shared->GetOwnersCount(), 1);
}

TEST_F(ReplaceHeld, FieldIsHeldOnFirstUseReplacedAndLetGo) {
  ElementPtr<TFieldHolder> holder(New<TFieldHolder>());
  TOwnerEntity* held = holder->Held("Vars");
  EXPECT_EQ(held->GetName(), "Vars");
  EXPECT_EQ(holder->Held("Vars"), held);
  EXPECT_EQ(holder->ElementsCount(), 1);
  const THandle first = held->Handle();

  auto* next = New<TOwnerEntity>();
  // Field and the child list change together. The former element had no other container, so it is
  // freed and its handle finds nothing.
  holder->Replace(next);
  EXPECT_EQ(ElementByHandle(first), nullptr);
  EXPECT_EQ(holder->Field.Get(), next);
  EXPECT_EQ(holder->Get(0), next);
  holder->Replace(next);  // the same: kept
  EXPECT_EQ(holder->ElementsCount(), 1);

  holder->LetGo();
  EXPECT_EQ(holder->Field.Get(), nullptr);
  EXPECT_TRUE(holder->NoElements());
  // The field is already null here, so there is neither an old element to remove nor a new one to
  // add.
  holder->Replace(nullptr);
  EXPECT_TRUE(holder->NoElements());
}

}  // namespace
}  // namespace ulmar::test

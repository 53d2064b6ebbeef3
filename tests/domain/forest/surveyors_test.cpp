// Persons' names and the surveyors of forest units.
#include "domain/forest/forest_model.h"
#include "domain_test_support.h"

namespace ulmar::test {
namespace {

// Each test gets a fresh forest of one compartment with three stands, each holding a single stand
// group "1", and two surveyors told apart by name and PIN.
class Surveyors : public DomainTest {
protected:
  void SetUp() override {
    DomainTest::SetUp();
    model.reset(New<Tgis_ForestModel>());
    surveyors.reset(New<Tgis_Taxator_Collection>());
    a = Surveyor("Adam", 11);
    b = Surveyor("Bedřich", 22);
    // Compartment 1 with sub-compartment A (stands 1, 2) and B (stand 1).
    for (const char* path : {"A1", "A2", "B1"})
      model->CreateSkupina(1, 1, 1, std::string(1, path[0]), std::string(1, path[1]), "1");
    // Read only after the loop, because the model's actual compartment comes from the units
    // created there.
    odd = model->GetActualOddeleni();
  }
  void TearDown() override {
    model.reset();
    surveyors.reset();
    DomainTest::TearDown();
  }
  Tgis_Taxator* Surveyor(const char* name, int32_t pin) {
    auto* t = New<Tgis_Taxator>();
    t->SetFirstName(name);
    t->PIN = pin;
    surveyors->AddElement(t);
    return t;
  }
  // The lookups work through the model's current position: the compartment must be chosen before
  // the sub-compartment, and that before the stand. Every call therefore moves the model's
  // position.
  Tgis_Porost* Stand(const char* dilec, const char* porost) {
    model->GetOddeleniCislo(1);
    model->GetDilecName(dilec);
    return model->GetPorostName(porost);
  }

  ElementPtr<Tgis_ForestModel> model;
  ElementPtr<Tgis_Taxator_Collection> surveyors;
  // Plain pointers to elements held by the surveyors collection and the model, so they must not be
  // used after TearDown resets those.
  Tgis_Taxator* a = nullptr;
  Tgis_Taxator* b = nullptr;
  Tgis_Oddeleni* odd = nullptr;
};

// The steps build on each other: each Set_Taxator starts from the assignments left by the previous
// one, so they can't be reordered.
TEST_F(Surveyors, TheHighestLevelFromTheCompartmentDownDecides) {
  odd->Set_Taxator(a);
  Tgis_Porost* s = Stand("A", "1");
  EXPECT_EQ(s->GetTaxatorName(), "Adam");
  EXPECT_EQ(s->GetTaxPro(), "ODD");
  EXPECT_EQ(s->GetTaxatorPIN(), 11);
  // B for one stand: A leaves the compartment and goes to every other stand below it.
  s->Set_Taxator(b);
  EXPECT_EQ(odd->Get_Taxator(), nullptr);
  EXPECT_EQ(s->Get_Taxator(), b);
  EXPECT_EQ(s->GetTaxPro(), "POR");
  EXPECT_EQ(Stand("A", "2")->Get_Taxator(), a);
  EXPECT_EQ(Stand("B", "1")->Get_Taxator(), a);
  EXPECT_EQ(Stand("B", "1")->GetTaxPro(), "POR");
  Tgis_PorostniSkupina* group = static_cast<Tgis_PorostniSkupina*>(s->GetItemName("1"));
  EXPECT_EQ(group->GetPropertyStringByName("Taxator"), "Bedřich");
  EXPECT_EQ(group->GetTaxPro(), "POR");
  // A surveyor for a sub-compartment removes those of its stands and stand groups.
  // A for the stand group: B leaves its stand, so that A is in effect for the group.
  group->Set_Taxator(a);
  EXPECT_EQ(group->GetTaxPro(), "PSK");
  EXPECT_EQ(group->Get_Taxator(), a);
  // OwnTaxator reads what is set on the unit itself, while Get_Taxator gives the one in effect.
  // This stand has no other group to which B could be handed down.
  EXPECT_EQ(s->OwnTaxator(), nullptr);
  Tgis_Dilec* dilA = s->Get_Dilec();
  dilA->Set_Taxator(b);
  EXPECT_EQ(s->OwnTaxator(), nullptr);
  EXPECT_EQ(Stand("A", "2")->OwnTaxator(), nullptr);
  EXPECT_EQ(group->OwnTaxator(), nullptr);
  EXPECT_EQ(group->GetTaxPro(), "DIL");
  EXPECT_EQ(Stand("B", "1")->Get_Taxator(), a) << "another sub-compartment keeps its own";
  // Without any surveyor.
  dilA->Set_Taxator(nullptr);
  // The compartment lost its surveyor in the first step and the stand and group theirs later, so
  // no level is left to supply one.
  EXPECT_EQ(s->GetTaxatorName(), "-");
  EXPECT_EQ(s->GetTaxPro(), "?");
  EXPECT_EQ(s->GetTaxatorPIN(), 0);
}

TEST_F(Surveyors, OnlyForestUnitsAreTaken) {
  ElementPtr<TOwnerEntity> other(New<TOwnerEntity>());
  a->AddElement(other.get());
  EXPECT_EQ(a->ElementsCount(), 0);
  odd->Set_Taxator(a);
  // Set_Taxator has already put the compartment among the surveyor's elements.
  a->AddElement(odd);
  EXPECT_EQ(a->ElementsCount(), 1) << "a unit it holds is not added twice";
}

TEST_F(Surveyors, FullNames) {
  struct Case {
    const char* first;
    const char* second;
    bool swap;
    const char* full;
  };
  // The separating space is dropped only when the trailing part is empty: "X" with "" gives "X",
  // but swapped it gives " X".
  const Case cases[] = {{"X", "Y", false, "X Y"},
                        {"X", "Y", true, "Y X"},
                        {"", "Y", false, " Y"},
                        {"X", "", false, "X"},
                        {"X", "", true, " X"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full);
    ElementPtr<TPersonElement> p(New<TPersonElement>());
    p->FirstName = c.first;
    p->SecondName = c.second;
    p->SwapName = c.swap;
    EXPECT_EQ(p->GetFullName(), c.full);
    EXPECT_EQ(p->GetName(), c.full);
  }
  ElementPtr<TPersonElement> p(New<TPersonElement>());
  // Outer spaces are trimmed and the first run of spaces splits the name; the double space inside
  // the rest stays.
  p->SetName("  Jan   Amos  Komenský ");
  EXPECT_EQ(p->FirstName, "Jan");
  EXPECT_EQ(p->SecondName, "Amos  Komenský");
  // Must be set before SetFullName, which then takes the first word as the second name.
  p->SwapName = true;
  p->SetFullName("Novák Petr");
  EXPECT_EQ(p->FirstName, "Petr");
  EXPECT_EQ(p->SecondName, "Novák");
  p->SetPropertyStringByName("FirstName", "  Eva ");
  EXPECT_EQ(p->FirstName, "Eva");
}

}  // namespace
}  // namespace ulmar::test

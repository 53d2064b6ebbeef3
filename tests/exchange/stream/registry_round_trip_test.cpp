// Every registered class through the model stream and the old element stream: an instance
// with every stored read/write property away from its default (an element-valued one
// pointing to a shared child where the class is an entity), saved, loaded, compared and
// saved again. A class registered later is covered without a test of its own.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "../stream_test_support.h"
#include "exchange/stream/model_stream_format.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "exchange/stream/old_element_stream.h"
#include "model/core/class_registry.h"
#include "model/core/entity.h"
#include "model/core/model_loading.h"

namespace ulmar::test {
namespace {

using RegistryRoundTrip = StreamTest;

// The properties the model stream writes on this instance.
std::vector<const PropInfo*> StreamedProperties(TElement& element) {
  std::vector<const PropInfo*> streamed;
  for (const PropInfo* p : element.ClassType()->Properties())
    if (IsStreamedKind(p->Kind) && !p->Command && p->HasGetter() && p->HasSetter() &&
        p->IsStoredOn(element))
      streamed.push_back(p);
  return streamed;
}

// A concrete registered class that is, or derives from, `base`.
const ClassInfo* ConcreteClassOf(const ClassInfo* base) {
  if (!base) return nullptr;
  if (!base->IsAbstract()) return base;
  for (int i = 0; i < UlmarClasses->ElementsCount(); ++i) {
    auto* entry = dynamic_cast<TUlmarClass*>(UlmarClasses->Get(i));
    const ClassInfo* cls = entry ? entry->ElementClass : nullptr;
    if (cls && !cls->IsAbstract() && cls->InheritsFrom(base)) return cls;
  }
  return nullptr;
}

// An element-valued property whose target must first be taken in through a command of the
// class: the active tool is one of the technology's tools.
const std::unordered_map<std::string, std::string> kTakenInThrough{{"ActiveTool", "ToolToAdd"}};

// Stored properties whose setter keeps nothing by design, by the class that declares them: a
// source unit's keys are read from its file, the registry's sorting flag is only published; a
// stand group stores what it shows of its stand and of its parcel group's owner, a parcel
// part the title deed of its parcel, a forest-type unit the area of its geometry, an owner
// the kind and code that, unless fixed, its number gives; an ini element keeps only a section
// that its file has; a topology node writes its position only into the coordinate its first
// line end gives it.
const std::vector<std::string> kKeepsNothing{
    "TSourceUnitElement.Description", "TSourceUnitElement.Version", "TUlmarClasses.SortByName",
    "Tgis_PorostniSkupina.KATS", "Tgis_PorostniSkupina.ZVL_STATUT",
    "Tgis_PorostniSkupina.KAT_Poznamka", "Tgis_PorostniSkupina.VLASTNIK", "Tgis_ParcelaCast.LV",
    "Tgis_LT.Plocha", "Tgis_Majitel.MAJ_DRUH", "Tgis_Majitel.MAJ_KOD", "TIniFileElement.Section",
    "TNode.X", "TNode.Y", "TInterpretScript.Name", "TTimeElement.Interval",
    // A text without "condition,result" is ignored.
    "TITItem.Text"};

// The stream leaves out the empty value of a kind (0, "", none), so that a property reloads
// with what its constructor gave it: only other values can come back.
bool Empty(const PropValue& value) {
  if (const int32_t* n = std::get_if<int32_t>(&value)) return *n == 0;
  if (const long double* f = std::get_if<long double>(&value)) return *f == 0;
  if (const std::string* s = std::get_if<std::string>(&value)) return s->empty();
  return true;
}

const PropInfo* PropertyNamed(const ClassInfo* cls, const std::string& name) {
  for (const PropInfo* p : cls->Properties())
    if (p->Name == name) return p;
  return nullptr;
}

// Values that differ from `before`, in the order they are tried (empty ones are left out
// afterwards); a text may have to name a registered class.
std::vector<PropValue> AllCandidates(const TElement& element, const PropInfo& p,
                                     const PropValue& before) {
  const int32_t* number = std::get_if<int32_t>(&before);
  const int32_t n = number ? *number : 0;
  switch (p.Kind) {
    case tkInteger: return {n + 7, n + 1, n - 1, 1};
    case tkChar: return {static_cast<int32_t>(n == 'q' ? 'r' : 'q')};
    case tkEnumeration: {
      const int32_t count = p.EnumNames ? static_cast<int32_t>(p.EnumNames->size()) : 2;
      return {(n + 1) % std::max(count, 1)};
    }
    case tkSet: return {n ^ 1, n ^ 2};
    case tkFloat: {
      const long double* f = std::get_if<long double>(&before);
      return {(f ? *f : 0) + 1.0L / 3, 2.5L};
    }
    case tkString:
    case tkLString: {
      const std::string* s = std::get_if<std::string>(&before);
      // The last for a text that takes hexadecimal digits only.
      return {(s ? *s : std::string()) + "hodnota č. 1", element.ClassName(), "0102"};
    }
    default: return {};
  }
}

std::vector<PropValue> Candidates(const TElement& element, const PropInfo& p,
                                  const PropValue& before) {
  std::vector<PropValue> candidates = AllCandidates(element, p, before);
  std::erase_if(candidates, [&](const PropValue& v) { return Empty(v) || v == before; });
  return candidates;
}

// Gives `element` the first candidate that its setter keeps; whether one was kept.
bool SetAwayFromDefault(TElement& element, const PropInfo& p) {
  const PropValue before = p.Get(element);
  if (p.Kind == tkClass) {
    auto* entity = dynamic_cast<TEntity*>(&element);
    const ClassInfo* cls = ConcreteClassOf(p.ValueClass());
    if (!entity || !cls) return false;
    TElement* child = cls->Create();
    if (!child) return false;
    const PropValue target = HandleOf(child);
    auto through = kTakenInThrough.find(p.Name);
    const PropInfo* command = through != kTakenInThrough.end()
                                  ? PropertyNamed(element.ClassType(), through->second)
                                  : nullptr;
    if (command) {
      command->Set(element, target);
    } else {
      entity->AddElement(child);  // shared: a child and the property's target
    }
    if (p.Set(element, target) && p.Get(element) == target) return true;
    if (!command) entity->FreeElement(child);
    return false;
  }
  for (const PropValue& value : Candidates(element, p, before)) {
    if (!p.Set(element, value)) continue;
    const PropValue after = p.Get(element);
    if (after != before) return true;
  }
  return false;
}

std::string Describe(const PropValue& value) {
  if (const int32_t* n = std::get_if<int32_t>(&value)) return std::to_string(*n);
  if (const long double* f = std::get_if<long double>(&value)) return std::to_string(*f);
  if (const std::string* s = std::get_if<std::string>(&value)) return "\"" + *s + "\"";
  return "?";
}

// Walks both trees side by side (without recursion) and reports the first difference:
// classes, children and, when asked, names and property values (which may be properties);
// element-valued properties must name the corresponding element.
std::string Difference(TElement* original, TElement* loaded, bool properties = true) {
  std::unordered_map<const TElement*, TElement*> pairs;
  std::vector<std::pair<TElement*, TElement*>> todo{{original, loaded}};
  std::vector<std::pair<TElement*, TElement*>> walked;
  while (!todo.empty()) {
    auto [a, b] = todo.back();
    todo.pop_back();
    if (!a || !b) return "a missing element";
    if (auto found = pairs.find(a); found != pairs.end()) {
      if (found->second != b) return a->ClassName() + " shared differently";
      continue;
    }
    pairs[a] = b;
    walked.emplace_back(a, b);
    if (a->ClassName() != b->ClassName()) return a->ClassName() + " loaded as " + b->ClassName();
    if (properties && a->GetName() != b->GetName()) return a->ClassName() + " name " + b->GetName();
    auto* ea = dynamic_cast<TEntity*>(a);
    auto* eb = dynamic_cast<TEntity*>(b);
    const int count = ea ? ea->ElementsCount() : 0;
    if (count != (eb ? eb->ElementsCount() : 0))
      return a->ClassName() + " has " + std::to_string(eb ? eb->ElementsCount() : 0) +
             " children, not " + std::to_string(count);
    for (int i = count - 1; i >= 0; --i) todo.emplace_back(ea->Get(i), eb->Get(i));
  }
  if (!properties) return {};
  for (auto [a, b] : walked) {
    for (const PropInfo* p : StreamedProperties(*a)) {
      const PropValue va = p->Get(*a);
      const PropValue vb = p->Get(*b);
      if (p->Kind != tkClass) {
        if (va != vb)
          return a->ClassName() + "." + p->Name + " " + Describe(vb) + ", not " + Describe(va);
        continue;
      }
      TElement* ta = ElementByHandle(std::get<int32_t>(va));
      TElement* tb = ElementByHandle(std::get<int32_t>(vb));
      auto found = pairs.find(ta);
      const bool same = !ta ? !tb : found != pairs.end() ? found->second == tb : tb != nullptr;
      if (!same) return a->ClassName() + "." + p->Name + " names another element";
    }
  }
  return {};
}

// The concrete registered classes of the system, in registration order.
std::vector<const ClassInfo*> SystemClasses() {
  std::vector<const ClassInfo*> classes;
  for (int i = 0; i < UlmarClasses->ElementsCount(); ++i)
    if (auto* entry = dynamic_cast<TUlmarClass*>(UlmarClasses->Get(i)))
      // An abstract class has no instance of its own; its properties are checked on the
      // registered classes that derive from it. The classes of the persistence tests
      // themselves are theirs to check.
      if (const ClassInfo* cls = entry->ElementClass;
          cls && !cls->IsAbstract() && cls->UnitName() != "tests")
        classes.push_back(cls);
  return classes;
}

// An instance with every stored read/write property away from its default.
ElementPtr<TElement> AwayFromDefaults(const ClassInfo* cls) {
  ElementPtr<TElement> original(cls->Create());
  if (!original) return original;
  // As a loader would: what the setters store stays inside the model.
  TModelLoadingScope loading;
  // An element that is no entity has no child to point to: its element-valued properties
  // stay none.
  const bool entity = dynamic_cast<TEntity*>(original.get()) != nullptr;
  for (const PropInfo* p : StreamedProperties(*original)) {
    if (p->Kind == tkClass && !entity) continue;
    // A Boolean that starts true has only the empty value besides.
    if (p->Kind != tkClass && Candidates(*original, *p, p->Get(*original)).empty()) continue;
    const std::string declared = p->DeclaredIn->Name() + "." + p->Name;
    const bool keepsNothing =
        std::find(kKeepsNothing.begin(), kKeepsNothing.end(), declared) != kKeepsNothing.end();
    EXPECT_EQ(SetAwayFromDefault(*original, *p), !keepsNothing) << p->Name;
  }
  return original;
}

TEST_F(RegistryRoundTrip, EveryRegisteredClassLoadsEqualAndSavesToTheSameBytes) {
  int covered = 0;
  for (const ClassInfo* cls : SystemClasses()) {
    SCOPED_TRACE(cls->Name());
    ElementPtr<TElement> original = AwayFromDefaults(cls);
    ASSERT_NE(original.get(), nullptr);
    protocol.clear();
    const Bytes first = ModelStreamBytes(original.get(), "r.ulm");
    for (const std::string& text : protocol)
      EXPECT_EQ(text.find("Unknown class"), std::string::npos) << text;
    ElementPtr<TElement> loaded(LoadModelStream(AsText(first), "r.ulm"));
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_EQ(Difference(original.get(), loaded.get()), "");
    EXPECT_TRUE(ModelStreamBytes(loaded.get(), "r.ulm") == first) << "saved again, it differs";
    ++covered;
  }
  EXPECT_GT(covered, 50);
}

// The container bit the streams and walks ask says what the class tree says, for every class.
TEST_F(RegistryRoundTrip, EveryRegisteredClassTellsWhetherItIsAContainerAsItsClassTreeDoes) {
  for (const ClassInfo* cls : SystemClasses()) {
    SCOPED_TRACE(cls->Name());
    ElementPtr<TElement> element(cls->Create());
    ASSERT_NE(element.get(), nullptr);
    EXPECT_EQ(element->IsEntity(), cls->InheritsFrom(TEntity::StaticClass()));
    EXPECT_EQ(ElementAs<TEntity>(element.get()) != nullptr,
              dynamic_cast<TEntity*>(element.get()) != nullptr);
  }
}

Bytes OldStreamBytes(TElement* root) {
  MemoryWriter bytes;
  SaveOldElementStream(root, bytes);
  return bytes.TakeBytes();
}

// The old element stream writes what each element's own hooks keep, not its properties: the
// tree comes back with its classes and children, and saves to the same bytes. A name made
// from properties (a file's, a cadastral number's) is written but cannot come back: such a
// tree saves to the same bytes from its first load on.
TEST_F(RegistryRoundTrip, EveryRegisteredClassComesBackThroughTheOldStream) {
  int covered = 0;
  for (const ClassInfo* cls : SystemClasses()) {
    SCOPED_TRACE(cls->Name());
    ElementPtr<TElement> original = AwayFromDefaults(cls);
    ASSERT_NE(original.get(), nullptr);
    const size_t boxes = user->Texts().size();
    const Bytes first = OldStreamBytes(original.get());
    ElementPtr<TElement> loaded;
    try {
      MemoryReader source(first);
      loaded.reset(LoadOldElementStream(source));
    } catch (const Exception& e) {
      ADD_FAILURE() << e.Message();
      continue;
    }
    ASSERT_EQ(user->Texts().size(), boxes) << user->Texts().back();
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_EQ(Difference(original.get(), loaded.get(), false), "");
    const Bytes second = OldStreamBytes(loaded.get());
    if (loaded->GetName() == original->GetName()) {
      EXPECT_TRUE(second == first) << "saved again, it differs";
    } else {
      MemoryReader source(second);
      ElementPtr<TElement> again(LoadOldElementStream(source));
      ASSERT_NE(again.get(), nullptr);
      EXPECT_EQ(again->GetName(), loaded->GetName());
      EXPECT_TRUE(OldStreamBytes(again.get()) == second) << "saved a third time, it differs";
    }
    ++covered;
  }
  EXPECT_GT(covered, 50);
}

}  // namespace
}  // namespace ulmar::test

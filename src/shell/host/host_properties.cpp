// The host component's published properties and events in their declaration order, as
// the form designer streams them, and the component classes of the category "ULMAR".
#include <cstdint>
#include <stdexcept>

#include "model/text/number_text.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"
#include "shell/actions/ulmar_actions.h"
#include "shell/host/host_component.h"

namespace ulmar {

namespace {

using P = TUlmar01::Published;

// The spellings match what Flag's setter accepts, so text read from a flag can be written back
// unchanged.
std::string BoolText(bool value) { return value ? "True" : "False"; }

// A published boolean: read and written as "True" / "False" (any letter case).
P Flag(const char* name, bool (*get)(TUlmar01&), void (*set)(TUlmar01&, bool)) {
  P p;
  p.Name = name;
  p.Get = [get](TUlmar01& c) { return BoolText(get(c)); };
  // Without a setter Set stays empty, which SetPropertyText takes as read-only and answers with
  // false.
  if (set)
    p.Set = [set](TUlmar01& c, const std::string& text) {
      // The text is checked before set runs, so "1", "yes" or empty text throws and leaves the
      // component untouched.
      if (!AnsiSameText(text, "True") && !AnsiSameText(text, "False"))
        throw std::invalid_argument(text);
      set(c, AnsiSameText(text, "True"));
    };
  return p;
}

// Works on the member itself, so a write here runs no setter of the component.
P Integer(const char* name, int32_t TUlmar01::*field) {
  P p;
  p.Name = name;
  p.Get = [field](TUlmar01& c) { return std::to_string(c.*field); };
  p.Set = [field](TUlmar01& c, const std::string& text) {
    int64_t value = 0;
    // Parsing into 64 bits first lets the range test see an overflow: "2147483648" is refused
    // instead of wrapping to a negative number, while "-2147483648" still passes.
    if (!TryStrToInt(text, value) || value < INT32_MIN || value > INT32_MAX)
      throw std::invalid_argument(text);
    c.*field = int32_t(value);
  };
  return p;
}

// Reading takes the field directly even when writing goes through a setter, so the setter has to
// leave its result in that same field. No text is refused here.
P Text(const char* name, std::string TUlmar01::*field, void (TUlmar01::*set)(const std::string&)) {
  P p;
  p.Name = name;
  p.Get = [field](TUlmar01& c) { return c.*field; };
  p.Set = [field, set](TUlmar01& c, const std::string& text) {
    if (set)
      (c.*set)(text);
    else
      c.*field = text;
  };
  return p;
}

P Number(const char* name, double (TUlmar01::*get)(), void (TUlmar01::*set)(double)) {
  P p;
  p.Name = name;
  p.Get = [get](TUlmar01& c) { return FloatToStr((c.*get)()); };
  p.Set = [set](TUlmar01& c, const std::string& text) {
    // The test comes before the conversion, so the component's setter is not reached with text
    // that is no number.
    if (!StringIsFloat(text)) throw std::invalid_argument(text);
    (c.*set)(double(StrToExtended(text)));
  };
  return p;
}

// An event is listed by name only: its text is empty whether or not a handler is bound, and with
// Set left empty a write through SetPropertyText returns false.
P Event(const char* name) {
  P p;
  p.Name = name;
  p.Event = true;
  p.Get = [](TUlmar01&) { return std::string(); };
  return p;
}

// The order of the push_back calls is the published order, so a new entry belongs at its declared
// place, not simply at the end. The lambdas given to Flag must capture nothing, since it takes
// plain function pointers.
std::vector<P> MakeTable() {
  using C = TUlmar01;
  std::vector<P> t;
  t.push_back(Flag(
      "Active", [](C& c) { return c.GetActive(); }, [](C& c, bool v) { c.SetActive(v); }));
  t.push_back(Integer("Error", &C::Error));
  t.push_back(Text("Directory_Root", &C::Directory_Root, &C::SetDirectory_Root));
  t.push_back(Text("Directory_Script", &C::Directory_Script, &C::SetDirectory_Script));
  t.push_back(Text("Directory_Service", &C::Directory_Service, &C::SetDirectory_Service));
  t.push_back(Text("Directory_Store", &C::Directory_Store, &C::SetDirectory_Store));
  t.push_back(Text("Directory_Project", &C::Directory_Project, &C::SetDirectory_Project));
  // Built by hand because the value is a component, shown by its name, or as empty text when no
  // list is attached. It has no Set, so text cannot attach a list.
  P list;
  list.Name = "UlmarActionList";
  list.Get = [](C& c) { return c.GetUlmarActionList() ? c.GetUlmarActionList()->Name() : ""; };
  t.push_back(list);
  t.push_back(Integer("LHC", &C::LHC));
  t.push_back(Integer("ODDELENI", &C::ODDELENI));
  // The null setter makes Text assign these three fields directly, unlike the directories above.
  t.push_back(Text("DILEC", &C::DILEC, nullptr));
  t.push_back(Text("POROST", &C::POROST, nullptr));
  t.push_back(Text("SKUPINA", &C::SKUPINA, nullptr));
  t.push_back(Integer("par_KATASTR", &C::par_KATASTR));
  t.push_back(Integer("par_CISLO", &C::par_CISLO));
  t.push_back(Integer("par_PODLOMENI", &C::par_PODLOMENI));
  t.push_back(Flag(
      "SkupinaSelected", [](C& c) { return c.SkupinaSelected; },
      [](C& c, bool v) { c.SkupinaSelected = v; }));
  t.push_back(Flag(
      "ParcelaSelected", [](C& c) { return c.ParcelaSelected; },
      [](C& c, bool v) { c.ParcelaSelected = v; }));
  // The odd capitals are part of the published names; FindPublished ignores case, but a reader of
  // the table sees them exactly as written.
  for (const char* name :
       {"OnSelect", "OnNewModel", "OnNewDATA", "OnRastersChange", "OnMapsChange", "OnVrsChange",
        "OnContinualChanged", "OnContinualLoadStart", "OnContinualLoadEnd", "OnProjectionCHanged",
        "OnLengthChanged", "OnAreaChanged", "OnUserLHCAreaDialog", "OnSaveUserData",
        "OnMonitorCoordsChange", "OnMonitorLHCCHange", "OnMonitorParcelyCHange"})
    t.push_back(Event(name));
  t.push_back(Number("Scale", &C::GetScale, &C::SetScale));
  t.push_back(Number("CenterX", &C::GetCenterX, &C::SetCenterX));
  t.push_back(Number("CenterY", &C::GetCenterY, &C::SetCenterY));
  t.push_back(Flag(
      "NoProtocol", [](C& c) { return c.GetNoProtocol(); },
      [](C& c, bool v) { c.SetNoProtocol(v); }));
  t.push_back(Flag(
      "MonitorCoords", [](C& c) { return c.GetMonitorCoords(); },
      [](C& c, bool v) { c.SetMonitorCoords(v); }));
  t.push_back(Flag(
      "MonitorLHC", [](C& c) { return c.GetMonitorLHC(); },
      [](C& c, bool v) { c.SetMonitorLHC(v); }));
  t.push_back(Flag(
      "MonitorParcely", [](C& c) { return c.GetMonitorParcely(); },
      [](C& c, bool v) { c.SetMonitorParcely(v); }));
  t.push_back(Flag(
      "MonitorActive", [](C& c) { return c.GetMonitorActive(); },
      [](C& c, bool v) { c.SetMonitorActive(v); }));
  t.push_back(Flag(
      "Continual", [](C& c) { return c.GetContinual(); }, [](C& c, bool v) { c.SetContinual(v); }));
  t.push_back(Flag(
      "ClearIfLHCNotFound", [](C& c) { return c.ClearIfLHCNotFound; },
      [](C& c, bool v) { c.ClearIfLHCNotFound = v; }));
  t.push_back(Flag(
      "No_BDE", [](C& c) { return c.GetNo_BDE(); }, [](C& c, bool v) { c.SetNo_BDE(v); }));
  return t;
}

// The pointer leads into the static table, which stays unchanged once built, so it remains valid
// after the call. An unknown name gives null.
const P* FindPublished(const std::string& name) {
  for (const P& p : TUlmar01::PublishedProperties())
    if (AnsiSameText(p.Name, name)) return &p;
  return nullptr;
}

}  // namespace

// The table is built on the first call and shared by all components; entries hold no instance,
// which is why Get and Set receive one.
const std::vector<TUlmar01::Published>& TUlmar01::PublishedProperties() {
  static const std::vector<Published> table = MakeTable();
  return table;
}

// False covers an unknown name, an entry without Set and refused text alike. Only
// std::invalid_argument is turned into false; other exceptions from a component's setter reach the
// caller.
bool TUlmar01::SetPropertyText(const std::string& name, const std::string& text) {
  const Published* p = FindPublished(name);
  if (!p || !p->Set) return false;
  try {
    p->Set(*this, text);
  } catch (const std::invalid_argument&) {
    return false;
  }
  return true;
}

// An empty result is ambiguous: it can mean an unknown name, an event or a property whose text is
// empty.
std::string TUlmar01::GetPropertyText(const std::string& name) {
  const Published* p = FindPublished(name);
  return p ? p->Get(*this) : std::string();
}

// Each entry pairs a class name and category with a factory that passes on the owner, so a caller
// can create a component knowing only its name.
const std::vector<HostComponentClass>& HostComponentClasses() {
  static const std::vector<HostComponentClass> classes = {
      {"TUlmar01", "ULMAR", [](TComponent* owner) -> TComponent* { return new TUlmar01(owner); }},
      {"TUlmarActionList", "ULMAR",
       [](TComponent* owner) -> TComponent* { return new TUlmarActionList(owner); }},
  };
  return classes;
}

}  // namespace ulmar

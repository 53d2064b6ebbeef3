/*
 * Builds a filter of object kinds from a layer's properties and decides with it whether an element
 * passes. CreateFiltrDruhu stores the listed numbers under the type letter of the layer, and
 * OKDruh reads the named property of an element and looks its number up in that list.
 */
#include "exchange/sister/kind_filter.h"

#include <algorithm>

#include "model/classes/class_definition.h"
#include "model/values/value_lists.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFiltrDruhuObjektu, "FenRead")

void TFiltrDruhuObjektu::SetFiltr(char type, std::vector<int32_t> kinds) {
  kinds_[type] = std::move(kinds);
}

// A negative count is taken as 0 and stores an empty list, which is not the same as no list:
// nothing is found in it.
void TFiltrDruhuObjektu::SetFiltrByArray(char type, const int32_t* values, int count) {
  SetFiltr(type, std::vector<int32_t>(values, values + std::max(count, 0)));
}

const std::vector<int32_t>* TFiltrDruhuObjektu::GetFiltr(char type) const {
  auto found = kinds_.find(type);
  return found == kinds_.end() ? nullptr : &found->second;
}

// With the list 5, 7 and Exclude false, 5 passes and 6 does not; with Exclude true it is the other
// way round. A missing or unreadable number is treated like one not in the list. Once a number is
// read, a type without a list passes whatever Exclude says.
bool TFiltrDruhuObjektu::OKDruh(char type, TElement* element) {
  if (!element) return Exclude;
  const std::string text = element->GetPropertyStringByName(PropName);
  int64_t kind = 0;
  if (text.empty() || !TryStrToInt(text, kind)) return Exclude;
  const std::vector<int32_t>* list = GetFiltr(type);
  if (!list) return true;
  return std::find(list->begin(), list->end(), kind) != list->end() ? !Exclude : Exclude;
}

void TFiltrDruhuObjektu::DescribeProperties(PropertyBuilder<TFiltrDruhuObjektu>& b) {
  using F = TFiltrDruhuObjektu;
  b.Boolean("Exclude", &F::Exclude, &F::Exclude);
  b.String("PropName", &F::PropName, &F::PropName);
}

char TypeLetterOfLayerKind(const std::string& kind) {
  if (kind == "ARE") return 'P';
  if (kind == "PNT") return 'B';
  if (kind == "LIN") return 'L';
  if (kind == "TXT") return 'T';
  return 0;
}

TFiltrDruhuObjektu* CreateFiltrDruhu(const std::string& layer_kind, const TLayerProps& props) {
  for (const auto& [name, value] : props) {
    if (name.empty() || (name[0] != '!' && name[0] != '-')) continue;
    ElementPtr<TIntegerListElement> list(New<TIntegerListElement>());
    try {
      list->SetValuesString(value);
    } catch (const std::exception&) {
      return nullptr;
    }
    std::vector<int32_t> kinds;
    for (int i = 0; i < list->ElementsCount(); ++i) kinds.push_back(list->GetInteger(i));
    auto* filter = New<TFiltrDruhuObjektu>();
    // An unknown layer kind gives letter 0 and stores no list.
    if (const char type = TypeLetterOfLayerKind(layer_kind)) filter->SetFiltr(type, kinds);
    filter->PropName = UpperCase(name.substr(1));
    filter->Exclude = name[0] == '-';
    return filter;
  }
  return nullptr;
}

}  // namespace ulmar

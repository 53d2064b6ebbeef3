#pragma once
// The kind filter of a block layer: kinds by object type, kept or left out.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/core/name_element.h"
#include "model/tools/data_element.h"

namespace ulmar {

class TFiltrDruhuObjektu : public TOwnerElement {
  ULMAR_CLASS(TFiltrDruhuObjektu, TOwnerElement)

  bool Exclude = false;
  std::string PropName;

  void SetFiltr(char type, std::vector<int32_t> kinds);
  void SetFiltrByArray(char type, const int32_t* values, int count);
  const std::vector<int32_t>* GetFiltr(char type) const;
  void AddFilter() {}
  // The element's PropName as a whole number: in the list of the type (or no list) keeps it
  // unless Exclude; an empty or non-numeric value answers Exclude.
  bool OKDruh(char type, TElement* element);

  static void DescribeProperties(PropertyBuilder<TFiltrDruhuObjektu>& b);

private:
  std::map<char, std::vector<int32_t>> kinds_;
};

// A layer's property lines as name=value pairs.
using TLayerProps = TPropertyPairs;

// "ARE" 'P', "PNT" 'B', "LIN" 'L', "TXT" 'T', else 0.
char TypeLetterOfLayerKind(const std::string& kind);
// The first property named "!..." or "-..." makes the filter; none without one or when its
// value is not a list of whole numbers. The caller owns the result.
TFiltrDruhuObjektu* CreateFiltrDruhu(const std::string& layer_kind, const TLayerProps& props);

}  // namespace ulmar

/*
 * Describes the points and tables to the property system and keeps a point's name and number as
 * one value. The number is the stored part, and the name is made from it on request. A table
 * counts its active points anew at each call, so no counter has to follow changes to its children.
 */
#include "cartography/transform/identical_points.h"

#include <limits>

#include "model/core/model_loading.h"
#include "model/text/text_helpers.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TIDBod, "e_Transformation")
ULMAR_DEFINE_CLASS(TTransformationTable, "e_Transformation")

void TIDBod::DescribeProperties(PropertyBuilder<TIDBod>& b) {
  b.Float<long double>("cX", &TIDBod::cX, &TIDBod::cX);
  b.Float<long double>("cY", &TIDBod::cY, &TIDBod::cY);
  b.Float<long double>("cZ", &TIDBod::cZ, &TIDBod::cZ);
  b.Float<long double>("zX", &TIDBod::zX, &TIDBod::zX);
  b.Float<long double>("zY", &TIDBod::zY, &TIDBod::zY);
  b.Float<long double>("zZ", &TIDBod::zZ, &TIDBod::zZ);
  b.Float<long double>("OdchX", &TIDBod::OdchX, &TIDBod::OdchX);
  b.Float<long double>("OdchY", &TIDBod::OdchY, &TIDBod::OdchY);
  b.Float<long double>("OdchZ", &TIDBod::OdchZ, &TIDBod::OdchZ);
  b.Integer("Cislo", &TIDBod::Cislo, &TIDBod::Cislo);
  b.Float<long double>("Vaha", &TIDBod::Vaha, &TIDBod::Vaha);
  b.String("Comment", &TIDBod::Comment, &TIDBod::Comment);
  b.Boolean("Active", &TIDBod::Active, &TIDBod::Active);
}

void TIDBod::AfterConstruction() {
  inherited::AfterConstruction();
  // A point saved with weight 0 has no weight in the file; left at the constructed 1, it would
  // come back with full weight.
  if (ModelLoading()) {
    Vaha = 0;
    Active = false;
  }
}

std::string TIDBod::GetName() const { return IntToStr(Cislo); }

void TIDBod::SetName(const std::string& name) {
  // Parsed in 64 bits so that the range can be tested before narrowing: 3000000000 parses but does
  // not fit, and gives 0 instead of a wrapped number. A result of 0 therefore does not tell a bad
  // name from a real zero.
  int64_t number = 0;
  const bool fits = TryStrToInt(BezVnejsichMezer(name), number) &&
                    number >= std::numeric_limits<int32_t>::min() &&
                    number <= std::numeric_limits<int32_t>::max();
  Cislo = fits ? static_cast<int32_t>(number) : 0;
}

void TTransformationTable::DescribeProperties(PropertyBuilder<TTransformationTable>& b) {
  b.String("TransformationName", &TTransformationTable::TransformationName,
           &TTransformationTable::TransformationName);
  // Without a setter the count is read-only.
  b.Integer("ActivePointsCount", &TTransformationTable::ActivePointsCount, nullptr);
  b.Float<long double>("mX", &TTransformationTable::mX, &TTransformationTable::mX);
  b.Float<long double>("mY", &TTransformationTable::mY, &TTransformationTable::mY);
  b.Float<long double>("mZ", &TTransformationTable::mZ, &TTransformationTable::mZ);
  b.Float<long double>("mP", &TTransformationTable::mP, &TTransformationTable::mP);
}

int32_t TTransformationTable::ActivePointsCount() {
  int32_t count = 0;
  // Children of other classes are passed over by the cast, so a table may hold them without
  // affecting the count.
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* point = dynamic_cast<TIDBod*>(Get(i)); point && point->Active) ++count;
  return count;
}

}  // namespace ulmar

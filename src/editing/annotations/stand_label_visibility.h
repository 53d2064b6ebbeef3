#pragma once
// Keeps one visible stand label per forest stand: of the linked stand labels that a stand's
// several areas got, the first stays visible and the others are hidden. A stand on which a
// label is already hidden or unlinked was set by hand and is left alone. The result is told
// as named collections of stands in the output entity.
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

class TGeometryAnnotationCollection;
class TGeometryElementCollection;

class TSetPorostTextVisibility : public TTool {
  ULMAR_CLASS(TSetPorostTextVisibility, TTool)

  std::string SolvedText;
  std::string OutputText;
  std::string TouchedText;
  std::string Comment;

  TGeometryAnnotationCollection* GetGACollection() const;
  void SetGACollection(TGeometryAnnotationCollection* layer);
  TGeometryElementCollection* GetSolved() const { return solved_.Get(); }
  TGeometryElementCollection* GetTouched() const { return touched_.Get(); }

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TSetPorostTextVisibility>& b);

private:
  // The output entity and its collections; false (the output named by the problem) without
  // a layer or with an empty one.
  bool Prepare();

  TWeakRef<TGeometryElementCollection> touched_;
  TWeakRef<TGeometryElementCollection> solved_;
};

}  // namespace ulmar

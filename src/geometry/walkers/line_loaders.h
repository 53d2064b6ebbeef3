#pragma once
// Loaders: lines of chosen kinds into a collection, and line ends into the end-point tree.
#include <string>

#include "geometry/walkers/object_walkers.h"
#include "model/core/element_handles.h"
#include "model/values/value_lists.h"

namespace ulmar {

class TSpaceLineBegEndCell;

// Adds the lines below the input whose "DRUH" is one of the kinds (every line without a
// kinds list) to the tool's first parameter, a TPolyLineString.
class TNacitacLinii : public TProchazecLiniiGauge {
  ULMAR_CLASS(TNacitacLinii, TProchazecLiniiGauge)

  // The kinds list from the text (whole numbers); a text without one leaves no list.
  void SetDruhy(const std::string& text);
  bool JeMeziDruhy(TElement* line);
  void Process(TElement* e) override;
  TIntegerListElement* GetKinds() const { return kinds_.Get(); }

  static void DescribeProperties(PropertyBuilder<TNacitacLinii>& b);

private:
  TWeakRef<TIntegerListElement> kinds_;
};

// Files the begin and the end of every line below the input in a new end-point tree
// ("QTREE") over the rectangle of the source (the first parameter, else the input), which
// must be valid. An error ends the walk with the box "Error: Načítač linií do QTree".
// Output: the tree, which its taker owns.
class TReadLinesIntoQTree : public TProchazecLiniiGauge {
  ULMAR_CLASS(TReadLinesIntoQTree, TProchazecLiniiGauge)

  void DoIt() override;
  void Process(TElement* e) override;
  TSpaceLineBegEndCell* GetTree() const { return tree_.Get(); }

private:
  TWeakRef<TSpaceLineBegEndCell> tree_;
};

// The same for the lines of each container's first TPolyLineString child; the tree
// ("QTREE <class>") becomes a child of the source, whose rectangle may be empty.
class TReadLinesIntoQTreeDleTridy : public TProchazecLiniiDleTridy {
  ULMAR_CLASS(TReadLinesIntoQTreeDleTridy, TProchazecLiniiDleTridy)

  void DoIt() override;
  void Process(TElement* e) override;
  TSpaceLineBegEndCell* GetTree() const { return tree_.Get(); }

private:
  TWeakRef<TSpaceLineBegEndCell> tree_;
};

}  // namespace ulmar

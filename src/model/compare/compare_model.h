#pragma once
// Model comparison: two element trees walked side by side, each left element paired with a
// right one by name, by name and class, or by key properties, and the pairs' chosen
// properties compared. The result is a tree of compare nodes with a status per node.
//
// The nodes refer to the compared elements without owning them: freeing a result never
// touches the user's models, and an element freed meanwhile reads as none.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/compare/compare_rules.h"
#include "model/tools/tool.h"
#include "model/values/value_lists.h"

namespace ulmar {

enum TCompareStatus : uint8_t {
  csOK = 0,
  csLeftNotFound = 1,
  csRightNotFound = 2,
  csDifference = 3,
  csClassNotFound = 4,
};

enum TCompareType : uint8_t {
  ctCompareNames = 0,
  ctCompareNameAndClass = 1,
  ctCompareAll = 2,
};

template <>
struct EnumTraits<TCompareStatus> {
  static constexpr const char* TypeName = "TCompareStatus";
  static const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"csOK", "csLeftNotFound", "csRightNotFound",
                                                "csDifference", "csClassNotFound"};
    return names;
  }
};

template <>
struct EnumTraits<TCompareType> {
  static constexpr const char* TypeName = "TCompareType";
  static const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"ctCompareNames", "ctCompareNameAndClass",
                                                "ctCompareAll"};
    return names;
  }
};

inline constexpr const char* kDefaultCompareComment = "Comparing elements: ";
inline constexpr const char* kDefaultDifferencesText = "Difs: ";

class TCompareModel;

// The child nodes of a node.
class TCompareNodes : public TOwnerEntity {
  ULMAR_CLASS(TCompareNodes, TOwnerEntity)

  std::string GetName() const override { return "NODES"; }
  bool StoreName() const override { return false; }
};

class TCompareNode : public TOwnerEntity {
  ULMAR_CLASS(TCompareNode, TOwnerEntity)

  TCompareStatus Status = csOK;
  TCompareStatus GlobalStatus = csOK;  // csDifference when something below differs
  double ProgressPart = 0;

  // The root of the comparison; a compare model is its own.
  TCompareModel* GetCompareModel() const;
  void SetCompareModel(TCompareModel* model) { compare_model_ = model; }

  TElement* GetModel1() const { return model1_.Get(); }
  void SetModel1(TElement* element) { model1_ = element; }
  TElement* GetModel2() const { return model2_.Get(); }
  // Stores the right element; a compare model starts the comparison.
  virtual void SetModel2(TElement* element);
  std::string GetModel1Name() const;
  std::string GetModel2Name() const;

  // "Differences", created on first use.
  TStringListElement* GetErrProps();
  // Created on first use.
  TCompareNodes* GetNodes();
  int NodesCount();
  TCompareNode* GetNode(int index);  // none outside the nodes
  // A new node of the same comparison, appended to the nodes.
  virtual TCompareNode* NewNode();

  static void DescribeProperties(PropertyBuilder<TCompareNode>& b);

protected:
  TCompareNodes* FindNodes();
  TStringListElement* FindErrProps();

private:
  TWeakRef<TCompareModel> compare_model_;
  TWeakRef<TElement> model1_;
  TWeakRef<TElement> model2_;
};

class TCompareModel : public TCompareNode {
  ULMAR_CLASS(TCompareModel, TCompareNode)

  TCompareType CompareType = ctCompareNames;
  bool CompareThruDifference = false;
  int32_t Differences = 0;
  std::string Comment;
  std::string DifferencesText;
  double ActualIndex = 0;
  int32_t LastProgress = 0;

  TCompareModel();

  // "Compare Script" and "STOPC": found among the children or created; setting one lets
  // the old one go and holds the new one.
  TCompareClassModels* GetCompareScript();
  void SetCompareScript(TCompareClassModels* script);
  TCompareStops* GetStopClasses();
  void SetStopClasses(TCompareStops* stops);
  // The child tool that reports the progress.
  TTool* GetProgress();

  // Compares the left model with this one.
  void SetModel2(TElement* element) override;

  static void DescribeProperties(PropertyBuilder<TCompareModel>& b);

private:
  TCompareClassModels* FindCompareScript();
  TCompareStops* FindStopClasses();

  // The walk (compare_walk.cpp).
  void Compare();
  void CompareNode(TCompareNode* node);
  void CompareChildren(TCompareNode* node);
  void CompareUnmatched(TCompareNode* node);
  TElement* FindMatch(TCompareNode* node, TElement* left);
  bool KeysMatch(TInheritanceModel* rule, TElement* left, TElement* right);
  void CompareProperties(TCompareNode* node);
  void ReportProgress();
  void Match(TElement* right);
  bool Matched(const TElement* right) const;

  // The right elements paired in this comparison; a previous comparison's pairs count not.
  std::unordered_set<THandle> matched_;
  std::unordered_set<THandle> on_path_;  // the left elements being descended into
};

void RegisterCompareClasses();

}  // namespace ulmar

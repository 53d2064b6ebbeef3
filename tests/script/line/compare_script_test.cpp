/*
 * Runs a line script that creates a compare model under the active element, sets how nodes are
 * matched and compared, points it at two small trees and reads each node's status. The test then
 * looks at the same model from C++ for its status, its counter and one recorded difference, and
 * checks that both trees kept their children.
 */
#include "line/line_script_test_support.h"

#include "model/compare/compare_model.h"

namespace ulmar::test {
namespace {

using Lines = std::vector<std::string>;

TTestElem* Tree(TEntity* parent, const char* name,
                const std::vector<std::pair<const char*, int>>& children) {
  auto* root = New<TTestElem>();
  root->SetName(name);
  parent->AddElement(root);
  for (const auto& [child_name, value] : children) {
    auto* child = New<TTestElem>();
    child->SetName(child_name);
    child->I = value;
    root->AddElement(child);
  }
  return root;
}

TEST_F(LineScriptTest, AScriptBuildsCompareRulesAndComparesTwoModels) {
  TTestElem* left = Tree(R, "Left", {{"A", 1}, {"B", 3}});
  // The order differs from the left tree, so A can only be csOK if nodes are paired by Name, not
  // by position. D has no partner on the left.
  TTestElem* right = Tree(R, "Right", {{"B", 4}, {"A", 1}, {"D", 0}});
  const Lines result = Run({
      "ACTIVEELEMENT.CREATEELEMENT(TCompareModel, Cmp)",
      "M:TCompareModel",
      "M = ACTIVEELEMENT.Cmp",
      "M.CompareScript.NewClassName = 'TTestElem'",
      "M.CompareScript.ActualClassModel.NextKeyProperty = 'Name'",
      "M.CompareScript.ActualClassModel.NextProperty = 'I'",
      "M.CompareType = 'ctCompareAll'",
      "M.CompareThruDifference = 'True'",
      "M.Model1 = ACTIVEELEMENT.Left",
      "M.Model2 = ACTIVEELEMENT.Right",
      "M.Nodes.ELEMENT.Status",
  });
  EXPECT_EQ(result, (Lines{"csOK", "csDifference", "csLeftNotFound"}));
  auto* model = dynamic_cast<TCompareModel*>(R->FindElementClass(TCompareModel::StaticClass()));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetName(), "Left");  // the root node takes the left model's name
  EXPECT_EQ(model->GlobalStatus, csDifference);
  EXPECT_EQ(model->Differences, 0);  // compared through the difference, so not counted
  TCompareNode* b = model->GetNode(1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetModel2(), right->Get(0));
  // The recorded difference is left minus right: 3 - 4 = -1.
  EXPECT_EQ(b->GetErrProps()->GetStringByName("I"), "-1");
  // The compared models are untouched and still the world's.
  EXPECT_EQ(left->ElementsCount(), 2);
  EXPECT_EQ(right->ElementsCount(), 3);
  EXPECT_EQ(right->GetOwnersCount(), 1);
}

}  // namespace
}  // namespace ulmar::test

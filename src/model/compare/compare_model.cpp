/*
 * Publishes the properties of a tree of comparison nodes and makes the tree's parts on demand. A
 * node refers to two elements and keeps its subnodes in a TCompareNodes child; the root adds a
 * script, a stop list and a progress tool as further children. FindNodes, FindCompareScript and
 * FindStopClasses only look, while the matching getters add the child when it is absent, so
 * reading those properties can change the tree. NewNode hands the root on to each node it makes.
 */
#include "model/compare/compare_model.h"

#include "model/core/class_registry.h"

namespace ulmar {

// The macro turns the class token itself into the run-time name, so renaming the C++ class also
// changes what Name() returns.
ULMAR_DEFINE_CLASS(TCompareNodes, "e_CompareModel")
ULMAR_DEFINE_CLASS(TCompareNode, "e_CompareModel")
ULMAR_DEFINE_CLASS(TCompareModel, "e_CompareModel")

void RegisterCompareClasses() {
  RegisterUlmarClass(TCompareNodes::StaticClass());
  RegisterUlmarClass(TCompareNode::StaticClass());
  RegisterUlmarClass(TCompareModel::StaticClass());
}

// ---- a node ----

void TCompareNode::DescribeProperties(PropertyBuilder<TCompareNode>& b) {
  b.Enum<TCompareStatus>("Status", &TCompareNode::Status, &TCompareNode::Status);
  b.Enum<TCompareStatus>("GlobalStatus", &TCompareNode::GlobalStatus, &TCompareNode::GlobalStatus);
  // References to the user's models: a saved result must not carry them, and replaying
  // Model2 on loading would start a comparison.
  b.Element<TElement>("Model1", &TCompareNode::GetModel1, &TCompareNode::SetModel1).StoredNever();
  b.Element<TElement>("Model2", &TCompareNode::GetModel2, &TCompareNode::SetModel2).StoredNever();
  // Without a setter: the name is read from the element on each call and is empty when there is
  // none.
  b.String("Model1Name", &TCompareNode::GetModel1Name, nullptr).StoredNever();
  b.String("Model2Name", &TCompareNode::GetModel2Name, nullptr).StoredNever();
  b.Element<TStringListElement>("ErrProps", &TCompareNode::GetErrProps, nullptr).StoredNever();
  // The getter adds an empty list when the node has none, so even a generic read of this property
  // can add a child.
  b.Element<TCompareNodes>("Nodes", &TCompareNode::GetNodes, nullptr).StoredNever();
}

TCompareModel* TCompareNode::GetCompareModel() const {
  // With no root recorded, the node may be the root itself. The cast then returns it, or null for
  // a plain node.
  if (TCompareModel* model = compare_model_.Get()) return model;
  return dynamic_cast<TCompareModel*>(const_cast<TCompareNode*>(this));
}

void TCompareNode::SetModel2(TElement* element) { model2_ = element; }

std::string TCompareNode::GetModel1Name() const {
  TElement* element = GetModel1();
  return element ? element->GetName() : std::string();
}

std::string TCompareNode::GetModel2Name() const {
  TElement* element = GetModel2();
  return element ? element->GetName() : std::string();
}

TStringListElement* TCompareNode::FindErrProps() {
  // The child is known by this name alone, so it must match the one in GetErrProps.
  return FindNamedChild<TStringListElement>("Differences");
}

TStringListElement* TCompareNode::GetErrProps() {
  return NamedChild<TStringListElement>("Differences");
}

TCompareNodes* TCompareNode::FindNodes() {
  return static_cast<TCompareNodes*>(FindElementClass(TCompareNodes::StaticClass()));
}

TCompareNodes* TCompareNode::GetNodes() {
  if (TCompareNodes* nodes = FindNodes()) return nodes;
  auto* nodes = New<TCompareNodes>();
  AddElement(nodes);
  return nodes;
}

int TCompareNode::NodesCount() {
  // Looks without creating, so that counting a leaf's subnodes gives 0 and leaves it without a
  // list.
  TCompareNodes* nodes = FindNodes();
  return nodes ? nodes->ElementsCount() : 0;
}

TCompareNode* TCompareNode::GetNode(int index) {
  // This also covers a missing list: the count is then 0, every index is refused, and FindNodes()
  // below is not null.
  if (index < 0 || index >= NodesCount()) return nullptr;
  return dynamic_cast<TCompareNode*>(FindNodes()->Get(index));
}

TCompareNode* TCompareNode::NewNode() {
  auto* node = New<TCompareNode>();
  // Set before the node joins the list. Called on the root, GetCompareModel returns the root
  // itself; its child records that, and a grandchild made through the child gets the same root.
  node->SetCompareModel(GetCompareModel());
  GetNodes()->AddElement(node);
  return node;
}

// ---- the root ----

TCompareModel::TCompareModel()
    : Comment(kDefaultCompareComment), DifferencesText(kDefaultDifferencesText) {}

void TCompareModel::DescribeProperties(PropertyBuilder<TCompareModel>& b) {
  b.Element<TCompareClassModels>("CompareScript", &TCompareModel::GetCompareScript,
                                 &TCompareModel::SetCompareScript)
      .StoredNever();
  b.Element<TCompareStops>("StopClasses", &TCompareModel::GetStopClasses,
                           &TCompareModel::SetStopClasses)
      .StoredNever();
  b.Enum<TCompareType>("CompareType", &TCompareModel::CompareType, &TCompareModel::CompareType)
      .Default(ctCompareNames);
  b.Boolean("CompareThruDifference", &TCompareModel::CompareThruDifference,
            &TCompareModel::CompareThruDifference)
      .Default(0);
  b.Integer("Differences", &TCompareModel::Differences, &TCompareModel::Differences);
  b.String("Comment", &TCompareModel::Comment, &TCompareModel::Comment);
  b.String("DifferencesText", &TCompareModel::DifferencesText, &TCompareModel::DifferencesText);
}

TCompareClassModels* TCompareModel::FindCompareScript() {
  for (int i = 0; i < ElementsCount(); ++i) {
    TElement* child = Get(i);
    // The second test keeps a stop list from being returned as the script, whichever of the two
    // comes first among the children.
    if (child && child->Is<TCompareClassModels>() && !child->Is<TCompareStops>())
      return static_cast<TCompareClassModels*>(child);
  }
  return nullptr;
}

TCompareStops* TCompareModel::FindStopClasses() {
  return static_cast<TCompareStops*>(FindElementClass(TCompareStops::StaticClass()));
}

TCompareClassModels* TCompareModel::GetCompareScript() {
  if (TCompareClassModels* script = FindCompareScript()) return script;
  auto* script = New<TCompareClassModels>();
  script->SetName("Compare Script");
  AddElement(script);
  return script;
}

void TCompareModel::SetCompareScript(TCompareClassModels* script) {
  // A stop list is no compare script; it would be found as the stop list instead.
  if (script && script->Is<TCompareStops>()) return;
  // Uses the Find method because the getter would create a script only to have it replaced.
  ReplaceChild(FindCompareScript(), script);
}

TCompareStops* TCompareModel::GetStopClasses() {
  if (TCompareStops* stops = FindStopClasses()) return stops;
  auto* stops = New<TCompareStops>();
  stops->SetName("STOPC");
  AddElement(stops);
  return stops;
}

void TCompareModel::SetStopClasses(TCompareStops* stops) { ReplaceChild(FindStopClasses(), stops); }

TTool* TCompareModel::GetProgress() {
  for (int i = 0; i < ElementsCount(); ++i) {
    TElement* child = Get(i);
    // Compares the exact class, unlike Is, so a tool of a derived class is passed over even when
    // it bears this name.
    if (child && child->ClassType() == TTool::StaticClass() && child->GetName() == "Progress")
      return static_cast<TTool*>(child);
  }
  auto* tool = New<TTool>();
  // The name is what the loop above looks for; without it each call would add another tool.
  tool->SetName("Progress");
  AddElement(tool);
  return tool;
}

}  // namespace ulmar

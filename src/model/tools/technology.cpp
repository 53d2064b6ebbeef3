#include "model/tools/technology.h"

#include "model/core/message_kinds.h"
#include "model/tools/element_models.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTools, "tool")
ULMAR_DEFINE_CLASS(TTechnology, "tool")
ULMAR_DEFINE_CLASS(TSeqTechnology, "tool")
ULMAR_DEFINE_CLASS(TSelectTechnology, "tool")
ULMAR_DEFINE_CLASS(TIterateTechnology, "tool")

void TTechnology::DescribeProperties(PropertyBuilder<TTechnology>& b) {
  b.Element<TTool>("ActiveTool", &TTechnology::GetActiveTool, &TTechnology::SetActiveTool);
  b.Element<TTool>("ToolToAdd", nullptr, &TTechnology::AddToolProc).Command();
  b.Element<TToolModel>("NewToolByModel", nullptr, [](TTechnology& self, TToolModel* model) {
     self.CreateToolByModel(model);
   }).Command();
  b.Element<TTool>("ToolToFree", nullptr, &TTechnology::FreeTool).Command();
  b.Element<TTool>("ToolToRemove", nullptr, &TTechnology::RemoveTool).Command();
}

// ---- the list ----

TTools* TTechnology::KnownTools() {
  if (TTools* tools = Tools.Get()) return tools;
  // A loaded technology finds its list among its children.
  auto* tools = static_cast<TTools*>(FindElementClass(TTools::StaticClass()));
  Tools = tools;
  return tools;
}

TTools* TTechnology::GetTools() {
  KnownTools();
  // Held: the envelope's owner, where sub-tools' messages to owners come.
  return HeldChild<TTools>(Tools);
}

void TTechnology::SetTools(TTools* list) {
  if (Tools.Get() == list) return;
  LetGoOfField(Tools);
  Tools = list;  // the field only
}

TElement* TTechnology::GetTool(int index) { return GetTools()->Get(index); }
void TTechnology::PutTool(int index, TElement* tool) { GetTools()->Put(index, tool); }

bool TTechnology::GetNoTools() {
  TTools* tools = KnownTools();
  return !tools || tools->NoElements();
}

TElement* TTechnology::GetToolByName(const std::string& name) {
  TTools* tools = KnownTools();
  return tools ? tools->FindElementName(name) : nullptr;
}

TTool* TTechnology::AddTool(TTool* tool) {
  GetTools()->AddElement(tool);
  return tool;
}

void TTechnology::AddToolProc(TTool* tool) { AddTool(tool); }

TElement* TTechnology::CreateTool(const std::string& className, const std::string& name) {
  return GetTools()->CreateElement(className, name);
}

void TTechnology::InsertTool(int index, TTool* tool) { GetTools()->InsertElement(index, tool); }

void TTechnology::RemoveTool(TTool* tool) {
  if (TTools* tools = KnownTools()) tools->RemoveElement(tool);
}

void TTechnology::FreeTool(TTool* tool) {
  if (TTools* tools = KnownTools()) tools->FreeElement(tool);
}

void TTechnology::ExchangeFieldTool(TTool*& field, TTool* tool) {
  if (field == tool) return;  // letting it go first could destroy what is assigned
  if (field) {
    TTool* old = field;
    field = nullptr;
    FreeTool(old);
    AddTool(tool);
  } else if (tool && GetTools()->IndexOf(tool) < 0) {
    AddTool(tool);
  }
  field = tool;
}

// ---- the active tool ----

TTool* TTechnology::GetActiveTool() {
  TTools* tools = KnownTools();
  if (!tools || ActiveToolIndex < 0 || ActiveToolIndex >= tools->ElementsCount()) return nullptr;
  return dynamic_cast<TTool*>(tools->Get(ActiveToolIndex));
}

int TTechnology::GetActiveToolIndex() { return ActiveToolIndex; }

void TTechnology::SetActiveToolIndex(int index) {
  TTools* tools = KnownTools();
  const int count = tools ? tools->ElementsCount() : 0;
  ActiveToolIndex = index >= 0 && index < count ? index : -1;
}

void TTechnology::SetActiveTool(TTool* tool) {
  TTools* tools = KnownTools();
  SetActiveToolIndex(tools ? tools->IndexOf(tool) : -1);
}

// ---- the tools together ----

void TTechnology::on_tm_EndTask(TUlmarMessage*& message, bool& handled) {
  FreeTool(dynamic_cast<TTool*>(message->Sender.Get()));
  handled = true;
}

bool TTechnology::IsPossibleToQuit() {
  TTools* tools = KnownTools();
  if (!tools) return true;
  for (int i = 0; i < tools->ElementsCount(); ++i)
    if (auto* tool = dynamic_cast<TTool*>(tools->Get(i)))
      if (!tool->IsPossibleToQuit()) return false;
  return true;
}

bool TTechnology::ReadyForZeroActivity() {
  bool ready = inherited::ReadyForZeroActivity();
  if (TTools* tools = KnownTools())
    for (int i = 0; i < tools->ElementsCount(); ++i)
      if (auto* tool = dynamic_cast<TTool*>(tools->Get(i)))
        ready = tool->ReadyForZeroActivity() && ready;  // every tool is asked
  return ready;
}

void TTechnology::EndZeroActivity() {
  inherited::EndZeroActivity();
  if (TTools* tools = KnownTools())
    for (int i = 0; i < tools->ElementsCount(); ++i)
      if (auto* tool = dynamic_cast<TTool*>(tools->Get(i))) tool->EndZeroActivity();
}

void TTechnology::UpdateModel() {
  inherited::UpdateModel();
  if (TTools* tools = KnownTools())
    for (int i = 0; i < tools->ElementsCount(); ++i)
      if (auto* tool = dynamic_cast<TTool*>(tools->Get(i))) tool->UpdateModel();
}

// ---- building from a model ----

void TTechnology::CreateSelfByModel() {
  inherited::CreateSelfByModel();
  if (!DynamicTool) CreateDynamicPart();
}

void TTechnology::CreateDynamicPart() {
  TToolModel* model = GetSelfModel();
  if (!model || model->GetNoModelTools()) return;
  TEntity* models = model->GetModelTools();
  for (int i = 0; i < models->ElementsCount(); ++i)
    if (auto* toolModel = dynamic_cast<TToolModel*>(models->Get(i))) CreateToolByModel(toolModel);
}

void TTechnology::DestroyDynamicPart() {
  UpdateModel();
  if (TTools* tools = KnownTools()) tools->FreeAll();
}

TTool* TTechnology::CreateToolByModel(TToolModel* model) {
  if (!model || model->ElementClassName.empty()) return nullptr;
  const std::string& className = model->ElementClassName;
  const ClassInfo* cls = GetUlmarClass(className);
  if (!cls) {
    PostTextMsg(tm_AddToProtocol, "Unknown class: " + className, nullptr);
    return nullptr;
  }
  if (!cls->InheritsFrom(TTool::StaticClass())) {
    PostTextMsg(tm_AddToProtocol, "Class: " + className + " is not a Tool", nullptr);
    return nullptr;
  }
  auto* tool = static_cast<TTool*>(cls->Create());
  if (!tool) return nullptr;  // an abstract class has no constructor
  tool->SetName(model->GetName());
  AddTool(tool);
  if (!model->AttachToPropertyName.empty())
    SetPropertyLongIntByName(model->AttachToPropertyName, tool->Handle());
  tool->SetSelfModel(model);
  tool->CreateSelfByModel();
  return tool;
}

// ---- sequence ----

void TSeqTechnology::DoIt() {
  TTool::DoIt();
  if (NoElements()) return;
  TTools* tools = KnownTools();
  for (int i = 0; tools && i < tools->ElementsCount(); ++i) {
    auto* tool = dynamic_cast<TTool*>(tools->Get(i));
    if (!tool) continue;
    SetActiveTool(tool);
    tool->SetParameters(GetParameters());  // one parameters entity for all the tools
    tool->SetInput(GetInput());
    TWeakRef<TTool> running(tool);
    tool->DoIt();
    // A quit carried out while it ran (its progress processes messages) frees it: the
    // sequence has no output to go on with.
    if (!running.Get()) {
      SetActiveToolIndex(-1);
      return;
    }
    SetOutput(tool->GetOutput());
    SetInput(GetOutput());
    tools = KnownTools();
  }
}

void TSeqTechnology::HandleMessage(TUlmarMessage*& message, bool& handled) {
  inherited::HandleMessage(message, handled);
}

// ---- selection ----

void TSelectTechnology::DescribeProperties(PropertyBuilder<TSelectTechnology>& b) {
  b.Element<TTool>("ElseTool", &TSelectTechnology::GetElseTool, &TSelectTechnology::SetElseTool);
  b.Integer("SelIndex", &TSelectTechnology::SelIndex, &TSelectTechnology::SelIndex);
}

void TSelectTechnology::SetElseTool(TTool* tool) {
  if (!tool) return;
  ElseTool = tool;
  if (IndexOf(tool) < 0) AddElement(tool);  // a loaded model holds it as a child already
}

void TSelectTechnology::DoIt() {
  TTool* tool = nullptr;
  TTools* tools = KnownTools();
  if (tools && SelIndex >= 0 && SelIndex < tools->ElementsCount())
    tool = dynamic_cast<TTool*>(tools->Get(SelIndex));
  if (!tool) tool = ElseTool.Get();
  if (!tool) return;
  tool->SetInput(GetInput());
  TWeakRef<TTool> running(tool);
  tool->DoIt();
  if (running.Get()) SetOutput(tool->GetOutput());  // a tool freed while it ran gives none
}

// ---- iteration ----

void TIterateTechnology::TestIterace(bool&) {}
void TIterateTechnology::Iterate() {}

void TIterateTechnology::DoIt() {
  inherited::DoIt();
  bool again = false;
  TestIterace(again);
}

}  // namespace ulmar

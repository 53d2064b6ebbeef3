#include "model/tools/tool.h"

#include <unordered_map>

#include "model/core/message_kinds.h"
#include "model/tools/element_models.h"
#include "platform/application/application.h"
#include "platform/application/main_thread.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TParameters, "tool")
ULMAR_DEFINE_CLASS(TToolProperties, "tool")
ULMAR_DEFINE_CLASS(TProgressMessage, "tool")
ULMAR_DEFINE_CLASS(TTool, "tool")
ULMAR_DEFINE_CLASS(TResultTool, "tool")
ULMAR_DEFINE_CLASS(TBooleanTool, "tool")
ULMAR_DEFINE_CLASS(TOrdinalTool, "tool")

// ---- positional parameters by class ----

namespace {
std::unordered_map<const ClassInfo*, TPositionalNames>& PositionalTable() {
  static std::unordered_map<const ClassInfo*, TPositionalNames> table;
  return table;
}
}  // namespace

void SetClassPositionalNames(const ClassInfo* cls, TPositionalNames names) {
  if (!cls) return;
  if (names) {
    PositionalTable()[cls] = names;
  } else {
    PositionalTable().erase(cls);
  }
}

std::string ClassNumberToPropertyName(const ClassInfo* cls, int n) {
  const auto& table = PositionalTable();
  for (; cls; cls = cls->Parent()) {
    auto it = table.find(cls);
    if (it != table.end()) return it->second(n);
  }
  return {};
}

// ---- progress message ----

TProgressMessage* TProgressMessage::Create(int32_t code, TElement* sender, TElement* receiver) {
  auto* message = New<TProgressMessage>();
  message->Init(code, sender, receiver, nullptr, false);
  return message;
}

void TProgressMessage::DescribeProperties(PropertyBuilder<TProgressMessage>& b) {
  b.Integer("MaxProgress", &TProgressMessage::MaxProgress, &TProgressMessage::MaxProgress);
  b.Integer("Progress", &TProgressMessage::Progress, &TProgressMessage::Progress);
  b.Integer("MinProgress", &TProgressMessage::MinProgress, &TProgressMessage::MinProgress);
  b.String("ProcessName", &TProgressMessage::ProcessName, &TProgressMessage::ProcessName);
}

// ---- the tool ----

void TTool::DescribeProperties(PropertyBuilder<TTool>& b) {
  b.Element<TElement>("Input", &TTool::GetInput, &TTool::SetInput).StoredNever();
  b.Element<TElement>("Output", &TTool::GetOutput, &TTool::SetOutput).StoredNever();
  b.Boolean("Busy", &TTool::GetBusy, &TTool::SetBusy).StoredNever();
  b.Boolean("Idle", &TTool::GetIdle, &TTool::SetIdle).StoredNever();
  b.Boolean("ZeroActivity", &TTool::GetZeroActivity, &TTool::SetZeroActivity).StoredAlways();
  b.Boolean("HighActivity", &TTool::GetHighActivity, &TTool::SetHighActivity).StoredAlways();
  b.Boolean("InProgress", &TTool::GetInProgress, &TTool::SetInProgress).StoredNever();
  b.Boolean("BreakWork", &TTool::GetBreakWork, &TTool::SetBreak).StoredNever();
  b.Boolean("DynamicTool", &TTool::DynamicTool, &TTool::DynamicTool).StoredAlways();
  b.Element<TToolModel>("SelfModel", &TTool::GetSelfModel, &TTool::SetSelfModel).StoredNever();
  b.Integer("Error", &TTool::Error, &TTool::Error).StoredNever();
  b.Element<TElement>("NextParameter", nullptr, &TTool::AddNamedParameter).Command();
  b.Boolean("NoProgress", &TTool::GetNoProgress, &TTool::SetNoProgress).StoredAlways();
}

void TTool::SetState(TToolStatus bits, bool on) {
  if (on) {
    State = static_cast<TToolStatus>(State | bits);
  } else {
    State = static_cast<TToolStatus>(State & ~bits);
  }
}

void TTool::SetInput(TElement* element) { Input = element; }
void TTool::SetOutput(TElement* element) { Output = element; }

void TTool::HoldOutput(TElement* element) {
  TElement* old = GetOutput();
  if (old == element) return;
  Output = nullptr;
  if (element) AddElement(element);
  if (old) FreeElement(old);
  Output = element;
}

// -- parameters --

TEntity* TTool::GetParameters() { return HeldChild<TParameters>(Parameters); }

void TTool::SetParameters(TEntity* entity) { ReplaceHeld(Parameters, entity); }

bool TTool::GetNoParameters() {
  TEntity* parameters = Parameters.Get();
  return !parameters || parameters->NoElements();
}

void TTool::AddParameter(TElement* element) { GetParameters()->AddElement(element); }

void TTool::FreeParameter(TElement* element) {
  if (TEntity* parameters = Parameters.Get()) parameters->FreeElement(element);
}

void TTool::FreeParameters() {
  if (TEntity* parameters = Parameters.Get()) parameters->FreeAll();
}

TElement* TTool::GetParameter(int index) { return GetParameters()->Get(index); }

void TTool::PutParameter(int index, TElement* element) { GetParameters()->Put(index, element); }

TElement* TTool::GetNameParameter(const std::string& name) {
  TEntity* parameters = Parameters.Get();
  return parameters ? parameters->GetElement(name) : nullptr;
}

void TTool::SetNameParameter(const std::string& name, TElement* element) {
  GetParameters()->SetElement(name, element);
}

void TTool::AddNamedParameter(TElement* element) {
  if (element) SetNameParameter(element->GetName(), element);
}

// -- positional parameters --

std::string TTool::NumberToPropertyName(int n) { return ClassNumberToPropertyName(ClassType(), n); }

std::string TTool::GetPropertyNumber(int n) {
  const std::string name = NumberToPropertyName(n);
  return name.empty() ? std::string() : GetPropertyStringByName(name);
}

void TTool::SetPropertyNumber(int n, const std::string& text) {
  const std::string name = NumberToPropertyName(n);
  if (!name.empty()) SetPropertyStringByName(name, text);
}

// -- work, break and activity --

void TTool::DoIt() { SetState(st_FOCUSED, true); }

void TTool::SetBreak(bool flag) {
  if (flag) {
    SetState(st_BREAK, true);
  } else {
    SetState(st_BREAK | st_BREAK_AND_DOIT, false);
  }
}

bool TTool::IsPossibleToQuit() { return true; }

bool TTool::ReadyForZeroActivity() {
  SetZeroActivity(true);
  return !GetHighActivity();
}

void TTool::EndZeroActivity() { SetZeroActivity(false); }

void TTool::SetHighActivity(bool flag) {
  SetState(st_HighActivity, flag);
  if (!flag && GetZeroActivity()) PostMsg(tm_ZeroActivity, nullptr, nullptr, false);
}

// -- task messages --

void TTool::HandleMessage(TUlmarMessage*& message, bool& handled) {
  handled = false;
  inherited::HandleMessage(message, handled);
  if (handled || !message) return;
  switch (message->Message) {
    case tm_StartTask: on_tm_StartTask(message, handled); break;
    case tm_EndTask: on_tm_EndTask(message, handled); break;
    case tm_QuitTask: on_tm_QuitTask(message, handled); break;
    case tm_Done: on_tm_Done(message, handled); break;
    default: break;
  }
}

void TTool::on_tm_StartTask(TUlmarMessage*&, bool&) {}
void TTool::on_tm_EndTask(TUlmarMessage*&, bool&) {}
void TTool::on_tm_Done(TUlmarMessage*&, bool&) {}

// The owners free the tool on kind 1; the quit request itself stays unhandled.
void TTool::on_tm_QuitTask(TUlmarMessage*&, bool&) {
  if (!IsPossibleToQuit()) return;
  SetState(st_FOCUSED, false);
  PostMsgToOwners(tm_EndTask, nullptr, false);
}

// -- progress --

void TTool::StartProgress(const std::string& name, int32_t min, int32_t max) {
  if (GetNoProgress() || !IsMainThread()) return;
  TProgressMessage* message = TProgressMessage::Create(tm_StartProgress, this, nullptr);
  message->ProcessName = name;
  message->MinProgress = min;
  message->MaxProgress = max;
  message->Post();
  SetInProgress(true);
  Application().ProcessMessages();
}

void TTool::SetProgress(int32_t value) {
  if (!GetInProgress() || !IsMainThread()) return;
  TProgressMessage* message = TProgressMessage::Create(tm_Progress, this, nullptr);
  message->Progress = value;
  message->Post();
}

void TTool::SetMaxProgress(int32_t value) {
  if (!GetInProgress() || !IsMainThread()) return;
  TProgressMessage* message = TProgressMessage::Create(tm_MaxProgress, this, nullptr);
  message->MaxProgress = value;
  message->Post();
}

void TTool::SetProgressText(const std::string& text) {
  if (!GetInProgress() || !IsMainThread()) return;
  TUlmarTextMessage::Create(tm_ProgressText, this, nullptr, text)->Post();
}

void TTool::EndProgress() {
  if (!GetInProgress() || !IsMainThread()) return;
  TProgressMessage::Create(tm_EndProgress, this, nullptr)->Post();
  SetInProgress(false);
  Application().ProcessMessages();
}

void TTool::BeforeDestruction() {
  EndProgress();
  inherited::BeforeDestruction();
}

// -- models --

TToolModel* TTool::GetSelfModel() {
  return static_cast<TToolModel*>(FindElementClass(TToolModel::StaticClass()));
}

void TTool::SetSelfModel(TToolModel* model) { ReplaceChild(GetSelfModel(), model); }

namespace {

void LinkAll(TPropertyModel& model) {
  if (model.GetNoLinks()) return;
  TEntity* links = model.GetLinks();
  for (int i = 0; i < links->ElementsCount(); ++i)
    if (auto* link = dynamic_cast<TModelLink*>(links->Get(i))) link->Link();
}

}  // namespace

void TTool::CreateSelfByModel() {
  TToolModel* model = GetSelfModel();
  if (!model) {
    PostTextMsg(tm_AddToProtocol,
                "Tool: " + GetName() + " class: " + ClassName() + " Has no model!", nullptr);
    return;
  }
  DynamicTool = model->DynamicTool;
  if (!model->GetNoModelProperties()) {
    TModelProperties* properties = model->GetModelProperties();
    for (int i = 0; i < properties->ElementsCount(); ++i) {
      auto* property = dynamic_cast<TPropertyModel*>(properties->Get(i));
      if (!property) continue;
      if (!property->LinkOnly) SetPropertyStringByName(property->GetName(), property->Value);
      LinkAll(*property);
    }
  }
  LinkAll(*model);
}

void TTool::CreateDynamicPart() {}
void TTool::DestroyDynamicPart() {}

void TTool::UpdateModel() {
  TToolModel* model = GetSelfModel();
  if (!model || model->GetNoModelProperties()) return;
  TModelProperties* properties = model->GetModelProperties();
  for (int i = 0; i < properties->ElementsCount(); ++i)
    if (auto* property = dynamic_cast<TPropertyModel*>(properties->Get(i)))
      property->Value = GetPropertyStringByName(property->GetName());
}

// ---- result tools ----

void TResultTool::DescribeProperties(PropertyBuilder<TResultTool>& b) {
  b.String("Result", &TResultTool::Result, &TResultTool::Result);
}

void TBooleanTool::DescribeProperties(PropertyBuilder<TBooleanTool>& b) {
  b.Boolean("Result", &TBooleanTool::Result, &TBooleanTool::Result);
}

void TOrdinalTool::DescribeProperties(PropertyBuilder<TOrdinalTool>& b) {
  b.Integer("Result", &TOrdinalTool::GetResult, &TOrdinalTool::SetResult);
}

// ---- running a tool by class name ----

bool CreateAndExecuteTool(const std::string& className, TElement* input) {
  ElementPtr<TElement> element(CreateElementByName(className));
  auto* tool = dynamic_cast<TTool*>(element.get());
  if (!tool) return false;  // an element of another class goes again at once
  tool->SetInput(input);
  tool->DoIt();
  return true;
}

TElement* FreeToolKeepingOutput(TTool* tool) {
  if (!tool) return nullptr;
  TElement* output = tool->GetOutput();
  if (!output || output == tool) {
    tool->Free();
    return nullptr;
  }
  // One more owner keeps the output while the tool goes.
  ElementPtr<TOwnerEntity> keeper(New<TOwnerEntity>());
  keeper->AddElement(output);
  tool->Free();
  keeper->RemoveElement(output);
  return output;
}

}  // namespace ulmar

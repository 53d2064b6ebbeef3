/*
 * Converts script lines into a TModelScript and a script back into lines. The creator collects
 * lines given one by one or as a list, building the script and remembering its latest layer for
 * the properties that follow. Its DoIt resolves the paths, hands the script over as output and
 * forgets it, so lines added later begin a new script. The reverse tool walks the tree and writes
 * a line for each layer and property it accepts.
 */
#include "exchange/layers/script_tools.h"

#include "exchange/layers/layer_kinds.h"
#include "model/classes/class_definition.h"
#include "model/text/path_helpers.h"
#include "model/text/tokenizers.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TModelScriptCreator, "layerscripts")
ULMAR_DEFINE_CLASS(TStringListFromModelScript, "layerscripts")

// ---- TModelScriptCreator ----

void TModelScriptCreator::AddLayerItem(const std::string& line) {
  std::string name, value;
  StringAsParameter(line, name, value);
  if (name.empty()) return;
  // The kind is tested before the property character. A line that passes neither test leaves the
  // current layer unchanged, so later properties still go to it.
  if (IsLineLayerKind(name))
    AddLayer(name, value);
  else if (IsPropertyChar(name[0]))
    AddLayerProperty(line);
}

void TModelScriptCreator::AddLayer(const std::string& name, const std::string& value) {
  TModelScript* script = script_.Get();
  // The script is made with the first layer and is this tool's child until DoIt gives it away.
  if (!script) {
    script = New<TModelScript>();
    AddElement(script);
    script_ = script;
  }
  // Kinds are kept in upper case: the model builder compares them exactly.
  current_ = script->AddLayer(UpperCase(name), value);
}

void TModelScriptCreator::AddLayerProperty(const std::string& line) {
  std::string name, value;
  StringAsParameter(line, name, value);
  TLayerScript* layer = current_.Get();
  if (!name.empty() && layer) layer->AddNameValue(name, value);
}

void TModelScriptCreator::AddLayers(TStringListElement* list) {
  if (!list) return;
  for (int i = 0; i < list->ElementsCount(); ++i)
    if (auto* s = dynamic_cast<TStringElement*>(list->Get(i)))
      AddLayerItem(s->Name + "=" + s->Value);
}

void TModelScriptCreator::DoIt() {
  TTool::DoIt();
  // Lines from the input come after layers already added through the commands, and both end up in
  // one script.
  if (auto* list = dynamic_cast<TStringListElement*>(GetInput())) AddLayers(list);
  TModelScript* script = script_.Get();
  if (!script) return;
  CheckBackSlash(DataDirectory);
  script->FillWildNames(DataDirectory);
  // The caller takes the script: it is no longer this tool's child.
  RemoveElement(script);
  // Clearing both references after the handover keeps later lines from changing a script that now
  // belongs to the caller.
  SetOutput(script);
  script_ = nullptr;
  current_ = nullptr;
}

void TModelScriptCreator::BeforeDestruction() {
  script_ = nullptr;
  current_ = nullptr;
  TTool::BeforeDestruction();
}

void TModelScriptCreator::DescribeProperties(PropertyBuilder<TModelScriptCreator>& b) {
  using C = TModelScriptCreator;
  b.String("DataDirectory", &C::DataDirectory, &C::DataDirectory);
  b.String("NextLayer", nullptr, &C::SetNextLayer).Command();
  b.String("NextLayerProperty", nullptr, &C::SetNextLayerProperty).Command();
  b.Element<TStringListElement>("Layers", nullptr, &C::SetLayers).Command();
}

// ---- TStringListFromModelScript ----

void TStringListFromModelScript::DoIt() {
  auto* script = dynamic_cast<TModelScript*>(GetInput());
  if (!script) return;
  // The list must exist before the walk starts, because Process writes into it and does nothing
  // without it. Without a script input no list is made.
  auto* lines = New<TStringListElement>();
  lines_ = lines;
  SetOutput(lines);
  TRecursor::DoIt();
}

// Layers pass by cast, strings by exact class: an element of a class derived from TStringElement
// is refused here, which a cast would let through.
bool TStringListFromModelScript::QProcessBefore(TElement* element) {
  return dynamic_cast<TLayerScript*>(element) ||
         element->ClassType() == TStringElement::StaticClass();
}

void TStringListFromModelScript::Process(TElement* element) {
  TStringListElement* lines = lines_.Get();
  if (!lines) return;
  if (auto* layer = dynamic_cast<TLayerScript*>(element))
    lines->AddNameString(layer->Name, layer->Path);
  else if (auto* s = dynamic_cast<TStringElement*>(element))
    lines->AddNameString(s->Name, s->Value);
}

std::vector<std::string> LinesOfScript(TModelScript* script) {
  // The tool and its output are both held by owning pointers, so they are released on return; the
  // result contains copies of the texts.
  ElementPtr<TStringListFromModelScript> tool(New<TStringListFromModelScript>());
  tool->SetInput(script);
  tool->DoIt();
  ElementPtr<TElement> out(tool->GetOutput());
  std::vector<std::string> lines;
  if (auto* list = dynamic_cast<TStringListElement*>(out.get()))
    for (int i = 0; i < list->ElementsCount(); ++i)
      if (auto* s = dynamic_cast<TStringElement*>(list->Get(i)))
        lines.push_back(s->Name + "=" + s->Value);
  return lines;
}

}  // namespace ulmar

#pragma once
// The tools between layer-script lines and the TModelScript tree, both ways.
#include <string>

#include "exchange/layers/layer_script.h"
#include "model/tools/recursor.h"
#include "model/tools/tool.h"

namespace ulmar {

class TModelScriptCreator : public TTool {
  ULMAR_CLASS(TModelScriptCreator, TTool)

  std::string DataDirectory;

  // A layer line (the seven model kinds, "FILE" and "TAB", letter case ignored) appends a
  // layer; a line whose name begins with a property character adds a property to the
  // current layer; an empty name or any other line does nothing.
  void AddLayerItem(const std::string& line);
  void AddLayer(const std::string& name, const std::string& value);
  void AddLayerProperty(const std::string& line);
  // Every entry as name + "=" + value through AddLayerItem.
  void AddLayers(TStringListElement* list);
  void SetNextLayer(const std::string& line) { AddLayerItem(line); }
  void SetNextLayerProperty(const std::string& line) { AddLayerProperty(line); }
  void SetLayers(TStringListElement* list) { AddLayers(list); }

  // The script made so far; none before the first layer line.
  TModelScript* Script() const { return script_.Get(); }
  // Reads a TStringListElement input, resolves the paths against DataDirectory and makes
  // the script the output (the caller then owns it). Without a layer line, no output.
  void DoIt() override;
  void BeforeDestruction() override;

  static void DescribeProperties(PropertyBuilder<TModelScriptCreator>& b);

private:
  TWeakRef<TModelScript> script_;
  TWeakRef<TLayerScript> current_;
};

// The lines of a model script: each layer's kind=path followed by its property lines.
class TStringListFromModelScript : public TRecursor {
  ULMAR_CLASS(TStringListFromModelScript, TRecursor)

  void DoIt() override;
  bool QProcessBefore(TElement* element) override;
  void Process(TElement* element) override;

private:
  TWeakRef<TStringListElement> lines_;
};

// The lines as name=value texts.
std::vector<std::string> LinesOfScript(TModelScript* script);

}  // namespace ulmar

#pragma once
// Layer scripts: which data make up a map model. A TModelScript holds one TLayerScript per
// data source, in line order; each layer has its kind as its name, a path that may hold
// wildcards or ask for a search of subdirectories ("+"), and property lines that filter what
// is read or set properties of the result. FillWildNames resolves the paths into "PATH"
// children.
#include <string>

#include "exchange/sister/kind_filter.h"
#include "geometry/elements/rect_entity.h"
#include "model/values/value_lists.h"

namespace ulmar {

class TLayerScript : public TRectEntity {
  ULMAR_CLASS(TLayerScript, TRectEntity)

  // The layer's path as written (published as Description).
  std::string Path;

  std::string GetDescription() const { return Path; }
  void SetDescription(const std::string& path) { Path = path; }
  // Whether the path begins with "+"; setting adds or removes it.
  bool GetGoIntoDirs() const;
  void SetGoIntoDirs(bool go);

  // A name=value text as a property; a text without "=" a name with an empty value.
  void AddProperty(const std::string& element);
  void AddPropertyByName(const std::string& name);
  // Name and value as given.
  void AddNameValue(const std::string& name, const std::string& value);
  // Takes the list as this layer's own (shared with its other owners).
  void AdoptProperties(TPropertyList* list);
  // None until the first property.
  TPropertyList* GetProperties() const { return props_.Get(); }
  // The properties as name/value pairs, in order.
  TLayerProps PropertyPairs() const;
  // 0 without a list or such a property.
  int32_t GetIntegerProp(const std::string& name);
  double GetDoubleProp(const std::string& name);
  void SetIntegerProp(const std::string& name, int32_t value);
  void SetDoubleProp(const std::string& name, double value);

  // Frees every "PATH" child.
  void DeleteAllPaths();
  // The paths of the "PATH" children, in child order.
  std::vector<std::string> Paths();
  // Resolves the path against the data directory `base` into "PATH" children, in name
  // order (letter case ignored) before the property list; an "ELEMENT" layer stays as it is.
  void FillWildNames(const std::string& base);
  // Frees every child, forgets the list and empties the path.
  void FreeAll() override;

  static void DescribeProperties(PropertyBuilder<TLayerScript>& b);

private:
  TPropertyList* Props();
  TWeakRef<TPropertyList> props_;
};

class TModelScript : public TRectEntity {
  ULMAR_CLASS(TModelScript, TRectEntity)

  // A layer line of one of the seven model kinds (letter case ignored, stored in upper case)
  // appends a layer that becomes current; a property line goes to the current layer; any
  // other line, and a property before the first layer, is ignored.
  void AddLayerOrParameter(const std::string& name, const std::string& value);
  // Appends a layer named `kind` with the path and makes it current.
  TLayerScript* AddLayer(const std::string& kind, const std::string& path);
  TLayerScript* CurrentLayer() const { return current_.Get(); }
  void FillWildNames(const std::string& base);

  static void DescribeProperties(PropertyBuilder<TModelScript>& b);

private:
  TWeakRef<TLayerScript> current_;
};

// Joins a data directory and a relative path with one "\" between; an empty base leaves
// the path relative.
std::string JoinLayerPath(const std::string& base, const std::string& path);

}  // namespace ulmar

#pragma once
// The model stream of version 3.0 of the map editor: its sister-format property classes had
// other names, and its geometries referred to sister-format objects, whose attributes now
// name the geometry (or which now hold the geometry).
#include <functional>
#include <string>

#include "exchange/stream/model_stream_loader.h"

namespace ulmar {

// The class used for a class name of such a stream (letter case ignored); other names as
// they are.
std::string Qov30ClassName(const std::string& recorded);

class Qov30StreamLoader : public ModelStreamLoader {
public:
  using ModelStreamLoader::ModelStreamLoader;

  // Set: geometries become their objects' geometries; not set: they are named after them.
  bool FenraElements = false;
  // Attaches a geometry to its sister-format object; when not set, an object that is a
  // geometry element takes the geometry as its shape (SetGeometry).
  std::function<void(TElement* geometry, TElement* object)> AttachGeometry;
  // The classes of the objects and of the geometries, by name.
  std::string ObjectClassName = "TFenraElement";
  std::string GeometryClassName = "TGeometry";

protected:
  void LoadClass() override;
  void SetProperty(int index, LoadedValue& value) override;
};

}  // namespace ulmar

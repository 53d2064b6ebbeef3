#pragma once
// Thematic maps: named selections of data layers, each drawn by its own renderer settings.
// The set (TThematicMaps) holds maps; a map holds thematic layers and layer links; a
// thematic layer holds, after a reset, the data layer it names (shared with the layers
// entity, never owned alone). Clear lets go of those links before the set is saved.
#include <cstdint>
#include <string>

#include "geometry/elements/rect_entity.h"
#include "render/scripts/interpret_layer.h"

namespace ulmar {

class TThematicMap;

// The entity that a layers path names: a path of element steps from the word WORLD
// ("WORLD.ObjectModel.FINDELEMENTBYNAME(DATA)"), or the decimal handle of a live entity.
// Only navigates: a path that would create or run anything, or names nothing, gives none.
TEntity* FindEntityByPath(const std::string& path);

class TThematicMapEntity : public TRectEntity {
  ULMAR_CLASS(TThematicMapEntity, TRectEntity)

  std::string LayersPath;
  std::string Comment;

  virtual void SetReset(bool value);
  virtual void ClearLinks();
  void SetClearIt(bool value) {
    if (value) ClearLinks();
  }
  TEntity* FindEntity(const std::string& path) const { return FindEntityByPath(path); }
  TEntity* LayersEntity() const { return layers_.Get(); }

  static void DescribeProperties(PropertyBuilder<TThematicMapEntity>& b);

protected:
  TWeakRef<TEntity> layers_;
};

class TThematicMaps : public TThematicMapEntity {
  ULMAR_CLASS(TThematicMaps, TThematicMapEntity)

  std::string MapName;
  std::string UserMapsPath;
  std::string Version;

  TThematicMap* GetActualMap();
  TThematicMap* GetLastMap();
  void SetNewMap(const std::string& name);
  void SetReset(bool value) override;
  void ClearLinks() override;
  void ConnectMaps(TThematicMaps* other);
  void DisConnectMaps(TThematicMaps* other);

  static void DescribeProperties(PropertyBuilder<TThematicMaps>& b);
};

class TThematicMap : public TThematicMapEntity {
  ULMAR_CLASS(TThematicMap, TThematicMapEntity)

  bool UserMap = false;

  void SetNewLayer(const std::string& name);
  TElement* GetLastLayer();
  void SetReset(bool value) override;
  void ClearLinks() override;

  static void DescribeProperties(PropertyBuilder<TThematicMap>& b);
};

class TThematicLayer : public TInterpretLayer {
  ULMAR_CLASS(TThematicLayer, TInterpretLayer)

  std::string LayerName;
  std::string Comment;
  std::string ItemsString;
  bool SimpleLines = false;
  bool LinePoints = false;
  bool FillBackGround = false;
  std::string PropertyName;
  double TextSize = 0;

  void SetInterpret(TInterpret* r) override;
  void SetAsText(bool flag) override;
  void SetSimpleLines(bool v);
  void SetLinePoints(bool v);
  void SetFillBackGround(bool v);
  void SetPropertyName(const std::string& name);
  void SetTextSize(double size);
  bool IsLines() const;
  // The data layer that a reset linked, or none.
  TElement* DataLayer();
  // Lets go of the data-layer links; the renderer stays.
  void ClearLinks();
  // Links the data layer of that name within the layers entity (none without either).
  void LinkData(TEntity* layers);

  static void DescribeProperties(PropertyBuilder<TThematicLayer>& b);

private:
  void WriteSettings();
  void WriteTextSettings();
};

class TThematicConnection : public TThematicMapEntity {
  ULMAR_CLASS(TThematicConnection, TThematicMapEntity)

  int32_t ConnectionType = 0;  // 1: a layer link inside a map; else a link of sets

  void SetReset(bool value) override;
  void ClearLinks() override { FreeAll(); }

  static void DescribeProperties(PropertyBuilder<TThematicConnection>& b);
};

}  // namespace ulmar

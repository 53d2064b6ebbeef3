#pragma once
// The rasters of one folder with one extension, and the repository that holds collections.
#include <string>

#include "geometry/elements/rect_entity.h"
#include "model/core/owner_entity.h"

namespace ulmar {

class TRasterCollection : public TRectEntity {
  ULMAR_CLASS(TRasterCollection, TRectEntity)

  std::string Filter = "*";  // an upper-case extension, or "*"
  int32_t Color = 0;
  double MaxScale = 0;
  bool Visible = true;
  std::string Comment;

  const std::string& GetDirectory() const { return directory_; }
  // Kept with a trailing backslash unless empty.
  void SetDirectory(const std::string& directory);
  // Directory + "*." + Filter.
  std::string GetDirectoryAndFilter() const;
  void SetDirectoryAndFilter(const std::string& text);

  static void DescribeProperties(PropertyBuilder<TRasterCollection>& b);

private:
  std::string directory_;
};

class TRasterRepository : public TOwnerEntity {
  ULMAR_CLASS(TRasterRepository, TOwnerEntity)

  std::string Comment;
  TRasterCollection* ActualCollection = nullptr;  // the collection found last

  // The collection whose DirectoryAndFilter is `text` (letter case aside), nil when none.
  TRasterCollection* GetCollectionByDirectoryAndFilter(const std::string& text);
  // By directory (locale case rules) and filter (ASCII case rules).
  TRasterCollection* GetCollectionByDirectoryAndFilter(const std::string& directory,
                                                       const std::string& filter);
  void SetFindDirectoryAndFilter(const std::string& text) {
    GetCollectionByDirectoryAndFilter(text);
  }

  static void DescribeProperties(PropertyBuilder<TRasterRepository>& b);
};

}  // namespace ulmar

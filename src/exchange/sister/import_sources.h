#pragma once
// The lists of what a sister-product import is to take: block directories, symbol libraries
// and raster files, each path a node of its list.
#include <string>

#include "model/core/element_handles.h"
#include "model/core/name_element.h"
#include "model/core/owner_entity.h"

namespace ulmar {

class TImportSourceNode : public TOwnerElement {
  ULMAR_CLASS(TImportSourceNode, TOwnerElement)

  const std::string& GetSourcePath() const { return path_; }
  void SetSourcePath(const std::string& path) { path_ = path; }

  static void DescribeProperties(PropertyBuilder<TImportSourceNode>& b);

private:
  std::string path_;
};

class TImportSource : public TOwnerEntity {
  ULMAR_CLASS(TImportSource, TOwnerEntity)

  // A non-empty path becomes a new node at the end.
  virtual void AddItem(const std::string& path);
  TImportSourceNode* GetItem(int i);
};

class TFenraImportBlocks : public TImportSource {
  ULMAR_CLASS(TFenraImportBlocks, TImportSource)
};

class TFenraImportLibraries : public TImportSource {
  ULMAR_CLASS(TFenraImportLibraries, TImportSource)
};

class TFenraImportRasters : public TImportSource {
  ULMAR_CLASS(TFenraImportRasters, TImportSource)
};

// One list of each kind, made as a child when first asked for. A list set from outside is
// kept without becoming a child; the one held before is let go.
class TFenraImportSource : public TImportSource {
  ULMAR_CLASS(TFenraImportSource, TImportSource)

  TFenraImportBlocks* GetBlocks();
  TFenraImportLibraries* GetLibraries();
  TFenraImportRasters* GetRasters();
  void SetBlocks(TFenraImportBlocks* list);
  void SetLibraries(TFenraImportLibraries* list);
  void SetRasters(TFenraImportRasters* list);
  bool GetNoBlocks();
  bool GetNoLibraries();
  bool GetNoRasters();

  static void DescribeProperties(PropertyBuilder<TFenraImportSource>& b);

private:
  template <class Kind>
  Kind* Listed(TWeakRef<Kind>& field);
  template <class Kind>
  void SetListed(TWeakRef<Kind>& field, Kind* list);

  TWeakRef<TFenraImportBlocks> blocks_;
  TWeakRef<TFenraImportLibraries> libraries_;
  TWeakRef<TFenraImportRasters> rasters_;
};

}  // namespace ulmar

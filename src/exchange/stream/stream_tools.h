#pragma once
// The tools that save and load element trees: TSave and TLoad for the model stream, TSaver
// and TLoader for the old element stream, TQov30Loader for version-3.0 files. Scripts
// create them by name; every positional parameter of the model-stream tools names FileName.
#include <memory>
#include <string>

#include "model/tools/recursor.h"
#include "model/tools/tool.h"

namespace ulmar {

class ModelStreamLoader;
struct ModelFileLoad;
class TReader;

// Given the root as Input and FileName, DoIt writes the file (through a temporary file
// renamed over it). The tree is not altered apart from its elements' IDs.
class TUlmarSaver : public TRecursor {
  ULMAR_CLASS(TUlmarSaver, TRecursor)

  std::string FileName;  // as given: no path resolution

  void SetFileName(const std::string& name) { FileName = name; }
  static std::string PositionalName(int) { return "FileName"; }
  std::string NumberToPropertyName(int) override { return "FileName"; }
  bool QGoInside(TElement* element) override;
  bool QProcessAfter(TElement*) override { return true; }
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TUlmarSaver>& b);
};

class TStreamSaver : public TUlmarSaver {
  ULMAR_CLASS(TStreamSaver, TUlmarSaver)
};

class TSave : public TStreamSaver {
  ULMAR_CLASS(TSave, TStreamSaver)
};

// Given FileName, DoIt reads the file and gives the root of the loaded tree as Output; the
// tool does not own the tree. The stream's class table stays with the tool.
class TUlmarLoader : public TTool {
  ULMAR_CLASS(TUlmarLoader, TTool)

  std::string FileName;

  void SetFileName(const std::string& name) { FileName = name; }
  TUlmarClasses* GetLoadedClasses() const { return classes_.get(); }
  static std::string PositionalName(int) { return "FileName"; }
  std::string NumberToPropertyName(int) override { return "FileName"; }
  void DoIt() override;
  void BeforeDestruction() override;

  static void DescribeProperties(PropertyBuilder<TUlmarLoader>& b);

protected:
  // The model-stream loader this tool reads with.
  virtual std::unique_ptr<ModelStreamLoader> MakeLoader(TReader& in);
  // How DoIt loads: progress, class table and loader are set; a descendant adds to them.
  virtual void PrepareLoad(ModelFileLoad& how);

  ElementPtr<TUlmarClasses> classes_;
};

class TStreamLoader : public TUlmarLoader {
  ULMAR_CLASS(TStreamLoader, TUlmarLoader)

  // A "TPF0" file: TLoader reads it, and its Output becomes this tool's.
  virtual TElement* UseOldLoader();

protected:
  void PrepareLoad(ModelFileLoad& how) override;
};

class TLoad : public TStreamLoader {
  ULMAR_CLASS(TLoad, TStreamLoader)
};

// The old element stream; the element's name is the file name, and a script's first
// positional parameter gives it, as the file name of the constructor does.
class TSaver : public TRecursor {
  ULMAR_CLASS(TSaver, TRecursor)

  std::string NumberToPropertyName(int n) override { return n == 0 ? "Name" : ""; }
  void AfterConstruction() override;
  bool QGoInside(TElement* element) override;
  bool QProcessAfter(TElement*) override { return true; }
  void DoIt() override;
};

class TLoader : public TTool {
  ULMAR_CLASS(TLoader, TTool)

  std::string NumberToPropertyName(int n) override { return n == 0 ? "Name" : ""; }
  void AfterConstruction() override;
  void DoIt() override;
};

class TQov30Loader : public TStreamLoader {
  ULMAR_CLASS(TQov30Loader, TStreamLoader)

  TEntity* GetFenraElements() const { return FenraElements.Get(); }
  void SetFenraElements(TEntity* entity) { FenraElements = entity; }
  // Kept and given back, with no other effect.
  TWeakRef<TEntity> ARE_SRF;
  TWeakRef<TEntity> ARE_TEZ;
  TWeakRef<TEntity> PNT_SRF;
  TWeakRef<TEntity> PNT_TEZ;

  static std::string PositionalName(int n);
  std::string NumberToPropertyName(int n) override { return PositionalName(n); }

  static void DescribeProperties(PropertyBuilder<TQov30Loader>& b);

protected:
  std::unique_ptr<ModelStreamLoader> MakeLoader(TReader& in) override;

private:
  TWeakRef<TEntity> FenraElements;
};

}  // namespace ulmar

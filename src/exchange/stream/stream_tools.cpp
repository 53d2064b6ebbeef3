/*
 * Wraps the stream savers and loaders in tools that scripts can create by name. A saver passes its
 * Input and file name to a free function. The model-stream loaders share one DoIt, which fills a
 * ModelFileLoad through the virtual PrepareLoad; the callback set there returns to the virtual
 * MakeLoader, and the loaded root becomes Output. A descendant therefore changes the loading by
 * overriding these hooks and leaves DoIt alone. The tools for the old stream use their own element
 * name as the file name.
 */
#include "exchange/stream/stream_tools.h"

#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "exchange/stream/old_element_stream.h"
#include "exchange/stream/qov30_stream_loader.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUlmarSaver, "exchange")
ULMAR_DEFINE_CLASS(TStreamSaver, "exchange")
ULMAR_DEFINE_CLASS(TSave, "exchange")
ULMAR_DEFINE_CLASS(TUlmarLoader, "exchange")
ULMAR_DEFINE_CLASS(TStreamLoader, "exchange")
ULMAR_DEFINE_CLASS(TLoad, "exchange")
ULMAR_DEFINE_CLASS(TSaver, "exchange")
ULMAR_DEFINE_CLASS(TLoader, "exchange")
ULMAR_DEFINE_CLASS(TQov30Loader, "exchange")

namespace {

// A tool's progress run.
class ToolProgress final : public StreamProgress {
public:
  // The tool is held by reference, so this object must not outlive it; each DoIt that reports
  // progress makes one on its own stack.
  explicit ToolProgress(TTool& tool) : tool_(tool) {}
  void Start(const std::string& name, int32_t min, int32_t max) override {
    tool_.StartProgress(name, min, max);
  }
  void Position(int32_t value) override { tool_.SetProgress(value); }
  void Text(const std::string& text) override { tool_.SetProgressText(text); }
  void End() override { tool_.EndProgress(); }

private:
  TTool& tool_;
};

}  // namespace

void TUlmarSaver::DescribeProperties(PropertyBuilder<TUlmarSaver>& b) {
  b.String("FileName", &TUlmarSaver::FileName, &TUlmarSaver::SetFileName);
}

bool TUlmarSaver::QGoInside(TElement* element) { return element && element->IsEntity(); }

void TUlmarSaver::DoIt() {
  ToolProgress progress(*this);
  SaveModelStream(GetInput(), FileName, &progress);
}

void TUlmarLoader::DescribeProperties(PropertyBuilder<TUlmarLoader>& b) {
  b.String("FileName", &TUlmarLoader::FileName, &TUlmarLoader::SetFileName);
}

std::unique_ptr<ModelStreamLoader> TUlmarLoader::MakeLoader(TReader& in) {
  return std::make_unique<ModelStreamLoader>(in, FileName);
}

void TUlmarLoader::PrepareLoad(ModelFileLoad& how) {
  // The loader is given the address of the tool's own pointer, which is how GetLoadedClasses can
  // still answer after DoIt has returned.
  how.ClassTable = &classes_;
  // The file name handed to the callback is ignored, since MakeLoader takes FileName from the
  // tool. The callback captures this and must not be kept beyond the tool's life.
  how.Loader = [this](TReader& in, const std::string&) { return MakeLoader(in); };
}

void TUlmarLoader::DoIt() {
  TTool::DoIt();
  ToolProgress progress(*this);
  ModelFileLoad how;
  how.Progress = &progress;
  // The hook runs after the progress is set and before the file is read, so an override sees the
  // former and can still change how the latter is done.
  PrepareLoad(how);
  SetOutput(LoadModelFile(FileName, how));
}

void TUlmarLoader::BeforeDestruction() {
  classes_.reset();
  inherited::BeforeDestruction();
}

TElement* TStreamLoader::UseOldLoader() {
  ElementPtr<TLoader> loader(New<TLoader>());
  // TLoader reads the file that its element name gives, so the name has to be set before DoIt.
  loader->SetName(FileName);
  loader->DoIt();
  return loader->GetOutput();
}

void TStreamLoader::PrepareLoad(ModelFileLoad& how) {
  // The base settings come first; the fallback for old streams is added to them.
  TUlmarLoader::PrepareLoad(how);
  how.OldLoader = [this] { return UseOldLoader(); };
}

void TSaver::AfterConstruction() {
  inherited::AfterConstruction();
  // Until another name is set, the tool works on ULMAR.ULM.
  SetName(kOldStreamDefaultName);
}

bool TSaver::QGoInside(TElement* element) { return element && element->IsEntity(); }

void TSaver::DoIt() { SaveOldElementStreamFile(GetInput(), GetName()); }

void TLoader::AfterConstruction() {
  inherited::AfterConstruction();
  SetName(kOldStreamDefaultName);
}

void TLoader::DoIt() {
  TTool::DoIt();
  SetOutput(LoadOldElementStreamFile(GetName()));
}

std::string TQov30Loader::PositionalName(int n) {
  if (n == 0) return "FileName";
  if (n == 1) return "FenraElements";
  return std::string();
}

void TQov30Loader::DescribeProperties(PropertyBuilder<TQov30Loader>& b) {
  b.Element<TEntity>("FenraElements", &TQov30Loader::GetFenraElements,
                     &TQov30Loader::SetFenraElements);
  // Makes the getter and setter of one weak reference from its member pointer, which the accessors
  // capture by value and so do not depend on this helper's frame.
  auto field = [&b](const char* name, TWeakRef<TEntity> TQov30Loader::*member) {
    b.Element<TEntity>(
        name, [member](TQov30Loader& self) { return (self.*member).Get(); },
        [member](TQov30Loader& self, TEntity* entity) { self.*member = entity; });
  };
  field("ARE_SRF", &TQov30Loader::ARE_SRF);
  field("ARE_TEZ", &TQov30Loader::ARE_TEZ);
  field("PNT_SRF", &TQov30Loader::PNT_SRF);
  field("PNT_TEZ", &TQov30Loader::PNT_TEZ);
}

std::unique_ptr<ModelStreamLoader> TQov30Loader::MakeLoader(TReader& in) {
  auto loader = std::make_unique<Qov30StreamLoader>(in, FileName);
  // Only the presence of the entity counts, its contents are not read. AttachGeometry stays unset
  // here, so with the flag on a geometry goes to its object through SetGeometry.
  loader->FenraElements = GetFenraElements() != nullptr;
  return loader;
}

}  // namespace ulmar

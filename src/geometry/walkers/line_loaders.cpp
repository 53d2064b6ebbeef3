/*
 * Loads the lines met on a walk into a collection, or files both their ends in a new end-point
 * tree. The tree loaders build the tree from the source's rectangle, keep it in tree_ for Process
 * and make it Output after the walk. The base walk clears the visit marks beforehand, and the
 * marks then keep a line reached by two paths from being loaded twice.
 */
#include "geometry/walkers/line_loaders.h"

#include "geometry/index/space_rect.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/walkers/finders.h"
#include "model/values/value_lists.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TNacitacLinii, "walkers")
ULMAR_DEFINE_CLASS(TReadLinesIntoQTree, "walkers")
ULMAR_DEFINE_CLASS(TReadLinesIntoQTreeDleTridy, "walkers")

namespace {

// The rectangle entity whose rectangle the tree takes: the first parameter, else the input.
TRectEntity* Source(TTool& tool) {
  TElement* source = tool.GetNoParameters() ? tool.GetInput() : tool.GetParameter(0);
  // A source that is not a rectangle entity gives null, and both DoIt methods then return without
  // making a tree.
  return ElementAs<TRectEntity>(source);
}

TSpaceLineBegEndCell* NewTree(const std::string& name, TRectEntity* source) {
  auto* tree = New<TSpaceLineBegEndCell>();
  tree->SetName(name);
  tree->SetMinX(source->GetMinX());
  tree->SetMaxX(source->GetMaxX());
  tree->SetMinY(source->GetMinY());
  tree->SetMaxY(source->GetMaxY());
  return tree;
}

// Files both ends of a line not yet visited and marks it.
bool FileLine(TProchazecObjektu& loader, TSpaceLineBegEndCell* tree, TElement* e, int32_t count) {
  auto* line = ElementAs<TPolyLineElement>(e);
  if (!line || !tree || line->GetIsDone()) return false;
  tree->AddLine(line, true);
  tree->AddLine(line, false);
  line->SetIsDone(true);
  // The callers raise Counter after this call, so the first line reports 0 and the last of 150
  // reports 149.
  loader.GaugeSet(count);
  return true;
}

}  // namespace

// ---- lines by kind ----

void TNacitacLinii::SetDruhy(const std::string& text) {
  // The old list goes before the text is read, so a text that yields no list makes JeMeziDruhy
  // accept every line.
  LetGoOfField(kinds_);
  if (TIntegerListElement* list = CreateIntegerListElementFromString("DRUHY", text)) {
    AddElement(list);
    kinds_ = list;
  }
}

bool TNacitacLinii::JeMeziDruhy(TElement* line) {
  TIntegerListElement* kinds = kinds_.Get();
  // With kinds 3 and 7, a line whose DRUH is 7 is accepted and one with 5 is refused.
  return !kinds || kinds->ValueExists(line->GetPropertyLongIntByName("DRUH"));
}

void TNacitacLinii::Process(TElement* e) {
  auto* line = ElementAs<TPolyLineElement>(e);
  if (!line) return;
  auto* into = ElementAs<TPolyLineString>(GetParameter(0));
  if (!into || line->GetIsDone()) return;
  if (JeMeziDruhy(line)) {
    into->AddAndUpdateRect(line);
    line->SetIsDone(true);
  }
  // Refused lines count as well, and as they stay unmarked they are asked about again when met
  // again.
  ++Counter;
}

void TNacitacLinii::DescribeProperties(PropertyBuilder<TNacitacLinii>& b) {
  b.String("Druhy", nullptr, &TNacitacLinii::SetDruhy).Command();
}

// ---- line ends into the end-point tree ----

void TReadLinesIntoQTree::DoIt() {
  TRectEntity* source = Source(*this);
  if (!source || !source->GetRect()->IsValid()) return;
  TSpaceLineBegEndCell* tree = NewTree("QTREE", source);
  tree_ = tree;
  try {
    TProchazecLiniiGauge::DoIt();
  } catch (...) {
    // The exception stops here, so the tree becomes Output even after a broken walk, with the ends
    // filed until then.
    ShowMessage("Error: Načítač linií do QTree");
  }
  SetOutput(tree);
}

void TReadLinesIntoQTree::Process(TElement* e) {
  if (!ElementAs<TPolyLineElement>(e)) return;
  FileLine(*this, tree_.Get(), e, Counter);
  ++Counter;
}

void TReadLinesIntoQTreeDleTridy::DoIt() {
  TRectEntity* source = Source(*this);
  if (!source) return;
  TSpaceLineBegEndCell* tree = NewTree("QTREE " + GetContainerClass(), source);
  // Attached before the walk, which has no catch here: if it throws, the source already holds the
  // tree.
  source->AddElement(tree);
  tree_ = tree;
  TProchazecLiniiDleTridy::DoIt();
  SetOutput(tree);
}

void TReadLinesIntoQTreeDleTridy::Process(TElement* e) {
  TEntity* lines = FirstLineString(e);
  if (!lines) return;
  for (int i = 0; i < lines->ElementsCount(); ++i) {
    TElement* line = lines->Get(i);
    if (!ElementAs<TPolyLineElement>(line)) continue;
    // A line held by two containers is filed once, as FileLine refuses it the second time, but
    // Counter rises by 2.
    FileLine(*this, tree_.Get(), line, Counter);
    ++Counter;
  }
}

}  // namespace ulmar

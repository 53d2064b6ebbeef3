/*
 * Holds two tools that work through the elements of an input layer. The first thins polylines in
 * place: GeneralizeLine marks the vertices to drop while all positions are still known, then
 * deletes them. The second has a renderer draw the elements onto a recording device, which gathers
 * the strokes as polylines, and puts these into the output as new line elements.
 */
#include "exchange/sister/lines/line_tools.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/interprets/fenra_script_creator.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/class_registry.h"
#include "model/core/world_hooks.h"
#include "render/recording/polyline_device.h"
#include "render/universal/universal_interpret.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGeneralizeLines, "LineTools")
ULMAR_DEFINE_CLASS(TCopyAsSimpleLines, "LineTools")

namespace {

struct Pt {
  double x, y;
};

// Projects p onto the line through a and b and holds the foot within the segment. For p (5,3), a
// (0,0) and b (4,0), t is 20/16, held to 1, so the distance is about 3.16 and not 3. When a and b
// coincide, t is 0 and the distance to a is returned.
double SegmentDistance(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The backward chord walk over first..last; keep[] of the vertices strictly inside that go
// is set false.
void Thin(const std::vector<Pt>& pts, int first, int last, double tol, std::vector<bool>& keep) {
  // e is the fixed end of the present chord, and k the farthest start found good so far. When the
  // next start s fails, k is kept, the vertices between k and e are dropped, and k becomes the new
  // end. For (0,0), (1,0), (2,0), (2,5) with tolerance 0.1, the corner (2,0) fails against the
  // chord from (1,0) and stays, then (1,0) goes. The vertices first and last are never dropped.
  int e = last;
  for (int k = e - 1; k >= first; --k) {
    const int s = k - 1;
    bool good = s >= first && e - s >= 2;
    for (int i = s + 1; good && i < e; ++i) good = SegmentDistance(pts[i], pts[s], pts[e]) <= tol;
    if (good) continue;
    for (int i = k + 1; i < e; ++i) keep[i] = false;
    e = k;
  }
}

TPolyLineElement* LineOf(TElement* child) {
  if (auto* fenra = dynamic_cast<TFenraLineElement*>(child))
    return fenra->GetNoGeometry() ? nullptr : dynamic_cast<TPolyLineElement*>(fenra->GetGeometry());
  return dynamic_cast<TPolyLineElement*>(child);
}

// About one progress step for each hundredth: 250 elements give 2 and 10000 give 50. The lower
// bound of 1 also keeps the remainder by this step from dividing by zero.
int StepOf(int count) { return std::clamp(count / 100, 1, 50); }

}  // namespace

void GeneralizeLine(TPolyLineElement* line, double tolerance) {
  const int n = line->GetCoordsCount();
  if (n < 3) return;
  std::vector<Pt> pts(n);
  for (int i = 0; i < n; ++i) pts[i] = {line->GetX(i), line->GetY(i)};
  std::vector<bool> keep(n, true);
  const bool closed = n >= 4 && pts[0].x == pts[n - 1].x && pts[0].y == pts[n - 1].y;
  if (closed) {
    // The chord from start to end of a ring has no length, so distances to it would be measured to
    // a single point. The farthest vertex splits the ring into two chains with real chords, and as
    // an end of both it stays.
    int far = 1;
    for (int i = 2; i < n - 1; ++i)
      if (std::hypot(pts[i].x - pts[0].x, pts[i].y - pts[0].y) >
          std::hypot(pts[far].x - pts[0].x, pts[far].y - pts[0].y))
        far = i;
    Thin(pts, far, n - 1, tolerance, keep);
    Thin(pts, 0, far, tolerance, keep);
  } else {
    Thin(pts, 0, n - 1, tolerance, keep);
  }
  // Deleting from the back keeps the lower indices in line with keep.
  for (int i = n - 1; i >= 0; --i)
    if (!keep[i]) line->FreeElement(line->GetCoordElement(i));
  line->RecalculateRect();
  line->CalculateLabelProps();
}

void TGeneralizeLines::DescribeProperties(PropertyBuilder<TGeneralizeLines>& b) {
  b.Float("Tolerance", &TGeneralizeLines::Tolerance, &TGeneralizeLines::Tolerance);
  b.String("Comment", &TGeneralizeLines::Comment, &TGeneralizeLines::Comment);
}

void TGeneralizeLines::DoIt() {
  TTool::DoIt();
  auto* layer = dynamic_cast<TEntity*>(GetInput());
  if (!layer) return;
  // The default is written into the property itself, so it reads 0.001 after the run.
  if (Tolerance <= 0) Tolerance = 0.001;
  if (Comment.empty()) Comment = GetName();
  StartProgress(Comment, 0, layer->GetLastIndex());
  for (int i = 0; i < layer->ElementsCount(); ++i) {
    SetProgress(i);
    ProcessPendingMessages();
    // Handling pending messages can run other code that shortens the layer, so the index is
    // checked again before the element is fetched.
    if (i >= layer->ElementsCount()) break;
    if (TPolyLineElement* line = LineOf(layer->Get(i))) GeneralizeLine(line, Tolerance);
  }
  EndProgress();
}

std::string TCopyAsSimpleLines::PositionalName(int n) {
  switch (n) {
    case 0: return "Device";
    case 1: return "Comment";
    case 2: return "Output";
    case 3: return "InterpretName";
    default: return "";
  }
}

void TCopyAsSimpleLines::DescribeProperties(PropertyBuilder<TCopyAsSimpleLines>& b) {
  // Devices are the running program's, no class of a stored model.
  b.Element<TDevice>("Device", &TCopyAsSimpleLines::GetDevice, &TCopyAsSimpleLines::SetDevice)
      .StoredNever();
  b.String("Comment", &TCopyAsSimpleLines::Comment, &TCopyAsSimpleLines::Comment);
  b.String("InterpretName", &TCopyAsSimpleLines::InterpretName, &TCopyAsSimpleLines::InterpretName);
}

// By class name when one is given; else the universal renderer with the default script.
TInterpret* TCopyAsSimpleLines::MakeInterpret() {
  if (!InterpretName.empty()) {
    const ClassInfo* cls = GetUlmarClass(InterpretName);
    // The class check is what makes the static_cast below valid. An unknown name or a class that
    // is no renderer gives null, and DoIt then stops.
    if (!cls || !cls->InheritsFrom(TInterpret::StaticClass())) return nullptr;
    return static_cast<TInterpret*>(cls->Create());
  }
  auto* uni = New<TUniversalInterpret>();
  uni->SetScript(CreateFenraInterpretScript(true));
  return uni;
}

void TCopyAsSimpleLines::DoIt() {
  TTool::DoIt();
  // Stays 1 when the device, the layer or a usable output is missing.
  Error = 1;
  auto* layer = dynamic_cast<TEntity*>(GetInput());
  TDevice* device = GetDevice();
  if (!device || !layer) return;
  if (!GetOutput()) {
    auto* out = New<TGeometryElementCollection>();
    AddElement(out);
    SetOutput(out);
  }
  auto* output = dynamic_cast<TEntity*>(GetOutput());
  if (!output) return;
  Error = 0;

  auto* recorder = New<TPolyLine_Device>();
  AddElement(recorder);
  auto* lines = New<TGeometryElementCollection>();
  AddElement(lines);
  // The polylines go into a collection owned by the tool and not by the recorder, so they outlast
  // the recorder, which is freed before they are copied.
  recorder->SetLines(lines);
  recorder->SetDevice(device);

  SetInterpret(MakeInterpret());
  TInterpret* r = GetInterpret();
  if (!r) {
    FreeElement(recorder);
    FreeElement(lines);
    return;
  }
  r->NoRect = true;
  // The renderer draws on the recorder, which in turn is given the tool's device.
  r->Reset(recorder);
  int step = StepOf(layer->ElementsCount());
  StartProgress(Comment, 0, layer->GetLastIndex());
  recorder->Reset();
  for (int i = 0; i < layer->ElementsCount(); ++i) {
    r->SetInput(layer->Get(i));
    r->DoIt();
    if (i % step == 0) {
      SetProgress(i);
      ProcessPendingMessages();
    }
  }
  recorder->Close();
  r->Close();
  FreeElement(recorder);

  step = StepOf(lines->ElementsCount());
  SetMaxProgress(lines->GetLastIndex());
  // Going backwards keeps the remaining indices valid should a polyline leave this collection when
  // its new line takes it. The strokes therefore reach the output in reverse order, the last one
  // drawn first.
  for (int i = lines->GetLastIndex(); i >= 0; --i) {
    auto* polyline = dynamic_cast<TPolyLineElement*>(lines->Get(i));
    if (!polyline) continue;
    output->AddElement(NewFenraLine(polyline, 1, 13, 0));
    if (i % step == 0) SetProgress(i);
  }
  EndProgress();
  // The rectangle is updated once, after all lines are in.
  if (auto* rect = dynamic_cast<TRectEntity*>(output)) rect->Update();
  FreeElement(lines);
}

}  // namespace ulmar

/*
 * Builds the trees' test elements inside an owning layer, gathers what a walker returns, and turns
 * progress messages into readable lines. The hooks are installed before the layer is made, and
 * teardown goes the other way: layer, world, pending messages, then the base fixture. The walk
 * helpers share one loop, so ordered lists and sets come from the same traversal.
 */
#include "index/index_test_support.h"

namespace ulmar::test {

ULMAR_DEFINE_CLASS(TProgressLog, "index_test")

void TProgressLog::HandleMessage(TUlmarMessage*& message, bool& handled) {
  // Marks every message as handled, including kinds that leave no entry in the log.
  handled = true;
  if (auto* p = dynamic_cast<TProgressMessage*>(message)) {
    if (message->Message == tm_StartProgress) {
      // A process "P" running from 0 to 5 is logged as "start P 0-5".
      Seen.push_back("start " + p->ProcessName + " " + std::to_string(p->MinProgress) + "-" +
                     std::to_string(p->MaxProgress));
    } else if (message->Message == tm_Progress) {
      Seen.push_back("at " + std::to_string(p->Progress));
    } else if (message->Message == tm_EndProgress) {
      Seen.push_back("end");
    } else {
      Seen.push_back("code " + std::to_string(message->Message));
    }
  } else if (auto* t = dynamic_cast<TUlmarTextMessage*>(message)) {
    Seen.push_back("text " + t->Text);
  }
}

void IndexTest::SetUp() {
  GeometryTest::SetUp();
  InstallWorldHooks();
  layer.reset(New<TRectEntity>());
}

void IndexTest::TearDown() {
  layer.reset();
  FreeWorld();
  app->ClearMessages();
  GeometryTest::TearDown();
}

TRectEntity* IndexTest::Box(double x1, double y1, double x2, double y2) {
  auto* box = New<TRectEntity>();
  box->SetByDoubleRect({x1, y1, x2, y2});
  layer->AddElement(box);
  return box;
}

TPolyLineElement* IndexTest::Line(const std::vector<TDoubleCoord>& vertices, TEntity* into) {
  auto* line = MakePoly<TPolyLineElement>(vertices);
  (into ? into : layer.get())->AddElement(line);
  return line;
}

// Creates a world only if there is none. The returned reference points into the log element and is
// valid only while that element lives.
std::vector<std::string>& IndexTest::RecordProgress() {
  if (!World) CreateWorld();
  log_ = New<TProgressLog>();
  World->SetMainTool(log_);
  return log_->Seen;
}

std::vector<TElement*> Walk(TQTree* tree, double x1, double y1, double x2, double y2, double tol) {
  TQTreeWalker walker;
  return Walk(walker, tree, x1, y1, x2, y2, tol);
}

std::vector<TElement*> Walk(TQTreeWalker& walker, TQTree* tree, double x1, double y1, double x2,
                            double y2, double tol) {
  std::vector<TElement*> found;
  for (TElement* e = walker.GetFirstElementForRectangle(tree, x1, y1, x2, y2, tol); e;
       e = walker.GetNextElement())
    found.push_back(e);
  return found;
}

std::set<TElement*> WalkSet(TQTree* tree, double x1, double y1, double x2, double y2, double tol) {
  const std::vector<TElement*> all = Walk(tree, x1, y1, x2, y2, tol);
  return {all.begin(), all.end()};
}

}  // namespace ulmar::test

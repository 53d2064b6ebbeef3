#pragma once
// Continual loading: in continual mode the forest data of a large area lie in many small
// model files under the project directory's "CONTINUAL\", and the host component loads the
// pieces that the view shows and frees those it no longer shows, each time the view's
// centre or scale changes. Everything lives in the object model's "CONT" entity: pieces
// being loaded ("LOADLOCK"), a cancel flag per pass ("LID"), pieces never freed ("LOCK"),
// the loaded models ("LOAD": "ODD", "KART", "G") and the pieces of each forest unit
// ("LHC" / unit / "R": "ODD", "KART", "G"); "Setup" may give the threshold "GScale".
//
// Passes run one at a time. A check asked for while a pass runs (from a handler that the
// pass's message processing delivered) sets the running pass's flag and asks for a rerun:
// the running pass stops at its next test, without its end event, and the new pass runs
// when it has returned. Nothing processes messages while a model is being freed.
#include <cstdint>
#include <string>

#include "geometry/plane/double_coord.h"

namespace ulmar {

class TElement;
class TEntity;
class TUlmar01;

class TContinualLoading {
public:
  explicit TContinualLoading(TUlmar01& host) : host_(host) {}

  static constexpr double kDefaultGScale = 50000;

  // The continual check of the host's current view.
  void Check();
  // The check of that view (a model rectangle) at that scale.
  void Check(const TDoubleRect& view, double scale);
  bool Running() const { return running_; }
  // Passes begun and passes run to their end, since construction.
  int PassesStarted() const { return started_; }
  int PassesEnded() const { return ended_; }

  // Loads the compartment's piece of the forest unit when it has no model yet; whether one
  // was loaded.
  bool LoadCompartment(int32_t lhc, int32_t oddeleni);

private:
  enum class Piece { Compartment, MapSheet, Overview };
  // One pass; false when a newer one cancelled it.
  bool Pass(const TDoubleRect& view, double scale);
  // Between pieces: the messages processed, then the pass's flag tested.
  bool GoOn(TElement* flag);
  // Frees the models of the list that the view no longer needs; false when cancelled.
  bool FreeModels(TEntity* list, TEntity* lock, bool keep_all, const TDoubleRect& view, Piece kind,
                  TElement* flag);
  // Loads the pieces of the list; false when cancelled.
  bool LoadPieces(TEntity* pieces, int32_t lhc, Piece kind, const TDoubleRect& view,
                  TElement* flag);
  // The piece's model loaded and wired into the data; whether a redraw is due.
  bool LoadPiece(TEntity* piece, int32_t lhc, Piece kind);
  TElement* LoadFile(const std::string& name);
  void RedrawPiece(TEntity* piece);

  TUlmar01& host_;
  bool running_ = false;
  bool rerun_ = false;
  TDoubleRect rerun_view_{};
  double rerun_scale_ = 0;
  int started_ = 0;
  int ended_ = 0;
};

}  // namespace ulmar

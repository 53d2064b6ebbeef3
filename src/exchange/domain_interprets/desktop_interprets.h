#pragma once
// The renderers of desktops: one for the desktop with a fixed chain of sub-renderers, one
// per kind of page element (selection frames, drawn rectangles, views, texts, text blocks,
// rasters, pictures). The view renderer draws a view's model through a universal renderer
// of its own, with the device's projection switched to the view's scale, centre and
// rotation and clipped to the frame, and always puts the device back as it was.
#include <vector>

#include "render/interprets/interpret.h"
#include "render/scripts/interpret_script.h"
#include "render/universal/universal_interpret.h"

namespace ulmar {

// Its chain is its own, made with it and never part of a stored model: a desktop renderer
// loaded from a file makes it anew.
class TDesktopInterpret : public TInterpret {
  ULMAR_CLASS(TDesktopInterpret, TInterpret)

  void SetSubInterprets() override;
  void BeforeDestruction() override;
  const std::vector<ElementPtr<TInterpret>>& SubInterprets() const { return subs_; }

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  bool QGoInside(TElement* e) override;
  void Reset(TDevice* device) override;
  void Close() override;
  void SetBreak(bool flag) override;
  void DoIt() override;
  // The desktop's own rectangle; any other element to the sub-renderers that take it.
  void Process(TElement* e) override;

private:
  std::vector<ElementPtr<TInterpret>> subs_;
};

class TDrawRectInterpret : public TRectInterpret {
  ULMAR_CLASS(TDrawRectInterpret, TRectInterpret)

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override { return IsItsClass(e); }
  bool QGoInside(TElement*) override { return false; }
  void Process(TElement* e) override;
};

// Eight handles of 10 pixels around the frame, on the device's canvas.
class TSelectedElementInterpret : public TRectInterpret {
  ULMAR_CLASS(TSelectedElementInterpret, TRectInterpret)

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override { return IsItsClass(e); }
  bool QGoInside(TElement*) override { return false; }
  void Process(TElement* e) override;
};

class TTextInterpret : public TInterpret {
  ULMAR_CLASS(TTextInterpret, TInterpret)

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override { return IsItsClass(e); }
  bool QGoInside(TElement*) override { return false; }
  // Texts under 2 pixels high are not drawn on a canvas.
  void Process(TElement* e) override;
};

class TTextBlockInterpret : public TInterpret {
  ULMAR_CLASS(TTextBlockInterpret, TInterpret)

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override { return IsItsClass(e); }
  bool QGoInside(TElement*) override { return false; }
  // Line under line from the upper left corner; lines below the rectangle are dropped.
  void Process(TElement* e) override;
};

class TFileInterpret : public TInterpret {
  ULMAR_CLASS(TFileInterpret, TInterpret)
};

class TBMPFileInterpret : public TFileInterpret {
  ULMAR_CLASS(TBMPFileInterpret, TFileInterpret)

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override { return IsItsClass(e); }
  bool QGoInside(TElement*) override { return false; }
  // Stretched into the element's size when it has one, else at the picture's own size.
  void Process(TElement* e) override;
};

class TViewInterpret : public TInterpret {
  ULMAR_CLASS(TViewInterpret, TInterpret)

  // Made on first use and owned, not stored: a loaded view renderer makes its own.
  TUniversalInterpret* GetInterpret();
  // The universal renderer's script; the default script when it has none.
  TInterpretScript* GetInterpretScript();
  void SetInterpretScript(TInterpretScript* script);

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override { return IsItsClass(e); }
  bool QGoInside(TElement* e) override;
  // The view's model at the view's scale times the device's, in the frame's visible part;
  // the device's clipping and projection (rotation centre included) are put back after it,
  // also when drawing fails.
  void Process(TElement* e) override;
  void SetBreak(bool flag) override;
  void BeforeDestruction() override;

  static void DescribeProperties(PropertyBuilder<TViewInterpret>& b);

private:
  ElementPtr<TUniversalInterpret> universal_;
};

// Where a view renderer without a script takes its script from: the system's default
// script, which sits above these renderers because it maps desktops to them.
using TViewScriptSource = TInterpretScript* (*)();
void SetDefaultViewScriptSource(TViewScriptSource source);

// The desktop, view and drawn-rectangle renderers by class name.
void RegisterDesktopInterpretClasses();

}  // namespace ulmar

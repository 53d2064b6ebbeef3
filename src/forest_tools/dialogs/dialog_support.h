#pragma once
// What the forest dialogs share: the area of an input, numbers as their fields show them, and
// the colour lists they keep as child integer lists.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/gui/controls.h"

namespace ulmar {

class TAreaElement;
class TElement;
class TEntity;
class TGeometryElement;

// The area geometry of a dialog's input: the input itself when it is an area (a new area,
// `element` none), else the area of a geometry element (`element` that element); none for
// anything else.
TAreaElement* DialogArea(TElement* input, TGeometryElement*& element);

// "0.####": at most four decimals, no trailing zeros.
std::string FormatArea(double value);
// The text without the blanks around it.
std::string Trimmed(const std::string& text);

// The child integer list of that name (made when missing) as "1,2,3", and replaced by the
// comma-separated integers of a text; a text with a part that is no integer leaves the list
// as it was and raises EConvertError.
std::string GetColorListText(TEntity& owner, const std::string& name);
void SetColorListText(TEntity& owner, const std::string& name, const std::string& text);
// Entry `index` (from 0) of the list; 0 when the index lies outside it.
int32_t ColorListEntry(TEntity& owner, const std::string& name, int64_t index);

}  // namespace ulmar

namespace ulmar {

class TForm;
class TUlmarDialog;

// Shows the dialog's form modally and gives the button pressed (1..`results`), 2 for any
// other answer and 0 when no form or no dialog is left. The caller has run the tool's DoIt.
int32_t RunDialogForm(TUlmarDialog& dialog, int32_t results);

// An integer field's text; false when it is no integer or lies outside [min, max].
bool ReadIntegerField(const std::string& text, int64_t min, int64_t max, int32_t& value);

}  // namespace ulmar

namespace ulmar {

// A control of the form's made on `parent` at its place, with its caption.
template <class T>
T* PlaceControl(TWinControl& parent, const char* name, int left, int top, int width, int height,
                const std::string& caption = {}) {
  auto* control = &parent.Create<T>(name);
  control->SetBounds(left, top, width, height);
  if (!caption.empty()) control->SetCaption(caption);
  return control;
}

// A caption label of the form's, 14 pixels high.
TLabel* PlaceLabel(TWinControl& parent, int left, int top, const std::string& text, int width = 90);

// OK closes the form only when `refused` names no field: else its reason is shown and the
// field gets the focus, so nothing is applied before every field is good.
void CheckFieldsOnOk(TForm& form, std::function<TControl*(std::string& reason)> refused);

// Enter in `from` moves the focus to `to`.
void EnterMovesTo(TControl* from, TControl* to);

}  // namespace ulmar

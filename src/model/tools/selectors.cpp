/*
 * Walks a tree and collects the elements that satisfy a condition text. PrepareOutPut has the
 * condition language turn the text into a condition element before the walk starts; Process then
 * tests each element against it and Keep adds the matches to the output entity. The selectors
 * differ in where they stop descending and in what else they ask of a match. TReset shares none of
 * this: it sets the IDs of a tree to -1.
 */
#include "model/tools/selectors.h"

#include "model/core/class_registry.h"
#include "model/core/name_element.h"
#include "model/tools/condition_hooks.h"
#include "platform/exception.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSelector, "T_select")
ULMAR_DEFINE_CLASS(TAllSelector, "T_select")
ULMAR_DEFINE_CLASS(TFirstSelector, "T_select")
ULMAR_DEFINE_CLASS(TAbsFirstSelector, "T_select")
ULMAR_DEFINE_CLASS(TLevelSelector, "T_select")
ULMAR_DEFINE_CLASS(TReset, "T_select")

void RegisterSelectorClasses() {
  RegisterUlmarClass(TAllSelector::StaticClass());
  RegisterUlmarClass(TFirstSelector::StaticClass());
  RegisterUlmarClass(TAbsFirstSelector::StaticClass());
  RegisterUlmarClass(TLevelSelector::StaticClass());
}

void TSelector::DescribeProperties(PropertyBuilder<TSelector>& b) {
  b.String("Condition", &TSelector::Condition, &TSelector::Condition);
}

void TLevelSelector::DescribeProperties(PropertyBuilder<TLevelSelector>& b) {
  b.Integer("Maxlevel", &TLevelSelector::Maxlevel, &TLevelSelector::Maxlevel).Default(0);
  b.Boolean("OnlyLevel", &TLevelSelector::OnlyLevel, &TLevelSelector::OnlyLevel).Default(0);
}

namespace {

const ConditionHooks& Language() {
  // The language is reached through hooks, so a selector run before they are installed fails here
  // with a clear message.
  if (!ConditionsAvailable()) throw EInvalidOp("The condition language is not loaded");
  return GetConditionHooks();
}

bool HasOwner(TElement* element) { return element->GetOwnersCount() >= 1; }

bool BlankText(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// --- TSelector

TTool* TSelector::GetCondCreator() {
  if (!cond_creator_) {
    TTool* creator = Language().CreateCondCreator();
    creator->SetName("Condition Creator");
    AddTool(creator);
    cond_creator_ = creator;
  }
  return cond_creator_.Get();
}

void TSelector::SetCondCreator(TTool* creator) {
  TTool* present = cond_creator_.Get();
  if (present == creator) return;
  // The field is cleared before the old tool is freed, so it does not name that tool while it is
  // going away.
  cond_creator_ = nullptr;
  if (present) FreeTool(present);
  if (creator) AddTool(creator);
  cond_creator_ = creator;
}

void TSelector::SetCondition(TElement* condition) {
  TElement* present = condition_.Get();
  if (present == condition) return;
  condition_ = nullptr;
  if (present) FreeParameter(present);
  if (condition) AddParameter(condition);
  condition_ = condition;
}

TOwnerEntity* TSelector::GetSelectedElements() {
  if (!selected_) {
    auto* output = New<TOwnerEntity>();
    output->SetName("Selected elements");
    selected_ = output;
  }
  SetOutput(selected_.Get());
  return selected_.Get();
}

void TSelector::PrepareOutPut() {
  GetSelectedElements();
  // Empty text and text made of spaces are both refused; a tab counts as content.
  if (BlankText(Condition)) {
    Language().RaiseSyntaxError("Ocekavam indentifikator", 1);
    throw EInvalidOp("Ocekavam indentifikator");  // a hook that did not raise
  }
  TTool* creator = GetCondCreator();
  creator->SetPropertyStringByName("Command", Condition);
  creator->DoIt();
  // Replaces the condition of the previous run, which SetCondition frees. If the creator left no
  // output, the condition is null and nothing is selected.
  SetCondition(creator->GetOutput());
}

bool TSelector::QProcessBefore(TElement*) { return true; }
bool TSelector::QProcessAfter(TElement*) { return false; }

bool TSelector::ConditionHolds(TElement* element) {
  TElement* condition = condition_.Get();
  return condition && Language().IsTrue(condition, element);
}

void TSelector::Keep(TElement* element) { GetSelectedElements()->AddElement(element); }

// --- the four selectors

void TAllSelector::Process(TElement* element) {
  if (ConditionHolds(element) && (element->Is<TOwnerElement>() || element->Is<TOwnerEntity>()))
    Keep(element);
}

bool TFirstSelector::QGoInside(TElement* element) {
  // Process has just set found_ for this element, so a match is not entered. With matching
  // siblings B and C, both are kept, but nothing below either: the first match on each path down.
  return !found_ && TSelector::QGoInside(element);
}

void TFirstSelector::LeftInside(TElement* element) {
  TSelector::LeftInside(element);
  found_ = false;
}

void TFirstSelector::Process(TElement* element) {
  found_ = ConditionHolds(element) && HasOwner(element);
  if (found_) Keep(element);
}

void TFirstSelector::PrepareOutPut() {
  TSelector::PrepareOutPut();
  found_ = false;
}

bool TAbsFirstSelector::QGoInside(TElement* element) {
  return !found_ && TSelector::QGoInside(element);
}

void TAbsFirstSelector::Process(TElement* element) {
  const bool holds = ConditionHolds(element);
  // Once set, found_ stays set for the whole run. Remaining siblings are still visited and tested,
  // but none is kept or entered.
  if (!found_ && holds && HasOwner(element)) {
    found_ = true;
    Keep(element);
  }
}

void TAbsFirstSelector::PrepareOutPut() {
  TSelector::PrepareOutPut();
  // Cleared for each run, or a second run would select nothing.
  found_ = false;
}

bool TLevelSelector::QGoInside(TElement* element) {
  // Level is 1 at the input. With Maxlevel 2 the input is entered and its children are tested but
  // not entered; with the default 0 the walk stays at the input.
  return Level < Maxlevel && TSelector::QGoInside(element);
}

// With OnlyLevel and Maxlevel 2, the input is passed over and its children are tested. Maxlevel 0
// then tests nothing, since Level starts at 1.
bool TLevelSelector::QProcessBefore(TElement*) { return !OnlyLevel || Level == Maxlevel; }

void TLevelSelector::Process(TElement* element) {
  if (ConditionHolds(element) && HasOwner(element)) Keep(element);
}

// --- TReset

// Process runs first and has already reset the element: the question is about its ID
// before that, or the walk would never go below the input.
bool TReset::QGoInside(TElement* element) {
  return id_before_ != -1 && TRecursor::QGoInside(element);
}

bool TReset::QProcessBefore(TElement*) { return true; }

void TReset::Process(TElement* element) {
  // A shared entity with ID 7 is entered at the first meeting; at the second its ID is already -1
  // and the walk stays out.
  id_before_ = element->ID;
  element->ID = -1;
}

}  // namespace ulmar

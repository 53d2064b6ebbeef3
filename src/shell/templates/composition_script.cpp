/*
 * Runs a composition script against the sheet given as input and lets the user complete the texts
 * it marked. DoIt reads the file, Interpret numbers the lines, and Line sets a property, runs a
 * layout tool or opens the text dialog. The steps pass text on through the sheet itself: a "?"
 * prefix leaves a "?:" mark in the property, and QUERYTEXTDLG collects the marked texts, so that
 * line has to follow the ones that mark.
 */
#include "shell/templates/composition_script.h"

#include <fstream>

#include "geometry/elements/drawables.h"
#include "platform/application/user_service.h"
#include "platform/exception.h"
#include "platform/files/paths.h"
#include "platform/text/text_case.h"
#include "shell/templates/template_rules.h"

namespace ulmar {
namespace {

// Climbs through the owners, of which an element can have several, until one is the sheet; the
// sheet itself counts as held. The depth limit ends the climb if the owners form a cycle.
bool Holds(TElement* sheet, TElement* e, int depth = 0) {
  if (e == sheet) return true;
  if (!e || depth > 64) return false;
  for (int i = 0; i < e->GetOwnersCount(); ++i)
    if (Holds(sheet, e->GetOwnerEntity(i), depth + 1)) return true;
  return false;
}

struct Prefixes {
  bool question = false, expression = false, list = false;
};

// Only "?", "!" and "LIST" are prefixes: a drive letter ("C:\maps") stays in the value.
Prefixes TakePrefixes(std::string& value) {
  Prefixes p;
  // Strips prefixes in whatever order they come and shortens value in place: "?:!:Name" sets
  // question and expression and leaves "Name". The first head that is no prefix ends the loop.
  while (true) {
    const size_t colon = value.find(':');
    if (colon == std::string::npos) return p;
    const std::string head = AnsiUpperCase(TrimTemplateText(value.substr(0, colon)));
    if (head == "?")
      p.question = true;
    else if (head == "!")
      p.expression = true;
    else if (head == "LIST")
      p.list = true;
    else
      return p;
    value = TrimTemplateText(value.substr(colon + 1));
  }
}

}  // namespace

bool IsCompositionTool(const std::string& className) {
  const std::string upper = AnsiUpperCase(className);
  // Case does not matter and the leading T may be left out: "MoveElement" becomes "TMOVEELEMENT"
  // and matches.
  for (const char* name : {"TMOVEELEMENT", "TSORTELEMENTSBYSTRING", "TSORTELEMENTSBYINTEGER",
                           "TSORTELEMENTSBY2INTEGERS", "TSORTELEMENTSBYFLOAT"})
    if (upper == name || "T" + upper == name) return true;
  return false;
}

ULMAR_DEFINE_CLASS(TMSCInterpret, "Map sheets")

TMSCInterpret* TMSCInterpret::Create(const std::string& fileName) {
  auto* tool = New<TMSCInterpret>();
  tool->SetName(fileName);
  return tool;
}

TEntity* TMSCInterpret::GetEntity() const { return dynamic_cast<TEntity*>(GetInput()); }

void TMSCInterpret::DoIt() {
  TTool::DoIt();
  if (!GetInput()) return;
  // Set before the file is tried, so a sheet without a script still passes through.
  SetOutput(GetInput());
  const std::optional<std::string> host = ToHostPath(GetName());
  std::ifstream in;
  // Without a host path the stream stays unopened but not in a failed state, so the check below
  // lets it pass; getline then yields nothing and Interpret gets no lines.
  if (host) in.open(*host, std::ios::binary);
  if (!in) return;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  Interpret(lines);
}

void TMSCInterpret::Interpret(const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    // The try sits inside the loop so that an error is reported under its own line number and the
    // following lines still run.
    try {
      Line(static_cast<int>(i) + 1, lines[i]);
    } catch (const Exception& error) {
      Refuse(static_cast<int>(i) + 1, error.what());
    }
  }
}

void TMSCInterpret::Refuse(int number, const std::string& detail) {
  ShowError("Čtení souboru " + GetName() + "\r\nChyba na řádku " + std::to_string(number) + ": " +
            detail);
}

void TMSCInterpret::Line(int number, const std::string& line) {
  TEntity* entity = GetEntity();
  if (!entity) return;
  // Only the first "=" splits, so a value may hold more of them. A line without one that is not
  // QUERYTEXTDLG is passed over with no message.
  const size_t eq = line.find('=');
  if (eq == std::string::npos) {
    if (AnsiUpperCase(TrimTemplateText(line)) == "QUERYTEXTDLG") QueryTextDialog(*entity);
    return;
  }
  const std::string name = TrimTemplateText(line.substr(0, eq));
  std::string value = TrimTemplateText(line.substr(eq + 1));
  const Prefixes prefixes = TakePrefixes(value);
  TElement* target = entity;
  std::string property = name;
  if (const size_t dot = name.find('.'); dot != std::string::npos) {
    target = entity->FindElementName(name.substr(0, dot));
    if (!target) return Refuse(number, "neznámý objekt (" + name.substr(0, dot) + ")");
    property = name.substr(dot + 1);
  } else if (!entity->HasPropertyByName(name)) {
    // Reached only when the sheet has no such property, so a property wins over a tool of the same
    // name. The value must evaluate to an element that Holds finds within the sheet before the
    // tool is created.
    if (!IsCompositionTool(name)) return Refuse(number, "neznámá vlastnost (" + name + ")");
    TElement* input = entity->ExecuteCommandLineToElement(value);
    if (!input || !Holds(entity, input)) return Refuse(number, "neznámý objekt (" + value + ")");
    CreateAndExecuteTool(name, input);
    return;
  }
  // Applies to the sheet and to a named child alike, and comes before any expression for the
  // property is evaluated.
  if (!TemplateProperty(*target, property))
    return Refuse(number, "neznámá vlastnost (" + property + ")");
  std::string text;
  // LIST counts only together with "!": results "A" and "B" become "A\r\nB". On its own it is
  // dropped and the value is taken as plain text.
  if (prefixes.expression && prefixes.list) {
    for (const std::string& item : entity->ExecuteCommandLineToList(value))
      text += (text.empty() ? "" : "\r\n") + item;
  } else if (prefixes.expression) {
    text = entity->ExecuteCommandLine(value);
  } else {
    text = value;
    // Quotes protect outer spaces from the trimming above. The size check keeps a lone quote from
    // counting as both ends.
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'')
      text = text.substr(1, text.size() - 2);
  }
  if (prefixes.question) text = "?:" + text;
  target->SetPropertyStringByName(property, text);
}

// Searches only the sheet's direct children. The mark goes before the dialog opens, so cancelling
// leaves each text with its proposed wording.
void QueryTextDialog(TEntity& sheet) {
  ElementPtr<TEntity> asked(New<TEntity>());
  for (int i = 0; i < sheet.ElementsCount(); ++i)
    if (auto* text = dynamic_cast<TText*>(sheet.Get(i)); text && text->Text.rfind("?:", 0) == 0) {
      text->Text = text->Text.substr(2);
      asked->AddElement(text);
    }
  if (asked->ElementsCount() == 0) return;
  ElementPtr<TVarTextDialog> dialog(New<TVarTextDialog>());
  dialog->SetInput(asked.get());
  dialog->DoIt();
}

// ---- the dialog ----

ULMAR_DEFINE_CLASS(TVarTextDialog, "Map sheets")

void TVarTextDialog::DoIt() {
  auto* texts = dynamic_cast<TEntity*>(GetInput());
  TUlmarDialog_Form* form = DialogForm();
  if (!texts || !form) return;
  edits_.clear();
  const int rows = texts->ElementsCount();
  form->SetCaption("Texty mapového listu");
  form->SetBounds(form->Left(), form->Top(), 420, 20 + rows * 30 + 60);
  for (int i = 0; i < rows; ++i) {
    auto* text = dynamic_cast<TText*>(texts->Get(i));
    if (!text) continue;
    TLabel& label = form->Create<TLabel>("Label" + std::to_string(i));
    label.SetBounds(8, 14 + i * 30, 130, 16);
    label.SetCaption(text->GetName());
    TEdit& edit = form->Create<TEdit>("Edit" + std::to_string(i));
    edit.SetBounds(140, 10 + i * 30, 270, 22);
    edit.SetText(text->Text);
    edits_.push_back(&edit);
  }
  // The rows have to be laid out before this call, which runs the dialog and leaves the answer in
  // Result.
  TUlmarDialog::DoIt();
  if (Result != 1) return;
  // i counts the input's elements and k the edits, which exist for TText elements only. The same
  // cast as above keeps them in step, so the input must not change while the dialog is open.
  for (int i = 0, k = 0; i < rows; ++i)
    if (auto* text = dynamic_cast<TText*>(texts->Get(i))) text->Text = edits_[k++]->Text();
}

}  // namespace ulmar

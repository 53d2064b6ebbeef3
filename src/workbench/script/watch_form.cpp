#include "workbench/script/watch_form.h"

#include <algorithm>

#include "script/line/script_text.h"

namespace ulmar {
namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One line of a cell: the interpreter's messages break their lines.
std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  return Trimmed(line);
}

}  // namespace

TWatchForm::TWatchForm(TComponent* owner) : TForm(owner), command_line_(New<TCommandLine>()) {
  SetName("WatchForm");
  SetCaption("WatchForm");
  TFont font = Font();
  font.Name = "System";
  SetFont(font);
  // The rows report their errors in their cells, never in a box.
  command_line_->ByDDE = true;

  Header = &Create<THeaderControl>("Header");
  Header->SetHeight(25);
  Header->AddSection("Property", 200);
  Header->AddSection("Value", kValueWidth);
  SG = &Create<TStringGrid>("SG");
  SG->SetColCount(2);
  SG->SetRowCount(kRows);
  SG->FixedCols = 0;
  SG->FixedRows = 0;
  SG->SetDefaultColWidth(200);
  SG->Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing |
                goEditing | goAlwaysShowEditor;
  SG->SelectCell(0, 0);
  SG->SetAlign(TAlign::alClient);

  SG->OnDblClick = [this](TComponent& s) { SGDblClick(s); };
  OnResize = [this](TComponent& s) { FormResize(s); };
  Header->OnSectionTrack = [this](TComponent& s, int section, int width, TSectionTrackState st) {
    HeaderSectionTrack(s, section, width, st);
  };
  SetBounds(0, 0, 428, 217);
}

TWatchForm::~TWatchForm() {
  OnResize = nullptr;
  BeginDestroy();
}

std::string TWatchForm::RefusalOf(const std::string& expression) {
  static const std::string refused = "Refused: a watch row only reads a path or a {...} expression";
  const std::string text = Trimmed(expression);
  if (text.empty()) return {};
  if (text[0] == '{') {
    // One expression and nothing after it; an "=" outside it would assign to it.
    const size_t close = text.find('}');
    if (close != text.size() - 1 || FindUnprotected(text, "=") != std::string::npos) return refused;
    return {};
  }
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const size_t end = text.find(c, i + 1);
      if (end == std::string::npos) break;
      i = end;
      continue;
    }
    // An assignment, a declaration, a command or a tool call, or an expression inside a path.
    if (c == '=' || c == ':' || c == '(' || c == ')' || c == '{' || c == '}') return refused;
  }
  return {};
}

std::string TWatchForm::Evaluate(const std::string& expression) {
  if (std::string refusal = RefusalOf(expression); !refusal.empty()) return refusal;
  try {
    command_line_->SetLine(expression);
    command_line_->DoIt();
  } catch (const Exception& error) {
    return OneLine(error.Message());
  }
  const std::vector<std::string> lines = command_line_->GetResultLines();
  return lines.empty() ? std::string() : OneLine(lines.front());
}

void TWatchForm::Run() {
  for (int row = 0; row < SG->RowCount(); ++row) {
    const std::string expression = SG->Cell(0, row);
    SG->SetCell(1, row, expression.empty() ? std::string() : Evaluate(expression));
  }
}

void TWatchForm::SGDblClick(TComponent&) { Run(); }

void TWatchForm::FitColumns() {
  SG->SetColWidth(0, Header->SectionWidth(0));
  SG->SetColWidth(1, Header->SectionWidth(1) - 20);
}

void TWatchForm::FormResize(TComponent&) {
  if (!SG) return;
  // The value section takes the rest of the width, so that no empty space lies beside it.
  Header->SetSectionWidth(1, std::max(kValueWidth, ClientWidth() - Header->SectionWidth(0)));
  FitColumns();
}

void TWatchForm::HeaderSectionTrack(TComponent&, int, int, TSectionTrackState) {
  // Each column follows its own section, whichever section is dragged.
  if (Header->SectionWidth(0) != SG->ColWidth(0) || Header->SectionWidth(1) - 20 != SG->ColWidth(1))
    FitColumns();
}

bool ToggleWatchForm(std::unique_ptr<TWatchForm>& window) {
  if (window) {
    window.reset();
    return false;
  }
  window = std::make_unique<TWatchForm>();
  window->Show();
  return true;
}

}  // namespace ulmar

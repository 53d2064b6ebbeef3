#pragma once
// The composition script of a map sheet (".MSC", or ".M3C" where one exists): one
// instruction a line, "name=value" setting a property of the sheet or of a child named
// before a ".", or naming a tool run on an element of the sheet. The script comes with the
// template from outside: it sets only the properties a template may set, runs only the
// layout tools of a short list, and only on the sheet or what it holds; a line that asks for
// more is reported with its number and skipped.
#include <string>
#include <vector>

#include "model/tools/tool.h"
#include "shell/forms/form_tools.h"

namespace ulmar {

class TEdit;

class TMSCInterpret : public TTool {
  ULMAR_CLASS(TMSCInterpret, TTool)

  // The script file (an internal path) is the element's name.
  static TMSCInterpret* Create(const std::string& fileName);
  TEntity* GetEntity() const;
  // Output := Input; runs the file's lines when it exists.
  void DoIt() override;
  void Interpret(const std::vector<std::string>& lines);

private:
  void Line(int number, const std::string& line);
  void Refuse(int number, const std::string& detail);
};

// Tools a composition may run: they only rearrange what the sheet holds.
bool IsCompositionTool(const std::string& className);

// The texts of the sheet marked "?:" lose the mark and are offered for editing together.
void QueryTextDialog(TEntity& sheet);

// The texts to fill in, one edit per text of its input entity, each text's own name as the
// label; OK writes what the user typed back into the texts.
class TVarTextDialog : public TUlmarDialog {
  ULMAR_CLASS(TVarTextDialog, TUlmarDialog)

  void DoIt() override;
  // The edits of the texts, in the input's order (after DoIt has laid them).
  const std::vector<TEdit*>& Edits() const { return edits_; }

private:
  std::vector<TEdit*> edits_;
};

}  // namespace ulmar

#pragma once
// Removing elements: every child of a class from an entity named by a line-script path,
// after the user confirms; and the graphic editor that scripts combine with select and store
// tools to delete what the user picks.
#include <cstdint>
#include <string>

#include "editing/editors/graphic_editor.h"
#include "script/line/command_line.h"

namespace ulmar {

class TAllElementKiller : public TTool {
  ULMAR_CLASS(TAllElementKiller, TTool)

  std::string ConfirmText;
  const ClassInfo* ElementClass = nullptr;
  // What the last run took out of the entity: destroyed, and only detached because another
  // owner keeps them (they live on there).
  int32_t FreedCount = 0;
  int32_t KeptCount = 0;

  void DoIt() override;

  const std::string& GetGlobalPath() const { return GlobalPath; }
  // A non-empty path becomes the owned interpreter's line (made on first use); an empty one
  // is stored and leaves the line as it was.
  void SetGlobalPath(const std::string& path);
  std::string GetElementClassName() const;
  // An unknown class is written to the protocol and leaves none.
  void SetElementClassName(const std::string& name);
  TCommandLine* GetCommandLine() const { return command_line_.Get(); }

  static void DescribeProperties(PropertyBuilder<TAllElementKiller>& b);

private:
  TEntity* FindEntity();

  std::string GlobalPath;
  TWeakRef<TCommandLine> command_line_;  // a child
};

// Deletes through the select and store tools a script gives it.
class TSelectElementKiller : public TGraphicEditor {
  ULMAR_CLASS(TSelectElementKiller, TGraphicEditor)
};

}  // namespace ulmar

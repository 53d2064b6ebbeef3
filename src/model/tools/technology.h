#pragma once
// Technologies: tools made of sub-tools. The sub-tools live in an envelope list held by the
// technology, so messages that a sub-tool posts to its owners reach the technology.
#include <cstdint>
#include <string>

#include "model/core/owner_entity.h"
#include "model/tools/tool.h"

namespace ulmar {

class TTools : public TEnvelopeEntity {
  ULMAR_CLASS(TTools, TEnvelopeEntity)
};

class TTechnology : public TTool {
  ULMAR_CLASS(TTechnology, TTool)

  // None without a list, for an index outside it, or for an entry that is no tool.
  virtual TTool* GetActiveTool();
  virtual int GetActiveToolIndex();
  virtual void SetActiveTool(TTool* tool);
  // An index outside the list becomes -1.
  virtual void SetActiveToolIndex(int index);
  virtual void AddToolProc(TTool* tool);
  virtual TTool* AddTool(TTool* tool);
  // A new tool of the model's class, named after the model, added, and built from the
  // model; none (and a protocol line) for an unknown class or one that is no tool.
  virtual TTool* CreateToolByModel(TToolModel* model);
  virtual TElement* CreateTool(const std::string& className, const std::string& name);
  virtual void InsertTool(int index, TTool* tool);
  virtual void RemoveTool(TTool* tool);
  virtual void FreeTool(TTool* tool);

  // Created on first use and held as a child.
  TTools* GetTools();
  // Lets the old list go (FreeElement) and takes the new one as the field only.
  void SetTools(TTools* list);
  TElement* GetTool(int index);
  void PutTool(int index, TElement* tool);
  bool GetNoTools();
  TElement* GetToolByName(const std::string& name);
  void SetToolToFree(TTool* tool) { FreeTool(tool); }
  // The setter of a field whose tool stands in the technology's tool list: the old tool let
  // go (FreeTool), the new one added (AddTool) and kept in the field; nothing when they are
  // the same, since letting go first could destroy what is being set.
  template <class T>
  void ReplaceHeldTool(TWeakRef<T>& field, T* tool) {
    T* old = field.Get();
    if (old == tool) return;
    field = nullptr;
    if (old) FreeTool(old);
    // A loaded technology has the tool in its list already when the field is set.
    if (tool && GetTools()->IndexOf(tool) < 0) AddTool(tool);
    field = tool;
  }
  // The setter of a tool-valued property whose tool the list also holds.
  void ExchangeFieldTool(TTool*& field, TTool* tool);
  template <class T>
  requires(!std::is_same_v<T, TTool>) void ExchangeFieldTool(T*& field, T* tool) {
    TTool* held = field;
    ExchangeFieldTool(held, static_cast<TTool*>(tool));
    field = static_cast<T*>(held);
  }

  // A sub-tool that quits is freed at once.
  void on_tm_EndTask(TUlmarMessage*& message, bool& handled) override;
  bool IsPossibleToQuit() override;
  bool ReadyForZeroActivity() override;
  void EndZeroActivity() override;
  void UpdateModel() override;
  void CreateSelfByModel() override;
  void CreateDynamicPart() override;
  void DestroyDynamicPart() override;

  static void DescribeProperties(PropertyBuilder<TTechnology>& b);

protected:
  // The list if there is one: the field, or a list held as a child (a loaded technology).
  TTools* KnownTools();

  TWeakRef<TTools> Tools;
  int32_t ActiveToolIndex = -1;
};

// Runs its tools in order, each on the previous tool's output, all sharing the technology's
// parameters.
class TSeqTechnology : public TTechnology {
  ULMAR_CLASS(TSeqTechnology, TTechnology)

  void DoIt() override;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
};

// Runs the tool at SelIndex, or ElseTool when there is none.
class TSelectTechnology : public TTechnology {
  ULMAR_CLASS(TSelectTechnology, TTechnology)

  int32_t SelIndex = 0;

  TTool* GetElseTool() const { return ElseTool.Get(); }
  // A tool (not none) becomes the else tool and a child of the technology.
  void SetElseTool(TTool* tool);

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TSelectTechnology>& b);

protected:
  TWeakRef<TTool> ElseTool;
};

// Runs, then asks whether to go round again; both questions belong to its descendants.
class TIterateTechnology : public TTechnology {
  ULMAR_CLASS(TIterateTechnology, TTechnology)

  virtual void TestIterace(bool& flag);
  virtual void Iterate();

  void DoIt() override;
};

}  // namespace ulmar

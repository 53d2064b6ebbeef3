/*
 * Passes each exported object to a table writer kept among the tool's own children and, on
 * request, enters it in the block's register. UseExportDBFClass finds or makes the writer by name,
 * gives it the current settings and runs it. All writers share one set of dynamic properties,
 * which the OnExportObject handler can fill for each object. FinishTables comes after the last
 * object and has every writer put its tables in place.
 */
#include "exchange/sister/export/fenra_export.h"

#include "exchange/sister/export/dbf_export.h"
#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/fenra_registers.h"
#include "model/values/property_elements.h"
#include "model/world/world.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TExportFenraElements, "ExpDBF")

TDynamicProperties* TExportFenraElements::GetDynamicProps() {
  if (!dynamic_props_) dynamic_props_.reset(New<TDynamicProperties>());
  return dynamic_props_.get();
}

void TExportFenraElements::UseExportDBFClass(TFenraElement* element) {
  if (!element) return;
  // With JedenDruh = 5 objects of kinds 2 and 9 both go to the table of kind 5; with 0 each keeps
  // its own.
  const int32_t druh = JedenDruh >= 1 ? JedenDruh : element->Druh;
  const char type = element->GetPhysicalObjectType();
  // Type 'P' and kind 7 give "\P0007" for the empty directory; substr(1) leaves "P0007".
  const std::string name = FenraControlFileName("", type, druh, "").substr(1);
  auto* writer = dynamic_cast<TExportDBFClass*>(FindElementName(name));
  if (!writer) {
    writer = New<TExportDBFClass>();
    writer->SetName(name);
    // Set only when the writer is made. The settings below are refreshed for every object, so a
    // change of those reaches existing writers too.
    writer->CreateFromSource = CreateFromSource;
    AddElement(writer);
  }
  writer->Druh = static_cast<int16_t>(druh);
  writer->ObjectType = type;
  writer->SetDynamicProps(GetDynamicProps());
  writer->ControlDir = ControlDir;
  writer->ExpBlockName = BlockName;
  writer->PlochyVHa = PlochyVHa;
  writer->RoundArea = RoundArea;
  writer->BothSources = BothSources;
  writer->SetInput(element);
  writer->DoIt();
}

void TExportFenraElements::ExportObject(TFenraElement* element) {
  // Without ExportDBF the object isn't registered either, whatever RegisterObject says.
  if (!ExportDBF || !element) return;
  UseExportDBFClass(element);
  if (RegisterObject)
    if (TFenraBlockRegister* reg = GetRegister()) reg->RegisterObject(element);
}

void TExportFenraElements::DoBeforeExport(TFenraElement* element) {
  // Call it before ExportObject, which reads the properties the handler has set.
  if (OnExportObject) OnExportObject(element, GetDynamicProps());
}

TFenraBlockRegister* TExportFenraElements::GetRegister() {
  if (BlockName.empty()) return nullptr;
  TRegister* reg = MakeWorldRegister();
  if (!reg) return nullptr;
  return dynamic_cast<TFenraBlockRegister*>(
      reg->GetAndCreateBlockRegister(BlockName, "TFenraBlockRegister"));
}

void TExportFenraElements::FinishTables() {
  int32_t missing = 0;
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* writer = dynamic_cast<TExportDBFClass*>(Get(i))) {
      missing += writer->GetMissingSourceRecords();
      writer->Finish();
    }
  if (missing > 0)
    ShowMessage("Nenalezené záznamy zdrojových tabulek: " + IntToStr(missing) +
                " (seznam je v protokolu)");
}

void TExportFenraElements::BeforeDestruction() {
  dynamic_props_.reset();
  TExportElements::BeforeDestruction();
}

void TExportFenraElements::DescribeProperties(PropertyBuilder<TExportFenraElements>& b) {
  using T = TExportFenraElements;
  b.String("BlockName", &T::BlockName, &T::BlockName);
  b.String("ControlDir", &T::ControlDir, &T::ControlDir);
  b.Boolean("ExportDBF", &T::ExportDBF, &T::ExportDBF);
  b.Boolean("CreateFromSource", &T::CreateFromSource, &T::CreateFromSource);
  b.Integer("JedenDruh", &T::JedenDruh, &T::JedenDruh);
  b.Boolean("RegisterObject", &T::RegisterObject, &T::RegisterObject);
  b.Element<TDynamicProperties>("DynamicProps", &T::GetDynamicProps, nullptr).StoredNever();
  b.Boolean("PlochyVHa", &T::PlochyVHa, &T::PlochyVHa);
  b.Integer("RoundArea", &T::RoundArea, &T::RoundArea);
  b.Boolean("BothSources", &T::BothSources, &T::BothSources);
}

}  // namespace ulmar

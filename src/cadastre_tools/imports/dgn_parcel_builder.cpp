/*
 * Reads a DGN drawing, has areas built from its boundary lines and makes parcels from the number
 * texts lying in them. Lines pass from the drawing's levels into a set of this run and the target
 * layer, then through the area builder into a spatial index where the centre of each text is
 * looked up. The intermediate results sit in weak slots as children of the tool, and a new result
 * replaces the old one. The steps depend on this order: lines and texts first, then areas, then
 * parcels.
 */
#include "cadastre_tools/imports/dgn_parcel_builder.h"

#include <exception>

#include "exchange/models/model_by_script.h"
#include "exchange/sister/fenra_elements.h"
#include "geometry/index/qtree_tools.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/areas_from_lines.h"
#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"
#include "model/text/text_helpers.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/exception.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCreateParcelModelFromDGN, "t_parcelmodelfromdgn")

void TCreateParcelModelFromDGN::Hold(TWeakRef<TEntity>& slot, TEntity* entity) {
  // Without this test, holding the same entity again would free it and then add it back. A null
  // entity simply empties the slot.
  if (slot.Get() == entity) return;
  if (slot.Get()) FreeElement(slot.Get());
  slot = entity;
  if (entity) AddElement(entity);
}

TEntity* TCreateParcelModelFromDGN::NewTexts(const std::string& name) {
  auto* texts = New<TOwnerEntity>();
  texts->SetName(name);
  Hold(texts_, texts);
  return texts;
}

// Does not throw: the caller goes on after it and has to return by itself, and the next step is
// held back only by a test of Error.
void TCreateParcelModelFromDGN::Fail(const std::string& text) {
  Error = 1;
  PostProtocolText(text);
  ShowMessage(text);
}

// A null layer, or one that is not a TRectEntity, is passed over.
void TCreateParcelModelFromDGN::RecomputeRect(TEntity* layer) {
  if (auto* rect = dynamic_cast<TRectEntity*>(layer)) rect->ResetAndUpdate();
}

void TCreateParcelModelFromDGN::AddRunLine(TFenraLineElement* line, TEntity* layer) {
  AddToModel(run_lines_.Get(), line);
  AddToModel(layer, line);
}

void TCreateParcelModelFromDGN::DiscardRunLines() {
  TEntity* run = run_lines_.Get();
  if (!run) return;
  // A line may be in just one of the two layers, hence the owner test. The lines leave the layers
  // before FreeAll empties the run, so no layer is left with a line that has been freed.
  for (TEntity* layer : {GetLIN_PAR(), GetLIN_PARSLU()}) {
    if (!layer) continue;
    for (int i = 0; i < run->ElementsCount(); ++i)
      if (run->Get(i)->IsMyOwner(layer)) layer->RemoveElement(run->Get(i));
    RecomputeRect(layer);
  }
  run->FreeAll();
}

void TCreateParcelModelFromDGN::DoIt() {
  TTool::DoIt();
  TXErr = 0;
  Error = 0;
  TrafoFinished = false;
  // A fresh set for every run, made before anything can fail. The two early returns below need no
  // rollback because the set is still empty there.
  Hold(run_lines_, New<TRectEntity>());
  CHeckProperties();
  if (Error >= 1) return;
  OpenFile();
  if (Error >= 1) return;
  StartProgress("Import Parcel z " + DisplayPath(FileName), 0, 0);
  const ProgressScope end(this, true);
  SetProgressText("Načítání souboru...");
  // A fault deep in the geometry (a quad tree that cannot grow to a far coordinate) ends the
  // run like any other failure.
  try {
    ReadData();
    if (Error < 1) {
      SetProgressText("Tvorba modelu ...");
      CreateModel();
    }
    if (Error < 1) Finish();
  } catch (const Exception& e) {
    Fail("Import Parcel z " + DisplayPath(FileName) + ": " + e.Message() + ", operace končí");
  }
  // Stands after the catch, so failures reported through Error and failures thrown as an Exception
  // are both rolled back.
  if (Error >= 1) DiscardRunLines();
}

void TCreateParcelModelFromDGN::CHeckProperties() {
  // GetParcelModel casts the output, so an output of another class reads as null here, and one
  // message covers both cases. LIN_PARSLU is not required.
  if (!GetParcelModel())
    Fail("Model parcel chybí nebo není modelem parcel, operace končí");
  else if (!GetARE_PAR() || !GetLIN_PAR())
    Fail("Povinný parametr ARE_PAR nebo LIN_PAR  chybí, operace končí");
}

void TCreateParcelModelFromDGN::OpenFile() {
  if (FileName.empty() || !FileExists(FileName))
    Fail("Soubor " + DisplayPath(FileName) + " neexistuje, operace končí");
}

void TCreateParcelModelFromDGN::ReadData() {
  ElementPtr<TDGNImport> reader(New<TDGNImport>());
  reader->SetNoProgress(GetNoProgress());
  reader->FileName = FileName;
  // Makes the reader deliver texts as TtmpText, the class that CopyLevelTexts and
  // PrepareAndCopyLines look for.
  reader->AsTMPText = true;
  try {
    reader->DoIt();
  } catch (const std::exception&) {
    // Drops the levels of an earlier run, so Level cannot find old data after a failed read.
    Hold(dgn_, nullptr);
    Fail("při načítání souboru nastala neznámá katastrofa, operace končí!");
    return;
  }
  TRectEntity* levels = reader->GetLevels();
  // The levels become a child of this tool while the reader still exists; the reader itself is
  // freed on return.
  Hold(dgn_, levels);
}

// List entries go through BezVnejsichMezer, so the second entry of "10, 11" is looked up as "Level
// 11". Null means no drawing or no such level, and the callers skip it.
TEntity* TCreateParcelModelFromDGN::Level(const std::string& level) {
  TEntity* dgn = dgn_.Get();
  if (!dgn) return nullptr;
  return dynamic_cast<TEntity*>(dgn->FindElementName("Level " + BezVnejsichMezer(level)));
}

void TCreateParcelModelFromDGN::CopyLevelLines(const std::string& levels, int32_t group,
                                               int32_t colour, int32_t symbol, double& max_y) {
  for (const std::string& name : SplitCommaList(levels)) {
    TEntity* level = Level(name);
    if (!level) continue;
    for (int i = 0; i < level->ElementsCount(); ++i) {
      auto* line = dynamic_cast<TFenraLineElement*>(level->Get(i));
      if (!line) continue;
      // These three fields have 16 bits, so the configured values must lie between -32768 and
      // 32767 to arrive unchanged.
      line->Druh = static_cast<int16_t>(group);
      line->Barva = static_cast<int16_t>(colour);
      line->Znacka = static_cast<int16_t>(symbol);
      // max_y keeps growing across calls, so it ends as the maximum over the parcel and territory
      // levels together.
      if (line->GetMaxY() > max_y) max_y = line->GetMaxY();
      AddRunLine(line, GetLIN_PAR());
    }
  }
}

void TCreateParcelModelFromDGN::CopyLevelTexts(const std::string& level_name, bool building) {
  TEntity* level = Level(level_name);
  if (!level) return;
  for (int i = 0; i < level->ElementsCount(); ++i) {
    auto* text = dynamic_cast<TtmpText*>(level->Get(i));
    if (!text) continue;
    // Marks a building parcel: "45/2" becomes "-45/2", and the sign is still there when
    // CreateParcely splits the number.
    if (building) text->Text.insert(0, "-");
    GetTexts()->AddElement(text);
  }
}

void TCreateParcelModelFromDGN::PrepareAndCopyLines() {
  // A start value far below zero, so a drawing without lines does not ask for a transformation. A
  // single line reaching y = 120 among lines near -1000000 is enough to ask for one.
  double max_y = -5000000.0;
  SetProgressText("Příprava linií parcel... vrstvy " + ParcelyLevels);
  CopyLevelLines(ParcelyLevels, Lin_ParcelaGroup, Lin_ParcelaColor, Lin_ParcelaSymbol, max_y);
  SetProgressText("Příprava linií katastru... vrstvy " + KatastrLevels);
  CopyLevelLines(KatastrLevels, Lin_KatastrGroup, Lin_KatastrColor, Lin_KatastrSymbol, max_y);
  // Must come before the texts are copied, since CopyLevelTexts uses the container without testing
  // it.
  NewTexts("TXTs");
  SetProgressText("Příprava textů ... " + TextParcelyLevel);
  CopyLevelTexts(TextParcelyLevel, false);
  SetProgressText("Příprava textů ... " + TextStavebniLevel);
  CopyLevelTexts(TextStavebniLevel, true);
  // Only the first text of the level counts. One that is not a number gives 1; a level without
  // texts leaves KU_KOD as the caller set it.
  if (TEntity* level = Level(TextKatastrLevel); level && level->ElementsCount() > 0)
    if (auto* text = dynamic_cast<TtmpText*>(level->FindElementClass(TtmpText::StaticClass())))
      KU_KOD = static_cast<int32_t>(StrToIntDef(BezVnejsichMezer(text->Text), 1));
  TrafoRequired = max_y > 0;
  // The script runs between the two steps because it can still change TrafoRequired and
  // CoordinateSystem, which Transform reads next.
  RunUserDialog();
  Transform();
  RecomputeRect(GetLIN_PAR());
}

void TCreateParcelModelFromDGN::RunUserDialog() {
  if (UserDialog.empty()) return;
  PostTextMsg(tm_Run, UserDialog, nullptr);
  // The message is only posted, so the queue has to be worked here or the run would reach
  // Transform before the script.
  Application().ProcessMessages();
  Application().ProcessMessages();
}

void TCreateParcelModelFromDGN::Transform() {
  if (!TrafoRequired) return;
  // With system 0, for example, the coordinates stay as drawn and the run goes on even though
  // TrafoRequired is true.
  if (CoordinateSystem != 2 && CoordinateSystem != 3) return;
  Fail("Kresba je v souřadnicovém systému stabilního katastru (" +
       std::string(CoordinateSystem == 2 ? "Gusterberg" : "Svatý Štěpán") +
       "), jehož klad listů není k dispozici; bez transformace do S-JTSK se parcely netvoří, "
       "operace končí");
}

void TCreateParcelModelFromDGN::CreateModel() {
  PrepareAndCopyLines();
  // A Test run ends here with Error 0, so its lines stay in the layers and Finish is still called.
  if (Error >= 1 || Test) return;
  CreateAreas();
  if (Error >= 1) return;
  CreateParcely();
}

void TCreateParcelModelFromDGN::CreateAreas() {
  SetProgressText("Tvorba ploch z liniové kresby ... " + ParcelyLevels);
  ElementPtr<TAreasFromClearLines> builder(New<TAreasFromClearLines>());
  builder->SetNoProgress(GetNoProgress());
  builder->SetInput(run_lines_.Get());
  builder->DoIt();
  auto* built = dynamic_cast<TEntity*>(builder->GetOutput());
  builder.reset();
  // If the builder gives no usable output, an empty entity stands in, so CreateParcely still runs
  // and counts its texts in TXErr.
  Hold(areas_, built ? built : New<TRectEntity>());
}

void TCreateParcelModelFromDGN::CreateParcely() {
  Tgis_ParcelModel* model = GetParcelModel();
  TEntity* texts = GetTexts();
  TEntity* areas = GetAreas();
  if (!texts || !areas) return;
  SetProgressText("Tvorba parcel z ploch a textů ... pracovní struktura");
  // Declared before the finder that uses it, so the finder is destroyed first and its input
  // outlives it.
  ElementPtr<TRectEntityQTree> tree(IndexChildren(areas, "Areas QT", true));
  SetMaxProgress(texts->ElementsCount() - 1);
  SetProgressText("Tvorba parcel z ploch a textů ... přenos atributů z textů");
  // The territory and the group are made before the loop because ProcessTmpText names neither when
  // it creates a parcel. A code of 0 counts as not given.
  if (KU_KOD == 0) KU_KOD = 1;
  model->CreateKatastrCislo(KU_KOD);
  model->CreateSkupinaParcelCislo(1);
  ElementPtr<TFindRectEntityInQTreeByXY> finder(New<TFindRectEntityInQTreeByXY>());
  finder->SetInput(tree.get());
  finder->SetTolerance(0);
  for (int i = 0; i < texts->ElementsCount(); ++i) {
    // Progress and pending messages are handled at texts 0, 50, 100 and so on, not for every text.
    if (i % 50 == 0) {
      SetProgress(i);
      Application().ProcessMessages();
    }
    auto* text = dynamic_cast<TtmpText*>(texts->Get(i));
    if (!text) continue;
    // A text belongs to the area under the centre of its box: extents 10 to 14 give x = 12. A text
    // that crosses a boundary therefore still goes to one place.
    const double x = (text->GetMinX() + text->GetMaxX()) / 2;
    const double y = (text->GetMinY() + text->GetMaxY()) / 2;
    finder->X = x;
    finder->Y = y;
    finder->DoIt();
    TElement* hit = finder->GetOutput();
    if (!hit) {
      ++TXErr;
      continue;
    }
    auto* area = dynamic_cast<TAreaElement*>(hit);
    if (!area) continue;
    // The text's centre also becomes the area's reference point, so with two texts in one area the
    // later one sets it.
    area->SetAbsRefX(x);
    area->SetAbsRefY(y);
    int32_t stem = 0, subdivision = 0;
    // "123/4" gives stem 123 and subdivision 4.
    SplitNumberAndSubdivision(text->Text, stem, subdivision);
    ProcessTmpText(text, stem, subdivision, area);
  }
  RecomputeRect(GetARE_PAR());
  // The model is updated once after the loop, when all the parcels exist.
  model->UpdateAll();
}

// The text itself is not needed here; it is passed for overrides that take more from it.
void TCreateParcelModelFromDGN::ProcessTmpText(TtmpText*, int32_t stem, int32_t subdivision,
                                               TAreaElement* area) {
  Tgis_ParcelModel* model = GetParcelModel();
  Tgis_Parcela* parcel = model->CreateParcelaCislo(stem, subdivision);
  if (!parcel) return;
  parcel->SetBarva(Are_ParcelaColor);
  parcel->SetZnacka(1);
  // Takes no parcel as an argument, so it depends on the parcel created just before; keep the two
  // calls together.
  Tgis_ParcelaCast* part = model->CreateParCast();
  if (!part) return;
  part->SetBarva(Are_ParcelaColor);
  part->SetZnacka(1);
  part->AddGeometry(area);
  // The test keeps a part that is already in the layer from being added twice.
  if (!part->IsMyOwner(GetARE_PAR())) AddToModel(GetARE_PAR(), part);
}

void TCreateParcelModelFromDGN::DescribeProperties(PropertyBuilder<TCreateParcelModelFromDGN>& b) {
  using C = TCreateParcelModelFromDGN;
  b.Element<Tgis_ParcelModel>("ParcelModel", &C::GetParcelModel, &C::SetParcelModel);
  b.Element<TEntity>("ARE_PAR", &C::GetARE_PAR, &C::SetARE_PAR);
  b.Element<TEntity>("LIN_PAR", &C::GetLIN_PAR, &C::SetLIN_PAR);
  b.Element<TEntity>("LIN_PARSLU", &C::GetLIN_PARSLU, &C::SetLIN_PARSLU);
  b.String("ParcelyLevels", &C::ParcelyLevels, &C::ParcelyLevels);
  b.String("KatastrLevels", &C::KatastrLevels, &C::KatastrLevels);
  b.String("TextParcelyLevel", &C::TextParcelyLevel, &C::TextParcelyLevel);
  b.String("TextStavebniLevel", &C::TextStavebniLevel, &C::TextStavebniLevel);
  b.String("TextKatastrLevel", &C::TextKatastrLevel, &C::TextKatastrLevel);
  b.String("FileName", &C::FileName, &C::FileName);
  b.Boolean("WithOutDialog", &C::WithOutDialog, &C::WithOutDialog);
  b.Integer("Lin_ParcelaGroup", &C::Lin_ParcelaGroup, &C::Lin_ParcelaGroup);
  b.Integer("Lin_ParcelaColor", &C::Lin_ParcelaColor, &C::Lin_ParcelaColor);
  b.Integer("Lin_ParcelaSymbol", &C::Lin_ParcelaSymbol, &C::Lin_ParcelaSymbol);
  b.Integer("Lin_KatastrGroup", &C::Lin_KatastrGroup, &C::Lin_KatastrGroup);
  b.Integer("Lin_KatastrColor", &C::Lin_KatastrColor, &C::Lin_KatastrColor);
  b.Integer("Lin_KatastrSymbol", &C::Lin_KatastrSymbol, &C::Lin_KatastrSymbol);
  b.Integer("Lin_BudovaGroup", &C::Lin_BudovaGroup, &C::Lin_BudovaGroup);
  b.Integer("Lin_BudovaColor", &C::Lin_BudovaColor, &C::Lin_BudovaColor);
  b.Integer("Lin_BudovaSymbol", &C::Lin_BudovaSymbol, &C::Lin_BudovaSymbol);
  b.Integer("Lin_DPMGroup", &C::Lin_DPMGroup, &C::Lin_DPMGroup);
  b.Integer("Lin_DPMColor", &C::Lin_DPMColor, &C::Lin_DPMColor);
  b.Integer("Lin_DPMSymbol", &C::Lin_DPMSymbol, &C::Lin_DPMSymbol);
  b.Integer("Are_ParcelaColor", &C::Are_ParcelaColor, &C::Are_ParcelaColor);
  b.Integer("KU_KOD", &C::KU_KOD, &C::KU_KOD);
  b.Integer("CoordinateSystem", &C::CoordinateSystem, &C::CoordinateSystem);
  // Worked out again from the lines in PrepareAndCopyLines, so a value set before the run is
  // overwritten there.
  b.Boolean("TrafoRequired", &C::TrafoRequired, &C::TrafoRequired);
  b.Boolean("TrafoFinished", &C::TrafoFinished, &C::TrafoFinished);
  b.String("UserDialog", &C::UserDialog, &C::UserDialog);
  b.Boolean("Test", &C::Test, &C::Test);
  b.Integer("TXErr", &C::TXErr, &C::TXErr);
}

}  // namespace ulmar

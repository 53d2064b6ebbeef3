/*
 * Turns a template file into a filled map sheet: it generates the desktop, centres a view on the
 * map space, evaluates the texts and, with FillGraphics, reads the graphics and runs the
 * composition script. TMapSheetFiller does this from inputs gathered by SetInput, and TMapCreator
 * drives it from published properties. CreateMapSheet only generates a sheet from a file the user
 * picks and adds it to the model. The script comes last because its lines work on the sheet as
 * already filled.
 */
#include "shell/templates/map_sheet_filler.h"

#include "cartography/desktops/desktops.h"
#include "cartography/desktops/views.h"
#include "cartography/sheets/smo.h"
#include "exchange/layers/layer_script.h"
#include "geometry/elements/drawables.h"
#include "model/core/message_kinds.h"
#include "model/values/type_elements.h"
#include "model/world/world.h"
#include "platform/application/user_service.h"
#include "platform/exception.h"
#include "platform/files/paths.h"
#include "platform/gui/dialogs.h"
#include "shell/templates/composition_script.h"
#include "shell/templates/template_generator.h"
#include "shell/templates/template_rules.h"

namespace ulmar {
namespace {

// Reaches views inside nested desktops too, but does not look into a view's own contents.
template <class F>
void ForEachView(TEntity& desktop, const F& f) {
  for (int i = 0; i < desktop.ElementsCount(); ++i) {
    TElement* e = desktop.Get(i);
    if (auto* view = dynamic_cast<TView*>(e))
      f(*view);
    else if (auto* inner = dynamic_cast<TDesktop*>(e))
      ForEachView(*inner, f);
  }
}

}  // namespace

void FillMapSpaces(TDesktop& sheet, TMapSpace& space) {
  // The class of the space picks the target view by name; a space of neither SMO class goes to
  // "MAIN".
  const char* target = dynamic_cast<TSMO_10*>(&space)  ? "SMO10"
                       : dynamic_cast<TSMO_5*>(&space) ? "SMO5"
                                                       : "MAIN";
  auto* view = dynamic_cast<TView*>(sheet.FindElementName(target));
  if (!view) return ShowMessage("Pro " + space.GetName() + " nebyl nalezen cílový pohled");
  // The centre is the midpoint of the extent: a minimum of 1000 and a maximum of 3000 give 2000.
  view->SetModelCenterX((space.GetMinX() + space.GetMaxX()) / 2);
  view->SetModelCenterY((space.GetMinY() + space.GetMaxY()) / 2);
  // A scale set in the template wins; the space's own is used only when the view still has 0.
  if (space.GetScale() > 0 && view->GetScale() == 0) view->SetScale(space.GetScale());
}

void FillTexts(TEntity& sheet) {
  for (int i = 0; i < sheet.ElementsCount(); ++i) {
    auto* text = dynamic_cast<TText*>(sheet.Get(i));
    if (!text || text->Text.rfind("!:", 0) != 0) continue;
    const std::string expression = TrimTemplateText(text->Text.substr(2));
    // The text is assigned only once the evaluation has succeeded, so a failing one keeps its "!:"
    // expression and the loop goes on to the next text.
    try {
      text->Text = sheet.ExecuteCommandLine(expression);
    } catch (const Exception& error) {
      ShowError(text->GetName() + ": " + error.what());
    }
  }
}

void CreateMapSheet() {
  if (!World) return;
  TObjectModel* model = World->GetObjectModel();
  // One TMapSheets, found by class, collects the sheets; it is created when the model has none
  // yet.
  auto* sheets = dynamic_cast<TMapSheets*>(model->FindElementClass(TMapSheets::StaticClass()));
  if (!sheets) {
    sheets = New<TMapSheets>();
    model->AddElement(sheets);
  }
  TOpenDialog dialog(nullptr);
  dialog.Filter = "Map Sheet Definition (*.MSD)|*.MSD";
  if (!dialog.Execute() || dialog.FileName.empty()) return;
  ElementPtr<TMSTemplateGenerator> generator(New<TMSTemplateGenerator>());
  generator->FileName = dialog.FileName;
  generator->DoIt();
  TDesktop* desktop = generator->GetDesktop();
  if (!desktop) return;
  // The sheet joins the model before the message asking for its view is posted, and while the
  // generator that made it is still alive.
  sheets->AddElement(desktop);
  World->PostMsg(tm_AddView, World->GetMainTool(), desktop, false);
}

ULMAR_DEFINE_CLASS(TMapSheetFiller, "Map sheets")

void TMapSheetFiller::DescribeProperties(PropertyBuilder<TMapSheetFiller>& b) {
  b.Boolean("FillGraphics", &TMapSheetFiller::FillGraphics, &TMapSheetFiller::FillGraphics);
}

TMapSpace* TMapSheetFiller::GetMapSpace() const { return map_space_.Get(); }

// Sorts inputs by type, so it is called once for each: a space replaces the held one, a string
// element the parameter of the same name. Null and other elements are ignored, so passing null
// does not clear the space.
void TMapSheetFiller::SetInput(TElement* element) {
  if (auto* space = dynamic_cast<TMapSpace*>(element)) {
    map_space_ = space;
  } else if (auto* parameter = dynamic_cast<TStringElement*>(element)) {
    if (TElement* old = FindElementName(parameter->GetName())) FreeElement(old);
    AddElement(parameter);
  }
}

std::string TMapSheetFiller::Parameter(const std::string& name) {
  auto* parameter = dynamic_cast<TStringElement*>(FindElementName(name));
  return parameter ? parameter->Value : std::string();
}

void TMapSheetFiller::DoIt() {
  TTool::DoIt();
  // Cleared first, so that the early returns below do not leave the sheet of a previous run as
  // output.
  SetOutput(nullptr);
  const std::string file = Parameter("TEMPLATE");
  if (!FileExists(file)) return;
  ElementPtr<TMSTemplateGenerator> generator(New<TMSTemplateGenerator>());
  generator->FileName = file;
  generator->DoIt();
  TDesktop* sheet = generator->GetDesktop();
  if (!sheet) return;
  if (TMapSpace* space = GetMapSpace()) {
    sheet->SetMapSpace(space);
    FillMapSpaces(*sheet, *space);
  }
  FillTexts(*sheet);
  // Happens even without FillGraphics, and has to come before the views read their graphics, so
  // that the data directory has been applied by then.
  const std::string data = Parameter("DATADIR");
  ForEachView(*sheet, [&](TView& view) {
    if (auto* script = dynamic_cast<TModelScript*>(view.GetModelScript()))
      script->FillWildNames(data);
  });
  if (FillGraphics) {
    ForEachView(*sheet, [](TView& view) {
      // A view that already has a model is not read again.
      if (!view.GetModel()) view.DoReadGraphics(true);
    });
    // The .M3C script is preferred. The .MSC name is passed on unchecked, because TMSCInterpret
    // just hands its input through when the file cannot be opened.
    const std::string m3c = WithTemplateExtension(file, ".M3C");
    ElementPtr<TMSCInterpret> composition(
        TMSCInterpret::Create(FileExists(m3c) ? m3c : WithTemplateExtension(file, ".MSC")));
    composition->SetInput(sheet);
    composition->DoIt();
  }
  SetOutput(sheet);
}

ULMAR_DEFINE_CLASS(TMapCreator, "Map sheets")

void TMapCreator::DescribeProperties(PropertyBuilder<TMapCreator>& b) {
  // The map space is the tool's Input under a published name, with no field of its own.
  b.Element<TMapSpace>("MapSpace", &TMapCreator::GetMapSpace, &TMapCreator::SetMapSpace)
      .StoredNever();
  b.String("DataDirectory", &TMapCreator::DataDirectory, &TMapCreator::DataDirectory);
  b.String("TemplateName", &TMapCreator::TemplateName, &TMapCreator::TemplateName);
  b.Boolean("FillGraphics", &TMapCreator::FillGraphics, &TMapCreator::FillGraphics);
}

TMapSpace* TMapCreator::GetMapSpace() const { return dynamic_cast<TMapSpace*>(GetInput()); }
void TMapCreator::SetMapSpace(TMapSpace* space) { SetInput(space); }

// The filler lives only for this call. "TEMPLATE" and "DATADIR" must match the names its DoIt asks
// for, and its output, null when no sheet was made, is taken before it is released.
void TMapCreator::DoIt() {
  TTool::DoIt();
  ElementPtr<TMapSheetFiller> filler(New<TMapSheetFiller>());
  filler->SetInput(GetMapSpace());
  filler->SetInput(TStringElement::Create("TEMPLATE", TemplateName));
  filler->SetInput(TStringElement::Create("DATADIR", DataDirectory));
  filler->FillGraphics = FillGraphics;
  filler->DoIt();
  SetOutput(filler->GetOutput());
}

}  // namespace ulmar

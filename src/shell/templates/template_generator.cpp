/*
 * Turns a line-based definition into a desktop: a section in brackets makes an element, and the
 * name=value lines below it set its properties or feed a view's model script. DoIt leaves the
 * parsing to one TemplateReading, which keeps a single element open and places it when the next
 * section, an END line or the end of the file closes it. An included desktop file is read by a
 * nested generator that receives the names already open, which cuts cycles. The amendment is
 * applied after the whole definition is read, and the desktop then becomes the output.
 */
#include "shell/templates/template_generator.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "cartography/desktops/desktops.h"
#include "cartography/desktops/views.h"
#include "exchange/layers/layer_script.h"
#include "model/core/class_registry.h"
#include "platform/application/user_service.h"
#include "platform/exception.h"
#include "platform/files/ini_file.h"
#include "platform/files/paths.h"
#include "platform/text/text_case.h"
#include "shell/templates/template_rules.h"

namespace ulmar {
namespace {

// Desktop files nested deeper than this are refused whatever their names.
constexpr size_t kMaxNesting = 16;

// A view's line: a property of the view, or a layer line of its model script.
void SetViewLine(TView& view, const std::string& ident, const std::string& value) {
  // A settable property wins over a layer line of the same name. A view whose model script is no
  // TModelScript drops the layer line without a message.
  if (TemplateProperty(view, ident))
    view.SetPropertyStringByName(ident, value);
  else if (auto* script = dynamic_cast<TModelScript*>(view.GetModelScript()))
    script->AddLayerOrParameter(ident, value);
}

}  // namespace

// One pass over a definition.
class TemplateReading {
public:
  TemplateReading(TMSTemplateGenerator& generator) : g_(generator) {}

  TDesktop* Read() {
    const std::optional<std::string> host = ToHostPath(g_.FileName);
    std::ifstream in;
    if (host) in.open(*host, std::ios::binary);
    // Without a host path the stream was never opened and still tests good here; the first getline
    // then fails and the result is null all the same.
    if (!in) return nullptr;
    std::string line;
    while (std::getline(in, line)) {
      // Counted before the line is looked at, so blank and comment lines count too and messages
      // number from 1.
      ++number_;
      // Binary mode leaves the CR of a CRLF line in place; the trim takes it off before the tests
      // for "]" and END.
      Take(TrimTemplateText(line));
    }
    // The last section has no header after it to close it. After an END line this does nothing.
    Finish();
    return desktop_.release();
  }

private:
  void Refuse(const std::string& problem) {
    ShowError(g_.FileName + ", řádek " + std::to_string(number_) + ": " + problem);
  }

  void Take(const std::string& line) {
    if (line.empty() || line[0] == ';') return;
    // Two different characters must match, so the line has at least two and size() - 2 cannot
    // wrap.
    if (line.front() == '[' && line.back() == ']')
      return Open(TrimTemplateText(line.substr(1, line.size() - 2)));
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      // END closes the open element, not the reading: lines up to the next header are skipped, and
      // that header opens a section as usual.
      if (AnsiUpperCase(line) == "END") return Finish();
      return Refuse("řádek není parametr (" + line + ")");
    }
    if (!current_) return;  // in a refused section
    const std::string name = TrimTemplateText(line.substr(0, eq));
    // The split is at the first "=", so a value may hold more of them. Trimming comes before
    // unescaping; the other way round, a line end written as "%0A" at the end of a value would be
    // trimmed away.
    Set(AnsiUpperCase(name), name, UnescapeTemplateValue(TrimTemplateText(line.substr(eq + 1))));
  }

  void Open(const std::string& name) {
    // The previous element is placed even when the new name is refused; current_ is then empty,
    // which makes Take skip the refused section's lines.
    Finish();
    const ClassInfo* cls = TemplateClass(name);
    if (!cls) {
      const bool known = GetUlmarClass(name) || GetUlmarClass("T" + name);
      return Refuse(known ? "třída " + name + " do šablony nepatří" : "neznámá třída " + name);
    }
    try {
      // Created by the class's own name, not by the spelling in the file, which may lack the "T"
      // or differ in case.
      current_.reset(CreateElementByName(cls->Name()));
    } catch (const Exception&) {
      ShowError("Chyba v načítání elementu " + cls->Name());
    }
  }

  // A layer line keeps its name as written: the layers' parameters are the view's own.
  void Set(const std::string& ident, const std::string& written, const std::string& value) {
    TElement& e = *current_;
    if (ident == "NAME") return e.SetName(value);
    if (TemplateProperty(e, ident)) {
      // A value the property rejects costs this line alone; the element stays open with what it
      // has.
      try {
        e.SetPropertyStringByName(ident, value);
      } catch (const Exception&) {
        ShowError(e.ClassName() + ": Chyba nastavení\r\n" + ident + " <- " + value);
      }
      return;
    }
    // The last test keeps a property that templates may not set from slipping through as a layer
    // line: it falls to the refusal below.
    if (auto* view = dynamic_cast<TView*>(&e);
        view && IsTemplateLayerLine(ident) && !e.HasPropertyByName(ident))
      return SetViewLine(*view, written, value);
    if (e.HasPropertyByName(ident))
      return Refuse(e.ClassName() + ": vlastnost " + ident + " ze šablony nastavit nelze");
    if (dynamic_cast<TView*>(&e)) return Refuse("neznámý řádek modelu pohledu " + ident);
    Refuse(e.ClassName() + ": Neregistrovaná vlastnost " + ident);
  }

  // The element of the section read is placed.
  void Finish() {
    if (!current_) return;
    // From here the element is out of the pointer's care, so each path below must free it or hand
    // it to the desktop.
    TElement* e = current_.release();
    // The first desktop section becomes the root. A later one is added to it like other elements.
    if (!desktop_) {
      auto* desktop = dynamic_cast<TDesktop*>(e);
      if (!desktop) return e->Free();  // before the desktop: discarded
      desktop_.reset(desktop);
      desktop->Move(g_.DeltaX, g_.DeltaY);
      return;
    }
    if (auto* file = dynamic_cast<TDeskTopFile*>(e)) {
      // The file element is a placeholder: its name and deltas are read here, so it must live
      // until the nested reading ends. The inner desktop was shifted by those deltas in its own
      // reading and is not moved again.
      TDesktop* inner = ReadIncluded(*file);
      e->Free();
      if (inner) desktop_->AddElement(inner);
      return;
    }
    if (auto* rect = dynamic_cast<TRectEntity*>(e)) rect->Move(g_.DeltaX, g_.DeltaY);
    desktop_->AddElement(e);
  }

  TDesktop* ReadIncluded(TDeskTopFile& file) {
    const std::string name = AnsiUpperCase(file.GetFileName());
    // DoIt has put the current definition in the set, so a file naming itself is caught at once.
    // Names are compared as written; a cycle through differing spellings of one path ends at the
    // limit, where 16 open definitions refuse a 17th.
    if (g_.including_.count(name) || g_.including_.size() >= kMaxNesting) {
      Refuse("soubor " + file.GetFileName() + " zahrnuje sám sebe");
      return nullptr;
    }
    ElementPtr<TMSTemplateGenerator> inner(New<TMSTemplateGenerator>());
    // A copy, so the set holds the chain above the file and not its siblings: one file may be
    // included twice side by side.
    inner->including_ = g_.including_;
    inner->FileName = file.GetFileName();
    inner->DeltaX = file.DeltaX;
    inner->DeltaY = file.DeltaY;
    inner->DoIt();
    return inner->GetDesktop();
  }

  struct Freeing {
    void operator()(TElement* e) const { e->Free(); }
  };
  TMSTemplateGenerator& g_;
  // Empty before the first section, after END and in a refused section.
  std::unique_ptr<TElement, Freeing> current_;
  std::unique_ptr<TDesktop, Freeing> desktop_;
  int number_ = 0;
};

ULMAR_DEFINE_CLASS(TMSTemplateGenerator, "Map sheets")

void TMSTemplateGenerator::DescribeProperties(PropertyBuilder<TMSTemplateGenerator>& b) {
  b.Float("DeltaX", &TMSTemplateGenerator::DeltaX, &TMSTemplateGenerator::DeltaX);
  b.Float("DeltaY", &TMSTemplateGenerator::DeltaY, &TMSTemplateGenerator::DeltaY);
}

TDesktop* TMSTemplateGenerator::GetDesktop() const { return dynamic_cast<TDesktop*>(GetOutput()); }

void TMSTemplateGenerator::DoIt() {
  inherited::DoIt();
  // Cleared first, so that a failed run leaves no output instead of the previous desktop.
  SetOutput(nullptr);
  including_.insert(AnsiUpperCase(FileName));
  TDesktop* desktop = TemplateReading(*this).Read();
  including_.erase(AnsiUpperCase(FileName));
  if (!desktop) return;
  // Nested generators pass here too, so an included file gets its own amendment before it joins
  // the outer desktop.
  ProcessMSI(*desktop, FileName);
  SetOutput(desktop);
}

void ProcessMSI(TDesktop& desktop, const std::string& definition) {
  const std::string file = WithTemplateExtension(definition, ".MSI");
  if (!FileExists(file)) return;
  TIniFile ini(file);
  if (ini.SectionExists("INFOVIEW")) {
    auto* view = New<TView>();
    view->SetName("INFOVIEW");
    desktop.AddElement(view);
    for (const std::string& ident : ini.ReadSection("INFOVIEW")) {
      const std::string value = UnescapeTemplateValue(ini.ReadString("INFOVIEW", ident, ""));
      // ARE1 and ARE2 both become ARE layers; other idents keep their full name.
      const std::string head = AnsiUpperCase(ident.substr(0, 3));
      // Numbered idents carry several layers of one kind.
      const bool layer = head == "ARE" || head == "LIN" || head == "PNT";
      const std::string name = layer ? head : ident;
      if (TemplateProperty(*view, name) || IsTemplateLayerLine(name))
        SetViewLine(*view, name, value);
      else
        ShowError(file + ": [INFOVIEW] " + ident + " ze šablony nastavit nelze");
    }
  }
  // Runs after the view is added. A name that finds no child is passed over and the next number
  // tried; a missing or empty entry ends the loop.
  for (int i = 0;; ++i) {
    const std::string name = ini.ReadString("REMOVE", "ELEMENT" + std::to_string(i), "");
    if (name.empty()) break;
    if (TElement* child = desktop.FindElementName(name)) desktop.FreeElement(child);
  }
}

}  // namespace ulmar

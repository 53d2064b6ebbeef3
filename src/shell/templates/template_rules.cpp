/*
 * Decides which classes, properties and view lines a definition may use, and converts its text.
 * The three lookups answer with a null or false for whatever is not admitted, and the reader turns
 * that into a message. The text helpers are plain functions on strings; nothing here keeps state
 * between calls.
 */
#include "shell/templates/template_rules.h"

#include <initializer_list>

#include "cartography/desktops/desktops.h"
#include "cartography/desktops/views.h"
#include "cartography/rasters/graphic_file_element.h"
#include "exchange/layers/layer_kinds.h"
#include "model/classes/published_property.h"
#include "model/core/class_registry.h"
#include "platform/text/text_case.h"

namespace ulmar {

const ClassInfo* TemplateClass(const std::string& name) {
  const std::string upper = AnsiUpperCase(name);
  // A fixed list: being registered is not enough for a class to be found here. Both sides are
  // upper-cased, so "view", "TView" and "TVIEW" find the same class.
  for (const ClassInfo* cls :
       {TDesktop::StaticClass(), TMapSheetTemplate::StaticClass(), TmapSheet::StaticClass(),
        TDeskTopFile::StaticClass(), TView::StaticClass(), TFenraView::StaticClass(),
        TText::StaticClass(), TDrawRectangle::StaticClass(), TGraphicFileElement::StaticClass()})
    if (AnsiUpperCase(cls->Name()) == upper || AnsiUpperCase(cls->Name()) == "T" + upper)
      return cls;
  return nullptr;
}

const PropInfo* TemplateProperty(TElement& element, const std::string& name) {
  const ClassInfo* cls = element.ClassType();
  const int index = cls->PropertyIndex(name);
  if (index < 0) return nullptr;
  const PropInfo* p = cls->Properties()[static_cast<size_t>(index)];
  const std::string upper = AnsiUpperCase(p->Name);
  // Judged by the end of the property's own name. The length test comes first because size() - 6
  // would wrap on a shorter name.
  const bool script = upper.size() >= 6 && upper.compare(upper.size() - 6, 6, "SCRIPT") == 0;
  if (p->Command || p->ActsOnFiles || !p->HasGetter() || !p->HasSetter() || p->Kind == tkClass ||
      p->Kind == tkMethod || p->Stored == TStoredKind::Never || script)
    return nullptr;
  return p;
}

bool IsTemplateLayerLine(const std::string& name) {
  if (name.empty()) return false;
  // The first character alone settles these lines; what follows it is not checked.
  if (std::string("!+-<>@").find(name[0]) != std::string::npos) return true;
  // An ELEMENT layer makes elements of any class by name: not from a file of outside.
  const std::string kind = AnsiUpperCase(name);
  return IsModelLayerKind(kind) && kind != "ELEMENT";
}

std::string TrimTemplateText(const std::string& text) {
  const size_t from = text.find_first_not_of(" \t\r\n");
  // A text of blanks only must leave here: substr from npos would throw.
  if (from == std::string::npos) return {};
  return text.substr(from, text.find_last_not_of(" \t\r\n") - from + 1);
}

std::string WithTemplateExtension(const std::string& file, const std::string& extension) {
  const size_t dot = file.find_last_of('.');
  const size_t slash = file.find_last_of("\\/");
  // A dot counts only after the last slash: "maps.old\plan" has no extension and becomes
  // "maps.old\plan.MSI", while "plan.MSD" becomes "plan.MSI".
  const bool has = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has ? file.substr(0, dot) : file) + extension;
}

std::string EscapeTemplateValue(const std::string& value) {
  std::string out;
  for (char c : value) {
    // The sign itself is escaped so that a literal "%0D" survives: it is written "%250D" and read
    // back as "%0D", not as a line end.
    if (c == '%')
      out += "%25";
    else if (c == '\r')
      out += "%0D";
    else if (c == '\n')
      out += "%0A";
    else
      out += c;
  }
  return out;
}

std::string UnescapeTemplateValue(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    // Near the end the piece is shorter than three characters and matches no code, so a trailing
    // "%" is copied as it is, as is an unknown code such as "%41".
    const std::string code = value.substr(i, 3);
    if (code == "%25" || code == "%0D" || code == "%0A" || code == "%0d" || code == "%0a") {
      out += code == "%25" ? '%' : (code[2] == 'D' || code[2] == 'd') ? '\r' : '\n';
      // With the loop's own step this passes the three characters of the code. The decoded "%" is
      // not looked at again.
      i += 2;
    } else {
      out += value[i];
    }
  }
  return out;
}

}  // namespace ulmar

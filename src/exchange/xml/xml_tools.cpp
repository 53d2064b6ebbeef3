#include "exchange/xml/xml_tools.h"

#include "exchange/xml/xml_text.h"
#include "model/classes/class_definition.h"
#include "model/core/world_hooks.h"
#include "model/text/number_text.h"
#include "platform/exception.h"
#include "platform/file_name_text.h"
#include "platform/file_system.h"
#include "platform/float_text.h"
#include "platform/paths.h"
#include "platform/stream_errors.h"
#include "platform/text_case.h"
#include "platform/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TXMLTool, "xml")
ULMAR_DEFINE_CLASS(TXMLLoader, "xml")
ULMAR_DEFINE_CLASS(TXMLLoad, "xml")
ULMAR_DEFINE_CLASS(TXMLSaver, "xml")
ULMAR_DEFINE_CLASS(TXMLSave, "xml")

namespace {

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
bool AllBlank(const std::string& s) {
  for (char c : s)
    if (!IsBlank(static_cast<unsigned char>(c))) return false;
  return true;
}

// Progress moves at most this often: a multiple of 256 bytes.
constexpr int64_t kProgressStep = 64 * 1024;

}  // namespace

// ---- TXMLTool ----

std::string TXMLTool::StrToXML(const std::string& text) { return ulmar::StrToXML(text); }
std::string TXMLTool::XMLToStr(const std::string& text) { return ulmar::XMLToStr(text); }

void TXMLTool::DescribeProperties(PropertyBuilder<TXMLTool>& b) {
  b.String("FileName", &TXMLTool::FileName, &TXMLTool::FileName);
  b.String("Comment", &TXMLTool::Comment, &TXMLTool::Comment);
}

// ---- TXMLLoader ----

TElement* TXMLLoader::CreateSubElement(const std::string&, TElement*) { return nullptr; }

void TXMLLoader::AddParam(TElement* element, const std::string& name, const std::string& value) {
  if (auto* list = dynamic_cast<TStringListElement*>(element)) list->AddNameString(name, value);
}

TElement* TXMLLoader::CreateOutput() {
  auto* out = New<TOwnerEntity>();
  out->SetName("XML");
  return out;
}

void TXMLLoader::Fill() {
  at_ = 0;
  length_ = file_ ? std::fread(buffer_, 1, sizeof buffer_, file_) : 0;
}

int TXMLLoader::Peek() {
  if (at_ >= length_) Fill();
  return at_ < length_ ? static_cast<unsigned char>(buffer_[at_]) : -1;
}

bool TXMLLoader::AtEnd() { return Peek() < 0; }

void TXMLLoader::Progress() {
  if (size_ <= 256 || position_ - reported_ < kProgressStep) return;
  reported_ = position_ - position_ % 256;
  SetProgress(static_cast<int32_t>(reported_ / 256));
  ProcessPendingMessages();
}

int TXMLLoader::GetChar() {
  const int c = Peek();
  if (c < 0) return c;
  auto advance = [this] {
    // Lines counted by line feeds, so that files with either line end count alike.
    if (buffer_[at_++] == '\n') ++line_;
    ++position_;
  };
  advance();
  if (IsBlank(c)) {
    while (IsBlank(Peek())) advance();
    Progress();
    return ' ';
  }
  return c;
}

std::string TXMLLoader::Token(bool attribute) {
  while (IsBlank(Peek())) GetChar();
  std::string token;
  for (int c = Peek(); c >= 0; c = Peek()) {
    if (IsBlank(c)) {
      GetChar();
      break;
    }
    GetChar();
    if (attribute && c == '=') break;
    token += static_cast<char>(c);
    if (c == '>') break;
  }
  return token;
}

void TXMLLoader::SkipComment(const std::string& token) {
  if (token.size() >= 5 && EndsWith(token, "-->")) return;
  std::string last = token.size() >= 3 ? token.substr(token.size() - 2) : "";
  for (int c = GetChar(); c >= 0; c = GetChar()) {
    last += static_cast<char>(c);
    if (last.size() > 3) last.erase(0, last.size() - 3);
    if (last == "-->") return;
  }
}

void TXMLLoader::AttributeError(const std::string& name, bool no_quote) {
  std::string text = "CHYBA při načítání atributu \"" + name + "\"";
  if (no_quote) text += ", nenalezen úvodní apostrof nebo uvozovka";
  ShowMessage(text + "\r\nřádek č." + IntToStr(line_));
}

bool TXMLLoader::LoadTag(TElement* parent) {
  std::string text;
  for (int c = Peek(); c >= 0 && c != '<'; c = Peek()) text += static_cast<char>(GetChar());
  if (!AllBlank(text) && parent) SetElementText(parent, XMLToStr(text));
  if (AtEnd()) return false;
  GetChar();  // "<"
  const std::string token = Token(false);
  if (token.rfind("!--", 0) == 0) {
    SkipComment(token);
  } else if (!token.empty() && token[0] == '!') {
    for (std::string t = token; !Contains(t, ">") && !AtEnd();) t = Token(false);
  } else if (!token.empty() && token[0] == '?') {
    const bool header = UpperCase(token) == "?XML";
    std::string text = "<" + token;
    for (std::string t = token; !Contains(t, "?>") && !AtEnd();) {
      t = Token(false);
      text += " " + t;
    }
    if (header) SetXMLHeader(text);
  } else if (!token.empty() && token[0] == '/') {
    return false;
  } else if (!token.empty()) {
    LoadElement(token, parent);
  }
  return true;
}

void TXMLLoader::LoadElement(const std::string& token, TElement* parent) {
  bool empty = EndsWith(token, "/>");
  bool ended = empty || EndsWith(token, ">");
  const std::string name = token.substr(0, token.size() - (empty ? 2 : ended ? 1 : 0));
  TElement* element = CreateSubElement(name, parent);
  ElementPtr<TStringListElement> temporary;
  if (!element) {
    temporary.reset(New<TStringListElement>());
    temporary->SetName(name);
  }
  TElement* target = element ? element : temporary.get();
  while (!ended && !AtEnd()) {
    const std::string t = Token(true);
    if (t.rfind("!--", 0) == 0) {
      SkipComment(t);
    } else if (Contains(t, "/>")) {
      empty = ended = true;
    } else if (Contains(t, ">")) {
      ended = true;
    } else if (!t.empty()) {
      int quote = GetChar();
      while (quote == ' ' || quote == '=') quote = GetChar();
      if (quote != '"' && quote != '\'') {
        AttributeError(t, true);
        if (quote == '>') ended = true;
        if (quote == '/' && Peek() == '>') GetChar(), empty = ended = true;
        continue;
      }
      std::string value;
      bool closed = false;
      for (int c = GetChar(); c >= 0; c = GetChar()) {
        if (c == quote) {
          closed = true;
          break;
        }
        value += static_cast<char>(c);
      }
      if (!closed) {
        AttributeError(t, false);
        break;
      }
      AddParam(target, t, XMLToStr(value));
    }
  }
  if (temporary) ProcessElement(temporary.get());
  if (ended && !empty)
    while (LoadTag(element)) {
    }
}

void TXMLLoader::DoIt() {
  TTool::DoIt();
  const auto host = ToHostPath(FileName);
  size_ = FileSize(FileName);
  file_ = host ? std::fopen(host->c_str(), "rb") : nullptr;
  if (!file_) throw EFOpenError("Cannot open file \"" + DisplayPath(FileName) + "\"");
  length_ = at_ = 0;
  position_ = reported_ = 0;
  line_ = 1;
  const bool progress = size_ > 256;
  if (progress) {
    StartProgress("xml", 0, static_cast<int32_t>(size_ / 256));
    SetProgressText(FileName);
  }
  TElement* output = CreateOutput();
  SetOutput(output);
  try {
    while (!AtEnd()) LoadTag(output);
  } catch (...) {
    std::fclose(file_);
    file_ = nullptr;
    if (progress) EndProgress();
    throw;
  }
  std::fclose(file_);
  file_ = nullptr;
  if (progress) EndProgress();
}

void TXMLLoader::BeforeDestruction() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  TXMLTool::BeforeDestruction();
}

void TXMLLoader::DescribeProperties(PropertyBuilder<TXMLLoader>& b) {
  b.Int64("XMLSize", &TXMLLoader::GetXMLSize, nullptr).StoredNever();
}

// ---- TXMLLoad ----

TElement* TXMLLoad::CreateSubElement(const std::string& name, TElement* parent) {
  auto* node = New<TXML_NodeElement>();
  node->SetName(name);
  if (auto* entity = dynamic_cast<TEntity*>(parent)) entity->AddElement(node);
  return node;
}

void TXMLLoad::SetElementText(TElement* element, const std::string& text) {
  if (auto* node = dynamic_cast<TXML_NodeElement*>(element)) node->Text = text;
}

void TXMLLoad::SetXMLHeader(const std::string& header) {
  if (auto* file = dynamic_cast<TXML_FileElement*>(GetOutput())) file->Header = header;
}

void TXMLLoad::AddParam(TElement* element, const std::string& name, const std::string& value) {
  const std::string upper = UpperCase(name);
  const std::string stored =
      upper == "ID" || upper == "VALUE" || upper == "NAME" ? "@" + name : name;
  if (auto* node = dynamic_cast<TXML_NodeElement*>(element))
    node->GetAttributes()->AddNameString(stored, value);
  else
    TXMLLoader::AddParam(element, stored, value);
}

TElement* TXMLLoad::CreateOutput() {
  auto* file = New<TXML_FileElement>();
  file->SetName(FileName);
  return file;
}

// ---- TXMLSaver ----

TDTDModel* TXMLSaver::GetDTD() {
  if (TDTDModel* dtd = dtd_.Get()) return dtd;
  auto* dtd = New<TDTDModel>();
  AddElement(dtd);
  dtd_ = dtd;
  return dtd;
}

void TXMLSaver::SetDTD(TDTDModel* dtd) {
  if (dtd == dtd_.Get()) return;
  if (TDTDModel* old = dtd_.Get()) FreeElement(old);
  dtd_ = dtd;
  if (dtd) AddElement(dtd);
}

void TXMLSaver::SetLevelSpaceString(const std::string& text) {
  size_t from = 0;
  while (from <= text.size()) {
    size_t comma = text.find(',', from);
    if (comma == std::string::npos) comma = text.size();
    const std::string item = text.substr(from, comma - from);
    if (item.size() > 1 && item[0] == '#') {
      const int32_t code = StrToLongInt(item.substr(1));
      // A code that is no number is a blank: the character 20 is not allowed in XML.
      level_space_ += code > 0 && code < 256 ? static_cast<char>(code) : ' ';
    } else {
      level_space_ += std::string(item.size(), ' ');
    }
    from = comma + 1;
  }
}

void TXMLSaver::WriteLine(const std::string& line) {
  if (!out_) return;
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fwrite("\r\n", 1, 2, out_);
}

std::string TXMLSaver::Indent() const {
  std::string s;
  for (int i = 0; i < level_; ++i) s += run_space_;
  return s;
}

std::string TXMLSaver::AttributesText(TStringListElement* list) {
  std::string s;
  if (!list) return s;
  for (int i = 0; i < list->ElementsCount(); ++i) {
    TStringElement* a = list->GetSElems(i);
    if (!a) continue;
    const std::string name = !a->Name.empty() && a->Name[0] == '@' ? a->Name.substr(1) : a->Name;
    s += " " + name + "=\"" + AttributeToXML(a->Value) + "\"";
  }
  return s;
}

void TXMLSaver::Start() {
  const auto host = ToHostPath(FileName);
  out_ = host ? std::fopen(host->c_str(), "wb") : nullptr;
  if (!out_) throw EFCreateError("Cannot create file \"" + DisplayPath(FileName) + "\"");
  level_ = 0;
  run_space_ = level_space_;
}

void TXMLSaver::Finish() {
  if (!out_) return;
  const bool failed = std::fclose(out_) != 0;
  out_ = nullptr;
  if (failed) throw EWriteError("Cannot write file \"" + FileName + "\"");
}

void TXMLSaver::SaveHeader() { WriteLine(kDefaultHeader); }

void TXMLSaver::SaveRootElement() { WriteLine("<" + RootElement + "/>"); }

void TXMLSaver::SaveDTDElementSTART(TDTDModelElement* element) {
  if (!element) return;
  std::string line = Indent() + "<" + element->Name;
  if (!element->GetNoAttributes()) line += AttributesText(element->GetAttributes());
  if (element->Empty)
    line += "/";
  else
    ++level_;
  WriteLine(line + ">");
}

void TXMLSaver::SaveDTDElementEND(TDTDModelElement* element) {
  if (!element || element->Empty) return;
  --level_;
  WriteLine(Indent() + "</" + element->Name + ">");
}

void TXMLSaver::SaveActualDTDElementSTART() {
  TDTDModel* dtd = dtd_.Get();
  if (!dtd) {
    Error = 1;
  } else if (!dtd->GetActualElement()) {
    Error = 2;
  } else {
    SaveDTDElementSTART(dtd->GetActualElement());
  }
}

void TXMLSaver::SaveActualDTDElementEND() {
  TDTDModel* dtd = dtd_.Get();
  if (!dtd) {
    Error = 1;
  } else if (!dtd->GetActualElement()) {
    Error = 2;
  } else {
    SaveDTDElementEND(dtd->GetActualElement());
  }
}

void TXMLSaver::DoIt() {
  TTool::DoIt();
  Start();
  try {
    SaveHeader();
    SaveRootElement();
  } catch (...) {
    if (out_) std::fclose(out_);
    out_ = nullptr;
    throw;
  }
  Finish();
}

void TXMLSaver::BeforeDestruction() {
  if (out_) std::fclose(out_);
  out_ = nullptr;
  TXMLTool::BeforeDestruction();
}

void TXMLSaver::DescribeProperties(PropertyBuilder<TXMLSaver>& b) {
  using S = TXMLSaver;
  b.String("RootElement", &S::RootElement, &S::RootElement);
  b.Element<TDTDModel>("DTD", &S::GetDTD, &S::SetDTD).StoredNever();
  b.String("LevelSpaceString", &S::GetLevelSpaceString, &S::SetLevelSpaceString);
}

// ---- TXMLSave ----

void TXMLSave::SaveHeader() {
  auto* file = dynamic_cast<TXML_FileElement*>(GetInput());
  WriteLine(file && !file->Header.empty() ? file->Header : kDefaultHeader);
}

void TXMLSave::SaveRootElement() {
  level_ = -1;
  // Two blanks more than the unit set, anew on every run.
  run_space_ = GetLevelSpaceString() + "  ";
  auto* file = dynamic_cast<TXML_FileElement*>(GetInput());
  if (!file) return;
  for (int i = 0; i < file->ElementsCount(); ++i)
    if (auto* node = dynamic_cast<TXML_NodeElement*>(file->Get(i))) {
      SaveXMLELement(node);
      break;
    }
}

void TXMLSave::SaveXMLELement(TXML_NodeElement* node) {
  std::string line = Indent() + "<" + node->Name + AttributesText(node->AttributeList());
  std::vector<TXML_NodeElement*> children;
  for (int i = 0; i < node->ElementsCount(); ++i)
    if (auto* child = dynamic_cast<TXML_NodeElement*>(node->Get(i))) children.push_back(child);
  if (!children.empty()) {
    WriteLine(line + ">" + TextToXML(node->Text));
    ++level_;
    for (TXML_NodeElement* child : children) SaveXMLELement(child);
    --level_;
    WriteLine(Indent() + "</" + node->Name + ">");
  } else if (!node->Text.empty()) {
    WriteLine(line + ">" + TextToXML(node->Text) + "</" + node->Name + ">");
  } else {
    WriteLine(line + "/>");
  }
}

void TXMLSave::DoIt() {
  TTool::DoIt();
  if (!dynamic_cast<TXML_FileElement*>(GetInput())) {
    ShowMessage("xml input is not valid XML element!");
    return;
  }
  if (FileName.empty()) {
    ShowMessage("xml FileName err!: \"" + FileName + "\"");
    return;
  }
  TXMLSaver::DoIt();
}

}  // namespace ulmar

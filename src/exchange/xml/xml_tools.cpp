/*
 * Loads an XML file into a tree of elements and writes such a tree back line by line. On loading,
 * DoIt creates the output element first and then lets ReadXmlFile drive an Events object, which
 * turns start tags, texts and end tags into calls of the loader's virtual methods; TXMLLoad
 * overrides these to build nodes. On saving, TXMLSaver::DoIt runs Start, SaveHeader,
 * SaveRootElement and Finish, and all lines go through WriteLine into the encoding that
 * WriteHeader settled. TXMLSave checks the whole tree before that sequence opens the file, then
 * walks it with a stack of its own.
 */
#include "exchange/xml/xml_tools.h"

#include "exchange/xml/xml_reading.h"
#include "exchange/xml/xml_text.h"
#include "exchange/xml/xml_writing.h"
#include "model/classes/class_definition.h"
#include "model/core/world_hooks.h"
#include "model/text/number_text.h"
#include "platform/application/user_service.h"
#include "platform/exception.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/streams/stream_errors.h"
#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TXMLTool, "xml")
ULMAR_DEFINE_CLASS(TXMLLoader, "xml")
ULMAR_DEFINE_CLASS(TXMLLoad, "xml")
ULMAR_DEFINE_CLASS(TXMLSaver, "xml")
ULMAR_DEFINE_CLASS(TXMLSave, "xml")

namespace {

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

// Only a string list takes the pair here; for other elements it is dropped without a message.
void TXMLLoader::AddParam(TElement* element, const std::string& name, const std::string& value) {
  if (auto* list = dynamic_cast<TStringListElement*>(element)) list->AddNameString(name, value);
}

TElement* TXMLLoader::CreateOutput() {
  auto* out = New<TOwnerEntity>();
  out->SetName("XML");
  return out;
}

void TXMLLoader::AttributeError(const std::string& name, bool no_quote, int64_t line) {
  std::string text = "CHYBA při načítání atributu \"" + name + "\"";
  if (no_quote) text += ", nenalezen úvodní apostrof nebo uvozovka";
  ShowMessage(text + "\r\nřádek č." + IntToStr(line));
}

// The reader's events as the loader's steps: an explicit stack of the open elements (none
// where no node was made), so that nesting costs no stack.
class TXMLLoader::Events : public XmlReadEvents {
public:
  Events(TXMLLoader& loader, TElement* output) : loader_(loader), output_(output) {}

  void Declaration(const std::string& text) override { loader_.SetXMLHeader(text); }

  void StartTag(const std::string& name, const std::string* attributes, size_t count) override {
    // The top of the stack may be null, when the enclosing tag got no node; CreateSubElement is
    // then called with a null parent.
    TElement* parent = open_.empty() ? output_ : open_.back();
    TElement* element = loader_.CreateSubElement(name, parent);
    ElementPtr<TStringListElement> temporary;
    if (!element) {
      // A tag without a node still needs something to collect its attributes, so a list bearing
      // its name stands in for this call. ProcessElement gets it once the attributes are in; texts
      // and children of the tag never reach it.
      temporary.reset(New<TStringListElement>());
      temporary->SetName(name);
    }
    TElement* target = element ? element : temporary.get();
    for (size_t i = 0; i < count; ++i)
      loader_.AddParam(target, attributes[2 * i], attributes[2 * i + 1]);
    if (temporary) loader_.ProcessElement(temporary.get());
    // Null is pushed as well, so that each end tag takes off exactly the entry its start tag put
    // on.
    open_.push_back(element);
  }

  void Text(const std::string& text) override {
    TElement* parent = open_.empty() ? output_ : open_.back();
    // Text directly inside a tag without a node is dropped.
    if (parent) loader_.SetElementText(parent, text);
  }

  void EndTag() override {
    if (!open_.empty()) open_.pop_back();
  }

  void DroppedAttribute(const std::string& name, bool no_quote, int64_t line) override {
    loader_.AttributeError(name, no_quote, line);
  }

  void Fault(const std::string& text) override { PostProtocolText(text); }

  void Read(int64_t bytes) override {
    // Files of at most 256 bytes have no progress started in DoIt, so none may be moved here.
    if (loader_.size_ <= 256 || bytes - reported_ < kProgressStep) return;
    // Progress counts in units of 256 bytes, which keeps large sizes within int32_t. At 70000
    // bytes reported_ becomes 69888 and the progress 273; the next step comes at 135424 bytes or
    // later.
    reported_ = bytes - bytes % 256;
    loader_.SetProgress(static_cast<int32_t>(reported_ / 256));
    ProcessPendingMessages();
  }

private:
  TXMLLoader& loader_;
  TElement* output_;
  std::vector<TElement*> open_;
  int64_t reported_ = 0;
};

void TXMLLoader::DoIt() {
  TTool::DoIt();
  const auto host = ToHostPath(FileName);
  // Set before reading starts, because Events::Read decides by size_ whether there is progress to
  // move.
  size_ = FileSize(FileName);
  std::FILE* file = host ? std::fopen(host->c_str(), "rb") : nullptr;
  // Thrown before the progress and the output exist, so there is nothing to undo. A path that
  // ToHostPath cannot turn into a host path ends here too.
  if (!file) throw EFOpenError("Cannot open file \"" + DisplayPath(FileName) + "\"");
  const bool progress = size_ > 256;
  if (progress) {
    StartProgress("xml", 0, static_cast<int32_t>(size_ / 256));
    SetProgressText(FileName);
  }
  TElement* output = CreateOutput();
  // The output is set before the reading, since TXMLLoad::SetXMLHeader finds the file element
  // through GetOutput. If reading throws, the output stays set with what was built so far.
  SetOutput(output);
  try {
    Events events(*this, output);
    ReadXmlFile(file, events);
  } catch (...) {
    // The file and the progress are released here for any exception, also one thrown by an
    // overridden loader step, and the exception goes on to the caller.
    std::fclose(file);
    if (progress) EndProgress();
    throw;
  }
  std::fclose(file);
  if (progress) EndProgress();
}

void TXMLLoader::DescribeProperties(PropertyBuilder<TXMLLoader>& b) {
  // Has no setter: it gives the size found by the last DoIt, and 0 before the first.
  b.Int64("XMLSize", &TXMLLoader::GetXMLSize, nullptr).StoredNever();
}

// ---- TXMLLoad ----

TElement* TXMLLoad::CreateSubElement(const std::string& name, TElement* parent) {
  // Every tag gets a node, so the temporary list of Events::StartTag and ProcessElement are not
  // used with this method.
  auto* node = New<TXML_NodeElement>();
  node->SetName(name);
  if (auto* entity = ElementAs<TEntity>(parent)) entity->AddElement(node);
  return node;
}

void TXMLLoad::SetElementText(TElement* element, const std::string& text) {
  if (auto* node = ElementAs<TXML_NodeElement>(element)) node->SetText(text);
}

void TXMLLoad::SetXMLHeader(const std::string& header) {
  if (auto* file = dynamic_cast<TXML_FileElement*>(GetOutput())) file->Header = header;
}

void TXMLLoad::AddParam(TElement* element, const std::string& name, const std::string& value) {
  // The length is tested first so that most names are not upper-cased at all; 2, 4 and 5 are the
  // lengths of the three reserved names. The case of the name is kept: "Id" is stored as "@Id",
  // and AttributeName takes the sign off again on writing.
  const bool reserved = (name.size() == 2 || name.size() == 4 || name.size() == 5) && [&] {
    const std::string upper = UpperCase(name);
    return upper == "ID" || upper == "VALUE" || upper == "NAME";
  }();
  const std::string prefixed = reserved ? "@" + name : std::string();
  const std::string& stored = reserved ? prefixed : name;
  if (auto* node = ElementAs<TXML_NodeElement>(element))
    node->AddReadAttribute(stored, value);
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
  // The model is made on first use and added to the saver as a child element, so callers always
  // get one. Code that only wants to know whether a model exists must look at dtd_ instead.
  if (TDTDModel* dtd = dtd_.Get()) return dtd;
  auto* dtd = New<TDTDModel>();
  AddElement(dtd);
  dtd_ = dtd;
  return dtd;
}

void TXMLSaver::SetDTD(TDTDModel* dtd) {
  // Without this test, setting the model already held would free it and then store it again.
  if (dtd == dtd_.Get()) return;
  // The former model is freed, so pointers to it taken from GetDTD end here. Setting null leaves
  // the saver without one until GetDTD is next called.
  if (TDTDModel* old = dtd_.Get()) FreeElement(old);
  dtd_ = dtd;
  if (dtd) AddElement(dtd);
}

void TXMLSaver::SetLevelSpaceString(const std::string& text) {
  size_t from = 0;
  // The last item ends at the end of the text, which puts from one past the size and stops the
  // loop. "#9,ab" yields a tab and then two blanks; an empty item yields nothing, and "#" alone
  // counts as one character, so one blank.
  while (from <= text.size()) {
    size_t comma = text.find(',', from);
    if (comma == std::string::npos) comma = text.size();
    const std::string item = text.substr(from, comma - from);
    if (item.size() > 1 && item[0] == '#') {
      const int32_t code = StrToLongInt(item.substr(1));
      // Only blanks keep the lines well-formed: any other code is a blank.
      const bool blank = code == '\t' || code == '\n' || code == '\r' || code == ' ';
      level_space_ += blank ? static_cast<char>(code) : ' ';
    } else {
      level_space_ += std::string(item.size(), ' ');
    }
    from = comma + 1;
  }
}

void TXMLSaver::WriteHeader(const std::string& wanted) {
  // This must come first: it opens encoding_ to match the declaration it returns, and both the
  // starting bytes and the converted lines below depend on that.
  const std::string header = ChosenDeclaration(wanted, kDefaultHeader, encoding_);
  if (out_) std::fwrite(encoding_.Start().data(), 1, encoding_.Start().size(), out_);
  WriteLine(header);
}

void TXMLSaver::WriteLine(const std::string& line) {
  if (!out_) return;
  // The line end is added before the conversion so that it is encoded like the rest. References go
  // in before it too, while characters the encoding lacks can still be told apart.
  const std::string bytes = encoding_.Convert(WithReferences(line + "\r\n", encoding_));
  std::fwrite(bytes.data(), 1, bytes.size(), out_);
}

std::string TXMLSaver::Indent() const {
  std::string s;
  // A level of 0 or below gives no indent; TXMLSave relies on this with its level of -1.
  for (int i = 0; i < level_; ++i) s += run_space_;
  return s;
}

namespace {

void AppendAttribute(std::string& s, std::string_view stored, std::string_view value) {
  s += ' ';
  // A name stored as "@id" is written as id, undoing the prefix of TXMLLoad::AddParam.
  s += AttributeName(stored);
  s += "=\"";
  s += AttributeToXML(std::string(value));
  s += '"';
}

}  // namespace

std::string TXMLSaver::AttributesText(TStringListElement* list) {
  std::string s;
  if (!list) return s;
  for (int i = 0; i < list->ElementsCount(); ++i)
    if (TStringElement* a = list->GetSElems(i)) AppendAttribute(s, a->Name, a->Value);
  return s;
}

std::string TXMLSaver::AttributesText(const TXML_NodeElement& node) {
  std::string s;
  node.ForEachAttribute(
      [&s](std::string_view name, std::string_view value) { AppendAttribute(s, name, value); });
  return s;
}

void TXMLSaver::Start() {
  const auto host = ToHostPath(FileName);
  // Opening with "wb" empties an existing file at once, so whatever may refuse the save has to be
  // checked earlier. Binary mode leaves the line ends as WriteLine gives them.
  out_ = host ? std::fopen(host->c_str(), "wb") : nullptr;
  if (!out_) throw EFCreateError("Cannot create file \"" + DisplayPath(FileName) + "\"");
  level_ = 0;
  // A copy for this run, which TXMLSave widens without changing the LevelSpaceString property.
  run_space_ = level_space_;
  // Gives WriteLine an encoding even when an overridden SaveHeader does not call WriteHeader.
  encoding_.Open(DeclaredEncoding(kDefaultHeader));
}

void TXMLSaver::Finish() {
  if (!out_) return;
  // Buffered bytes may reach the disk only on closing, so a failure here means that the file is
  // incomplete. out_ is cleared before the throw, so BeforeDestruction does not close it a second
  // time.
  const bool failed = std::fclose(out_) != 0;
  out_ = nullptr;
  if (failed) throw EWriteError("Cannot write file \"" + FileName + "\"");
}

void TXMLSaver::SaveHeader() { WriteHeader(kDefaultHeader); }

void TXMLSaver::SaveRootElement() { WriteLine("<" + RootElement + "/>"); }

void TXMLSaver::SaveDTDElementSTART(TDTDModelElement* element) {
  if (!element) return;
  if (!IsXmlName(element->Name)) {
    ShowMessage("Název prvku \"" + element->Name + "\" nelze zapsat do XML");
    return;
  }
  std::string line = Indent() + "<" + element->Name;
  if (!element->GetNoAttributes()) line += AttributesText(element->GetAttributes());
  // An Empty element is closed within its own tag and SaveDTDElementEND passes over it, so it must
  // not raise the level.
  if (element->Empty)
    line += "/";
  else
    ++level_;
  WriteLine(line + ">");
}

void TXMLSaver::SaveDTDElementEND(TDTDModelElement* element) {
  if (!element || element->Empty) return;
  // Lowered before the indent is made, so that the end tag lines up with its start tag.
  --level_;
  WriteLine(Indent() + "</" + element->Name + ">");
}

void TXMLSaver::SaveActualDTDElementSTART() {
  // Reads dtd_ rather than calling GetDTD, which would create a model and hide that none was set.
  // Error becomes 1 without a model and 2 when the model has no actual element.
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
    // Closed directly and not through Finish, which could throw an error of its own in place of
    // the one under way. What was written so far stays on disk.
    if (out_) std::fclose(out_);
    out_ = nullptr;
    throw;
  }
  Finish();
}

void TXMLSaver::BeforeDestruction() {
  // Covers a Start that no Finish followed, as both can be called apart from DoIt.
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

TXML_NodeElement* TXMLSave::Root() {
  // The first node directly under the file element counts as the root; further ones are neither
  // checked nor written.
  auto* file = dynamic_cast<TXML_FileElement*>(GetInput());
  if (!file) return nullptr;
  for (int i = 0; i < file->ElementsCount(); ++i)
    if (auto* node = dynamic_cast<TXML_NodeElement*>(file->Get(i))) return node;
  return nullptr;
}

std::string TXMLSave::WantedHeader() {
  auto* file = dynamic_cast<TXML_FileElement*>(GetInput());
  return file && !file->Header.empty() ? file->Header : kDefaultHeader;
}

void TXMLSave::SaveHeader() { WriteHeader(WantedHeader()); }

void TXMLSave::SaveRootElement() {
  // Starting at -1 leaves both the root and its children without indent: the root is written at
  // -1, its children at 0, and only their children at 1 get one unit.
  level_ = -1;
  // Two blanks more than the unit set, anew on every run.
  run_space_ = GetLevelSpaceString() + "  ";
  if (TXML_NodeElement* root = Root()) SaveXMLELement(root);
}

void TXMLSave::SaveXMLELement(TXML_NodeElement* node) {
  // Each open node with the children still to write.
  struct Open {
    TXML_NodeElement* node;
    std::vector<TXML_NodeElement*> children;
    size_t next = 0;
  };
  std::vector<Open> open;
  auto start = [&](TXML_NodeElement* n) {
    std::string line = Indent() + "<" + n->Name + AttributesText(*n);
    std::vector<TXML_NodeElement*> children = n->ChildNodes();
    const std::string text = n->GetText();
    // Three forms: with children, the text follows the start tag on the same line and the end tag
    // comes later from the loop; with text alone, everything is on one line; with neither, the tag
    // closes itself. A node a holding b with text x gives <a>, <b>x</b> and </a> on three lines.
    if (!children.empty()) {
      WriteLine(line + ">" + TextToXML(text));
      ++level_;
      open.push_back({n, std::move(children)});
    } else if (!text.empty()) {
      WriteLine(line + ">" + TextToXML(text) + "</" + n->Name + ">");
    } else {
      WriteLine(line + "/>");
    }
  };
  start(node);
  while (!open.empty()) {
    Open& top = open.back();
    if (top.next < top.children.size()) {
      // start may push onto open and move its entries, so top is not valid after this call. The
      // index is advanced before the call, and continue fetches top anew.
      start(top.children[top.next++]);
      continue;
    }
    // Back to the level the node's start tag was written at, before its end tag is indented.
    --level_;
    WriteLine(Indent() + "</" + top.node->Name + ">");
    open.pop_back();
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
  // All of this comes before TXMLSaver::DoIt, whose Start empties the file: a refused tree leaves
  // an existing file as it was. An input without a root node skips the check and yields the
  // declaration alone.
  if (TXML_NodeElement* root = Root()) {
    XmlOutputEncoding encoding;
    // Called only to open the encoding; SaveHeader makes the same choice from the same header
    // later, so the tree is tested against the encoding it will be written in.
    ChosenDeclaration(WantedHeader(), kDefaultHeader, encoding);
    if (const std::string fault = TreeFault(root, encoding); !fault.empty()) {
      ShowMessage(fault);
      return;
    }
  }
  TXMLSaver::DoIt();
}

}  // namespace ulmar

#include "exchange/xml/xml_reading.h"

#include <expat.h>

#include <array>
#include <cstring>

#include "exchange/xml/lenient_xml_input.h"
#include "exchange/xml/xml_encodings.h"
#include "platform/float_text.h"

namespace ulmar {
namespace {

constexpr size_t kChunk = 64 * 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the file says its encoding: a byte-order mark or the declaration's encoding.
bool EncodingGiven(std::string_view start, bool& utf16) {
  utf16 = start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF");
  if (utf16 || start.starts_with("\xEF\xBB\xBF")) return true;
  if (!start.starts_with("<?xml")) return false;
  const size_t end = start.find("?>");
  return end != std::string_view::npos && !DeclaredEncoding(start.substr(0, end)).empty();
}

bool WholeFileIsUtf8(std::FILE* file) {
  std::vector<char> buffer(kChunk + 4);
  size_t carried = 0;
  for (;;) {
    const size_t got = std::fread(buffer.data() + carried, 1, kChunk, file);
    const size_t n = carried + got;
    bool partial = false;
    if (!IsUtf8(std::string_view(buffer.data(), n), partial)) return false;
    if (got == 0) return !partial;
    carried = 0;
    if (partial) {
      size_t start = n;
      while (start > 0 && (static_cast<unsigned char>(buffer[start - 1]) & 0xC0) == 0x80) --start;
      --start;  // the lead byte
      carried = n - start;
      std::memmove(buffer.data(), buffer.data() + start, carried);
    }
  }
}

int UnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
  std::array<int, 256> map{};
  if (!SingleByteEncoding(name, map)) return XML_STATUS_ERROR;
  for (int b = 0; b < 256; ++b) info->map[b] = map[b];
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

class Reading : LenientXmlInput::Sink {
public:
  Reading(XmlReadEvents& events, const char* encoding)
      : events_(events), parser_(XML_ParserCreate(encoding)) {
    XML_SetUserData(parser_, this);
    XML_SetUnknownEncodingHandler(parser_, UnknownEncoding, nullptr);
    XML_SetXmlDeclHandler(parser_, OnDeclaration);
    XML_SetElementHandler(parser_, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser_, OnText);
    XML_SetCdataSectionHandler(parser_, OnCdataStart, OnCdataEnd);
    XML_SetCommentHandler(parser_, OnComment);
    XML_SetProcessingInstructionHandler(parser_, OnInstruction);
  }
  ~Reading() { XML_ParserFree(parser_); }
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  void Run(std::FILE* file, bool lenient) {
    lenient_ = lenient;
    std::vector<char> buffer(kChunk);
    size_t kept = 0;
    int64_t read = 0;
    bool final = false;
    while (!final && ok_) {
      if (buffer.size() - kept < kChunk / 2) buffer.resize(buffer.size() * 2);
      const size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, file);
      final = got == 0 || std::feof(file) || std::ferror(file);
      read += static_cast<int64_t>(got);
      const size_t n = kept + got;
      const size_t taken = lenient ? input_.Scan(buffer.data(), n, final, *this) : n;
      if (!lenient) Pass(buffer.data(), n);
      kept = n - taken;
      if (kept > 0 && taken > 0) std::memmove(buffer.data(), buffer.data() + taken, kept);
      events_.Read(read);
    }
    if (ok_ && XML_Parse(parser_, "", 0, 1) == XML_STATUS_ERROR) Failed();
    if (to1250_.Lost())
      events_.Fault("Znaky, které kódová stránka Windows-1250 nemá, jsou nahrazeny znakem \"?\"");
  }

private:
  void Pass(const char* data, size_t size) override {
    if (!ok_ || size == 0) return;
    if (XML_Parse(parser_, data, static_cast<int>(size), 0) == XML_STATUS_ERROR) Failed();
  }
  void DroppedAttribute(const std::string& name, bool no_quote, int64_t line) override {
    events_.DroppedAttribute(name, no_quote, line);
  }

  void Failed() {
    ok_ = false;
    const XML_Error code = XML_GetErrorCode(parser_);
    // An empty file has no elements, as it always had.
    if (code == XML_ERROR_NO_ELEMENTS && !started_) return;
    events_.Fault("CHYBA při načítání XML: " + std::string(XML_ErrorString(code)) + "\r\nřádek č." +
                  IntToStr(static_cast<int64_t>(XML_GetCurrentLineNumber(parser_))));
  }

  void Flush() {
    if (has_text_) events_.Text(text_);
    text_.clear();
    has_text_ = false;
  }

  void Append(const char* s, int length) {
    if (in_cdata_) {
      to1250_.Append(text_, s, static_cast<size_t>(length));
      return;
    }
    const size_t before = text_.size();
    to1250_.AppendCollapsed(text_, s, static_cast<size_t>(length));
    // Blanks are the only characters that add nothing or one blank.
    if (!has_text_)
      for (size_t i = before; i < text_.size() && !has_text_; ++i) has_text_ = text_[i] != ' ';
  }

  static Reading& Of(void* data) { return *static_cast<Reading*>(data); }

  static void OnDeclaration(void* data, const XML_Char* version, const XML_Char* encoding,
                            int standalone) {
    Reading& r = Of(data);
    if (r.lenient_ && !r.input_.Declaration().empty()) {
      r.events_.Declaration(r.input_.Declaration());
      return;
    }
    std::string text = "<?xml version=\"" + std::string(version ? version : "1.0") + "\"";
    if (encoding) text += " encoding=\"" + std::string(encoding) + "\"";
    if (standalone >= 0) text += standalone ? " standalone=\"yes\"" : " standalone=\"no\"";
    r.events_.Declaration(text + "?>");
  }

  static void OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
    Reading& r = Of(data);
    r.Flush();
    r.started_ = true;
    r.name_.clear();
    r.to1250_.Append(r.name_, name);
    size_t count = 0;
    for (; atts[count]; ++count) {
      if (r.attributes_.size() <= count) r.attributes_.emplace_back();
      std::string& out = r.attributes_[count];
      out.clear();
      const char* s = atts[count];
      if (count % 2 == 0) {
        r.to1250_.Append(out, s);
        continue;
      }
      // Values with blank runs as one blank, as texts.
      r.to1250_.AppendCollapsed(out, s);
    }
    r.events_.StartTag(r.name_, r.attributes_, count / 2);
  }

  static void OnEnd(void* data, const XML_Char*) {
    Reading& r = Of(data);
    r.Flush();
    r.events_.EndTag();
  }

  static void OnText(void* data, const XML_Char* s, int length) { Of(data).Append(s, length); }
  static void OnCdataStart(void* data) {
    Of(data).in_cdata_ = true;
    Of(data).has_text_ = true;
  }
  static void OnCdataEnd(void* data) { Of(data).in_cdata_ = false; }
  static void OnComment(void* data, const XML_Char*) { Of(data).Flush(); }
  static void OnInstruction(void* data, const XML_Char*, const XML_Char*) { Of(data).Flush(); }

  XmlReadEvents& events_;
  XML_Parser parser_;
  LenientXmlInput input_;
  Utf8ToWindows1250 to1250_;
  bool lenient_ = true;
  bool ok_ = true;
  bool started_ = false;
  bool in_cdata_ = false;
  bool has_text_ = false;
  std::string text_, name_;
  std::vector<std::string> attributes_;
};

}  // namespace

void ReadXmlFile(std::FILE* file, XmlReadEvents& events) {
  char start[512];
  const size_t got = std::fread(start, 1, sizeof start, file);
  bool utf16 = false;
  const char* encoding = nullptr;
  if (!EncodingGiven(std::string_view(start, got), utf16)) {
    std::rewind(file);
    if (!WholeFileIsUtf8(file)) encoding = "windows-1250";
  }
  std::rewind(file);
  Reading reading(events, encoding);
  // The mending reads bytes as ASCII: UTF-16 goes to expat as it is.
  reading.Run(file, !utf16);
}

}  // namespace ulmar

/*
 * Reads an XML file with expat on a second thread and replays the events on the caller's thread.
 * ReadOnThisThread settles the encoding and runs a Reading, whose expat callbacks turn names and
 * texts into Windows-1250 and record them in an EventQueue. Replay takes the queue's batches in
 * order and calls the caller's handlers. The mutex guards what both threads touch, while batch_
 * belongs to the reading thread until it is handed over. ReadXmlFile joins the thread before it
 * returns or throws.
 */
#include "exchange/xml/xml_reading.h"

#include <expat.h>

#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "exchange/xml/lenient_xml_input.h"
#include "exchange/xml/xml_encodings.h"
#include "platform/numbers/float_text.h"

namespace ulmar {
namespace {

constexpr size_t kChunk = 64 * 1024;

// Whether the file says its encoding: a byte-order mark or the declaration's encoding.
bool EncodingGiven(std::string_view start, bool& utf16) {
  // Set on every path, because the caller also needs it to decide whether the input can be mended.
  // A UTF-8 mark counts as a given encoding but leaves it false.
  utf16 = start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF");
  if (utf16 || start.starts_with("\xEF\xBB\xBF")) return true;
  if (!start.starts_with("<?xml")) return false;
  const size_t end = start.find("?>");
  // The declaration must close within the bytes passed in; otherwise the encoding counts as not
  // given and the file's content decides.
  return end != std::string_view::npos && !DeclaredEncoding(start.substr(0, end)).empty();
}

bool WholeFileIsUtf8(std::FILE* file) {
  // The extra bytes hold the start of a character cut by the previous read, at most three.
  std::vector<char> buffer(kChunk + 4);
  size_t carried = 0;
  for (;;) {
    const size_t got = std::fread(buffer.data() + carried, 1, kChunk, file);
    const size_t n = carried + got;
    bool partial = false;
    if (!IsUtf8(std::string_view(buffer.data(), n), partial)) return false;
    // At the end of the file a character still incomplete means that the file is not UTF-8.
    if (got == 0) return !partial;
    carried = 0;
    if (partial) {
      // Steps back over the continuation bytes to the lead byte. If the chunk ends in E2 82, the
      // loop passes 82, the next step takes E2, and two bytes are carried to the front for the
      // next read.
      size_t start = n;
      while (start > 0 && (static_cast<unsigned char>(buffer[start - 1]) & 0xC0) == 0x80) --start;
      --start;  // the lead byte
      carried = n - start;
      std::memmove(buffer.data(), buffer.data() + start, carried);
    }
  }
}

// expat calls this for an encoding it has no decoder for. With a single-byte map no entry is below
// -1, so expat needs no convert function, and the error status makes the parse fail.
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
  // expat holds the address of this object as its user data, and the destructor frees the parser,
  // so there can be no copy.
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  // `stop`: whether the events are no longer wanted.
  void Run(std::FILE* file, bool lenient, const std::function<bool()>& stop) {
    lenient_ = lenient;
    std::vector<char> buffer(kChunk);
    size_t kept = 0;
    int64_t read = 0;
    bool final = false;
    while (!final && ok_ && !stop()) {
      // Scan may leave an unfinished piece in the buffer. With 40000 of 65536 bytes kept, under
      // half a chunk is free and the buffer doubles; a full buffer would make fread return 0,
      // which would pass for the end of the file.
      if (buffer.size() - kept < kChunk / 2) buffer.resize(buffer.size() * 2);
      const size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, file);
      final = got == 0 || std::feof(file) || std::ferror(file);
      read += static_cast<int64_t>(got);
      const size_t n = kept + got;
      // Scan reports through this object's Pass and DroppedAttribute. The bytes it did not take
      // move to the front and are scanned again together with the next read.
      const size_t taken = lenient ? input_.Scan(buffer.data(), n, final, *this) : n;
      if (!lenient) Pass(buffer.data(), n);
      kept = n - taken;
      if (kept > 0 && taken > 0) std::memmove(buffer.data(), buffer.data() + taken, kept);
      events_.Read(read);
    }
    // The empty final piece tells expat that the document is over, which is when it reports
    // elements left open. After an earlier error it is skipped, so one parse error is reported at
    // most.
    if (ok_ && XML_Parse(parser_, "", 0, 1) == XML_STATUS_ERROR) Failed();
    if (to1250_.Lost())
      events_.Fault("Znaky, které kódová stránka Windows-1250 nemá, jsou nahrazeny znakem \"?\"");
  }

private:
  void Pass(const char* data, size_t size) override {
    // Scan can pass on several pieces from one buffer; those after an error are dropped.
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
    // expat may hand over one text in several calls, so it is gathered and goes out when a tag,
    // comment or instruction comes. Text of blanks alone, such as the line break and indent
    // between two tags, is dropped here.
    if (has_text_) events_.Text(text_);
    text_.clear();
    has_text_ = false;
  }

  void Append(const char* s, int length) {
    if (in_cdata_) {
      to1250_.Append(text_, s, static_cast<size_t>(length));
      return;
    }
    // Only the characters added by this call are searched for a non-blank, which keeps long texts
    // in many pieces cheap.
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
    // The declaration held by the lenient input goes first, as found there; the text below is put
    // together from expat's parts when there is none.
    if (r.lenient_ && !r.input_.Declaration().empty()) {
      r.events_.Declaration(r.input_.Declaration());
      return;
    }
    std::string text = "<?xml version=\"" + std::string(version ? version : "1.0") + "\"";
    if (encoding) text += " encoding=\"" + std::string(encoding) + "\"";
    // expat gives -1 when the declaration has no standalone, 0 for no and 1 for yes.
    if (standalone >= 0) text += standalone ? " standalone=\"yes\"" : " standalone=\"no\"";
    r.events_.Declaration(text + "?>");
  }

  static void OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
    Reading& r = Of(data);
    // Text gathered so far stands before this tag and must go out first.
    r.Flush();
    r.started_ = true;
    r.name_.clear();
    r.to1250_.Append(r.name_, name);
    size_t count = 0;
    for (; atts[count]; ++count) {
      // The strings are kept from tag to tag to reuse their memory, so the vector may hold
      // leftovers of a longer tag; the count passed to StartTag bounds what is valid.
      if (r.attributes_.size() <= count) r.attributes_.emplace_back();
      std::string& out = r.attributes_[count];
      out.clear();
      const char* s = atts[count];
      // expat's array alternates names and values up to a null, so even places are names. Two
      // attributes end with count 4 and are passed on as 2.
      if (count % 2 == 0) {
        r.to1250_.Append(out, s);
        continue;
      }
      // Values with blank runs as one blank, as texts.
      r.to1250_.AppendCollapsed(out, s);
    }
    r.events_.StartTag(r.name_, r.attributes_.data(), count / 2);
  }

  static void OnEnd(void* data, const XML_Char*) {
    Reading& r = Of(data);
    r.Flush();
    r.events_.EndTag();
  }

  static void OnText(void* data, const XML_Char* s, int length) { Of(data).Append(s, length); }
  static void OnCdataStart(void* data) {
    Of(data).in_cdata_ = true;
    // A CDATA section counts as text even if it is empty or blank, and its blanks are kept as they
    // are.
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

// Events recorded in batches on the reading thread and replayed in order on the caller's.
class EventQueue final : public XmlReadEvents {
public:
  void Declaration(const std::string& text) override { Add(kDeclaration, &text, 1); }
  void StartTag(const std::string& name, const std::string* attributes, size_t count) override {
    Add(kStart, &name, 1, static_cast<int64_t>(count));
    Add(kNone, attributes, 2 * count);
  }
  void Text(const std::string& text) override { Add(kText, &text, 1); }
  void EndTag() override { Add(kEnd, nullptr, 0); }
  void DroppedAttribute(const std::string& name, bool no_quote, int64_t line) override {
    Add(no_quote ? kDroppedNoQuote : kDroppedOpen, &name, 1, line);
  }
  void Fault(const std::string& text) override { Add(kFault, &text, 1); }
  void Read(int64_t bytes) override {
    Add(kRead, nullptr, 0, bytes);
    // Hands the batch over after each piece of the file, so the caller sees progress even when few
    // events came.
    Flush();
  }

  // The reading thread: the last batch handed over, or what went wrong.
  void Close(std::exception_ptr failure) {
    // Before taking the lock, because Flush locks the same mutex, which is not recursive.
    Flush();
    std::lock_guard lock(mutex_);
    closed_ = true;
    failure_ = failure;
    changed_.notify_all();
  }
  bool Cancelled() {
    std::lock_guard lock(mutex_);
    return cancelled_;
  }
  // The caller's thread: every event until the reading ends; then what went wrong there.
  void Replay(XmlReadEvents& events) {
    try {
      for (;;) {
        Batch batch;
        {
          std::unique_lock lock(mutex_);
          changed_.wait(lock, [&] { return !ready_.empty() || closed_; });
          // Batches still waiting are delivered even after Close; the loop ends when the queue is
          // both closed and empty.
          if (ready_.empty()) break;
          batch = std::move(ready_.front());
          ready_.pop_front();
          changed_.notify_all();
        }
        // Runs without the lock, so the reading thread can go on filling the queue while the
        // caller's handlers work.
        Deliver(batch, events);
      }
    } catch (...) {
      std::lock_guard lock(mutex_);
      // A handler threw: this wakes a reading thread that waits for room and makes Cancelled()
      // stop its loop, without which the join in ReadXmlFile could wait forever.
      cancelled_ = true;
      ready_.clear();
      changed_.notify_all();
      throw;
    }
    // Needs no lock: Close set failure_ under the mutex together with closed_, and nothing writes
    // it afterwards.
    if (failure_) std::rethrow_exception(failure_);
  }

private:
  enum Kind : unsigned char {
    kNone,
    kDeclaration,
    kStart,
    kText,
    kEnd,
    kDroppedNoQuote,
    kDroppedOpen,
    kFault,
    kRead
  };
  struct Batch {
    std::vector<Kind> kinds;
    // One number for each kind: the attribute pairs of a start tag, the line of a dropped
    // attribute, the bytes read so far, and 0 for the rest.
    std::vector<int64_t> numbers;
    std::vector<std::string> strings;
  };
  static constexpr size_t kBatchStrings = 16 * 1024;
  // The reading thread waits while this many batches are queued, which bounds the memory used when
  // the caller is slower.
  static constexpr size_t kBatchesAhead = 4;

  void Add(Kind kind, const std::string* strings, size_t count, int64_t number = 0) {
    if (kind != kNone) {
      batch_.kinds.push_back(kind);
      batch_.numbers.push_back(number);
    }
    batch_.strings.insert(batch_.strings.end(), strings, strings + count);
    if (batch_.strings.size() >= kBatchStrings) Flush();
  }

  void Flush() {
    if (batch_.kinds.empty()) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ready_.size() < kBatchesAhead || cancelled_; });
    // After a cancel the batch is dropped, and the reading thread goes on unblocked to its next
    // stop check.
    if (!cancelled_) ready_.push_back(std::move(batch_));
    changed_.notify_all();
    batch_ = Batch{};
  }

  static void Deliver(const Batch& batch, XmlReadEvents& events) {
    size_t at = 0;
    for (size_t i = 0; i < batch.kinds.size(); ++i) {
      const int64_t number = batch.numbers[i];
      switch (batch.kinds[i]) {
        case kDeclaration: events.Declaration(batch.strings[at++]); break;
        case kStart: {
          const std::string& name = batch.strings[at++];
          events.StartTag(name, batch.strings.data() + at, static_cast<size_t>(number));
          at += 2 * static_cast<size_t>(number);
          break;
        }
        case kText: events.Text(batch.strings[at++]); break;
        case kEnd: events.EndTag(); break;
        case kDroppedNoQuote:
        case kDroppedOpen:
          events.DroppedAttribute(batch.strings[at++], batch.kinds[i] == kDroppedNoQuote, number);
          break;
        case kFault: events.Fault(batch.strings[at++]); break;
        case kRead: events.Read(number); break;
        case kNone: break;
      }
    }
  }

  Batch batch_;  // being filled on the reading thread
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Batch> ready_;
  bool closed_ = false, cancelled_ = false;
  std::exception_ptr failure_;
};

void ReadOnThisThread(std::FILE* file, XmlReadEvents& events, const std::function<bool()>& stop) {
  char start[512];
  const size_t got = std::fread(start, 1, sizeof start, file);
  bool utf16 = false;
  const char* encoding = nullptr;
  if (!EncodingGiven(std::string_view(start, got), utf16)) {
    std::rewind(file);
    // Without a stated encoding the content decides: UTF-8 throughout, which includes plain ASCII,
    // leaves expat its default, and anything else is read as Windows-1250.
    if (!WholeFileIsUtf8(file)) encoding = "windows-1250";
  }
  // Both the sample and the whole-file check have moved the position; rewind also clears the
  // end-of-file flag that the reading loop tests.
  std::rewind(file);
  Reading reading(events, encoding);
  // The mending reads bytes as ASCII: UTF-16 goes to expat as it is.
  reading.Run(file, !utf16, stop);
}

}  // namespace

// The file belongs to the reading thread until this returns, while `events` is called on the
// caller's thread alone.
void ReadXmlFile(std::FILE* file, XmlReadEvents& events) {
  EventQueue queue;
  std::thread reading([&] {
    std::exception_ptr failure;
    try {
      ReadOnThisThread(file, queue, [&] { return queue.Cancelled(); });
    } catch (...) {
      // An exception must not leave the thread's function, or the program would terminate; Close
      // carries it to Replay, which throws it again on the caller's thread.
      failure = std::current_exception();
    }
    queue.Close(failure);
  });
  try {
    queue.Replay(events);
  } catch (...) {
    // Destroying a thread not yet joined would end the program, and the thread still uses `queue`
    // and `file`.
    reading.join();
    throw;
  }
  reading.join();
}

}  // namespace ulmar

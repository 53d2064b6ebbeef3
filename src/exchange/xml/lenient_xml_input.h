#pragma once
// What keeps the XML reader lenient in front of expat, which stops at the first fault of a
// file: the bytes of a file (in an encoding that holds ASCII as itself) are passed on with
// the faults the system's files were always read past mended:
// - an attribute without quotes (or without a value) is dropped, and said;
// - the file ending inside an attribute value drops that attribute, and says so;
// - a closing tag closes whatever element is open, whatever its name; one with nothing open
//   is dropped;
// - an ampersand that begins no reference stands for itself; the five entities in any letter
//   case are those entities; a "<" that begins no markup stands for itself;
// - text outside the root element is passed over;
// - elements still open at the end of the file are closed there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ulmar {

class LenientXmlInput {
public:
  class Sink {
  public:
    virtual void Pass(const char* data, size_t size) = 0;
    // `no_quote`: no quote after the name; else the file ended inside the value.
    virtual void DroppedAttribute(const std::string& name, bool no_quote, int64_t line) = 0;

  protected:
    ~Sink() = default;
  };

  // The bytes from `data` on, `final` when the file ends with them: passes on what is
  // complete and answers how many bytes it took; the rest comes again at the front of the
  // next call, with what followed it.
  size_t Scan(const char* data, size_t size, bool final, Sink& sink);

  // The XML declaration as the file begins with it, blank runs as one blank; empty when the
  // file has none.
  const std::string& Declaration() const { return declaration_; }

private:
  struct Edit {
    size_t at, dropped;
    std::string inserted;
  };
  struct Drop {
    std::string name;
    bool no_quote;
    size_t at;
  };
  enum class Result { kDone, kMore };

  Result StartTag(const char* data, size_t size, bool final, size_t& i);
  Result EndTag(const char* data, size_t size, bool final, size_t& i);
  // A reference at data[i] == '&': an edit when it needs one; kMore when it may still end.
  Result Reference(const char* data, size_t size, bool final, size_t& i);
  int64_t LineAt(const char* data, size_t at) const;

  std::vector<std::string> open_;
  std::vector<Edit> edits_;  // of the construct being read, applied once it is whole
  std::vector<Drop> drops_;
  std::string declaration_;
  bool started_ = false;
  bool entities_declared_ = false;  // a document type with its own declarations
  int64_t line_ = 1;                // the line of data[0]
};

}  // namespace ulmar

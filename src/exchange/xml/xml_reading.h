#pragma once
// An XML file read through expat, behind the lenient mending of LenientXmlInput, as events
// in Windows-1250: start tags with their attributes, texts (blank runs as one blank, CDATA
// sections whole; a text that is all blank is none), end tags. Nesting costs no stack.
//
// The encoding is the one the file declares (or its byte-order mark gives); a file that
// declares none is UTF-8 when it is UTF-8 throughout, else Windows-1250, the system's own.
//
// The file is read and parsed on a thread of its own, ahead of the caller's thread, which
// gets every event in order: the tree a file makes costs as much as reading it, and the two
// go on side by side.
#include <cstdint>
#include <cstdio>
#include <string>

namespace ulmar {

class XmlReadEvents {
public:
  // The XML declaration as it stands, blank runs as one blank.
  virtual void Declaration(const std::string& text) = 0;
  // `attributes`: `count` names and values by turns.
  virtual void StartTag(const std::string& name, const std::string* attributes, size_t count) = 0;
  virtual void Text(const std::string& text) = 0;
  virtual void EndTag() = 0;
  virtual void DroppedAttribute(const std::string& name, bool no_quote, int64_t line) = 0;
  // The file read no further (text for the protocol), or characters lost once.
  virtual void Fault(const std::string& text) = 0;
  // Bytes of the file read so far.
  virtual void Read(int64_t /*bytes*/) {}

protected:
  ~XmlReadEvents() = default;
};

void ReadXmlFile(std::FILE* file, XmlReadEvents& events);

}  // namespace ulmar

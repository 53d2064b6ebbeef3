#pragma once
// The XML reader and writer: a reader into node elements (through expat, see xml_reading.h)
// and a line writer back, with the declaration the file was read with. Runs of blanks read
// as one blank. Texts and attribute values are kept decoded (entities and references as
// their characters) and written escaped in the encoding the declaration names, so that
// every file written is well-formed.
#include <cstdint>
#include <cstdio>
#include <string>

#include "exchange/xml/dtd_model.h"
#include "exchange/xml/xml_elements.h"
#include "exchange/xml/xml_encodings.h"
#include "model/tools/tool.h"

namespace ulmar {

class TXMLTool : public TTool {
  ULMAR_CLASS(TXMLTool, TTool)

  std::string FileName;
  std::string Comment;

  virtual std::string StrToXML(const std::string& text);
  virtual std::string XMLToStr(const std::string& text);
  virtual void Start() {}
  virtual void Finish() {}

  static std::string PositionalName(int n) { return n == 0 ? "FileName" : "Comment"; }
  static void DescribeProperties(PropertyBuilder<TXMLTool>& b);
};

class TXMLLoader : public TXMLTool {
  ULMAR_CLASS(TXMLLoader, TXMLTool)

  int64_t GetXMLSize() const { return size_; }

  // Hands over an element that no node was made for, with its attributes.
  virtual void ProcessElement(TElement* /*element*/) {}
  // The node for a start tag under the parent; here none.
  virtual TElement* CreateSubElement(const std::string& name, TElement* parent);
  virtual void SetElementText(TElement* /*element*/, const std::string& /*text*/) {}
  virtual void SetXMLHeader(const std::string& /*header*/) {}
  virtual void AddParam(TElement* element, const std::string& name, const std::string& value);
  virtual TElement* CreateOutput();

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TXMLLoader>& b);

private:
  class Events;
  void AttributeError(const std::string& name, bool no_quote, int64_t line);

  int64_t size_ = 0;
};

class TXMLLoad : public TXMLLoader {
  ULMAR_CLASS(TXMLLoad, TXMLLoader)

  TElement* CreateSubElement(const std::string& name, TElement* parent) override;
  void SetElementText(TElement* element, const std::string& text) override;
  void SetXMLHeader(const std::string& header) override;
  // ID, VALUE and NAME (any case) are kept with a leading "@": they would be taken for the
  // list's own properties.
  void AddParam(TElement* element, const std::string& name, const std::string& value) override;
  TElement* CreateOutput() override;
};

class TXMLSaver : public TXMLTool {
  ULMAR_CLASS(TXMLSaver, TXMLTool)

  static constexpr const char* kDefaultHeader =
      "<?xml version=\"1.0\" encoding=\"Windows-1250\" ?>";

  std::string RootElement;

  TDTDModel* GetDTD();
  void SetDTD(TDTDModel* dtd);
  const std::string& GetLevelSpaceString() const { return level_space_; }
  // A comma-separated list: "#n" appends the character n when it is a blank of XML (tab,
  // line feed, carriage return, space), else a blank; any other item as many blanks as it
  // has characters.
  void SetLevelSpaceString(const std::string& text);

  virtual void SaveHeader();
  virtual void SaveRootElement();
  virtual void SaveDTDElementSTART(TDTDModelElement* element);
  virtual void SaveDTDElementEND(TDTDModelElement* element);
  virtual void SaveActualDTDElementSTART();
  virtual void SaveActualDTDElementEND();

  void Start() override;
  void Finish() override;
  void DoIt() override;
  void BeforeDestruction() override;

  static void DescribeProperties(PropertyBuilder<TXMLSaver>& b);

protected:
  // The declaration wanted, or the default one where it cannot be written as it stands; the
  // rest of the file is written in the encoding it names.
  void WriteHeader(const std::string& wanted);
  void WriteLine(const std::string& line);
  std::string Indent() const;
  std::string AttributesText(TStringListElement* list);
  std::string AttributesText(const TXML_NodeElement& node);
  int level_ = 0;
  std::string run_space_;  // the unit of this run

private:
  std::FILE* out_ = nullptr;
  XmlOutputEncoding encoding_;
  std::string level_space_;
  TWeakRef<TDTDModel> dtd_;
};

class TXMLSave : public TXMLSaver {
  ULMAR_CLASS(TXMLSave, TXMLSaver)

  // The node and everything under it (without recursion).
  virtual void SaveXMLELement(TXML_NodeElement* node);
  void SaveHeader() override;
  void SaveRootElement() override;
  // A tree that cannot be written as XML is said and nothing is written.
  void DoIt() override;

private:
  TXML_NodeElement* Root();
  std::string WantedHeader();
};

}  // namespace ulmar

// The element path language: property steps, FINDELEMENTBYNAME / FINDELEMENTBYCLASS calls
// and the ELEMENT list step, walked from an element.
#include <vector>

#include "model/core/class_registry.h"
#include "model/core/element.h"
#include "model/core/entity.h"
#include "model/core/property_text.h"
#include "model/text/tokenizers.h"
#include "platform/exception.h"
#include "platform/numbers/float_text.h"

namespace ulmar {
namespace {

// Decides what the last step yields. It also decides two rules on the way: ELEMENT is a keyword
// for List alone, and a path may end in a find call for Element alone.
enum class PathKind { Value, Element, List };

// Walk fills the one member that belongs to its PathKind; the others stay empty or null.
struct PathResult {
  std::string text;
  TElement* element = nullptr;
  std::vector<std::string> lines;
};

const TDelimiterSet& PathDelimiters() {
  static const TDelimiterSet set = CharSet("().");
  return set;
}

// Changes a to z only and leaves accented bytes alone, so keywords match in any letter case
// whatever the locale.
std::string AsciiUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Positions count from 1, as Walk does.
[[noreturn]] void SyntaxError(int position, const char* expected) {
  throw Exception("Chyba syntaxe. .. na pozici " + IntToStr(position) + " očekávám \"" + expected +
                  "\"");
}

// After "ELEMENT.": one line per child of the entity reached.
std::vector<std::string> ListStep(TElement* current, const std::string& path, int start) {
  // Walk has already refused a null element, so a failed cast means a real element that is no
  // entity.
  auto* entity = dynamic_cast<TEntity*>(current);
  if (!entity) throw Exception("Poslední objekt není Entita - nelze vytvořit seznam !");
  char delimiter = 0;
  int next = 0;
  const std::string property =
      ReadToDelimiterWithoutWS(path, PathDelimiters(), start, delimiter, next);
  // The property must be the last thing in the path: 0 means that the text ended, and any of the
  // three delimiters is refused.
  if (delimiter != 0) throw Exception(std::string("Chybné zakončení příkazu: ") + delimiter);
  std::vector<std::string> lines;
  const int count = entity->NoElements() ? 0 : entity->ElementsCount();
  // Null entries give no line, so the list can be shorter than the child count.
  for (int i = 0; i < count; ++i)
    if (TElement* child = entity->Get(i)) lines.push_back(child->GetPropertyStringByName(property));
  return lines;
}

// Goes step by step from start, position being the 1-based start of the next token. With
// "FINDELEMENTBYNAME(Axis).Width" the parenthesis is at 18, the argument starts at 19 and closes
// at 23, the dot is at 24, and the walk goes on at 25 from the child found, where Width is the
// last step.
PathResult Walk(TElement* start, const std::string& path, PathKind kind) {
  const TDelimiterSet& delimiters = PathDelimiters();
  TElement* current = start;
  int position = 1;
  std::string last;
  for (;;) {
    // The one check for steps and searches that gave null; last holds the name to report.
    if (!current) throw Exception("Chyba ... nenalezl jsem objekt " + last);
    char delimiter = 0;
    int next = 0;
    const std::string token = ReadToDelimiterWithoutWS(path, delimiters, position, delimiter, next);
    last = token;
    if (delimiter == '.') {
      // "ELEMENT.Name" gives the Name of each child. For the other kinds ELEMENT is read as an
      // ordinary property name.
      if (kind == PathKind::List && AsciiUpper(token) == "ELEMENT") {
        PathResult result;
        result.lines = ListStep(current, path, next);
        return result;
      }
      current = GetObjectPropByName(current, token);
      position = next;
    } else if (delimiter == '(') {
      // next lies just past the delimiter, so one less is the parenthesis itself.
      const int open = next - 1;
      auto* entity = dynamic_cast<TEntity*>(current);
      if (!entity)
        throw Exception("Objekt na pozici " + IntToStr(open - 1) +
                        " není Entita ... nelze prohledávat");
      char argumentEnd = 0;
      int afterArgument = 0;
      const std::string argument =
          ReadToDelimiterWithoutWS(path, delimiters, next, argumentEnd, afterArgument);
      last = argument;  // what was searched for names the missing object
      const std::string function = AsciiUpper(token);
      TElement* found = nullptr;
      if (function == "FINDELEMENTBYNAME") {
        found = entity->FindElementName(argument);
      } else if (function == "FINDELEMENTBYCLASS") {
        found = entity->FindElementClass(FindUlmarClass(argument));
      }
      // Tested after the search; an argument ended by a dot, another parenthesis or the end of the
      // text is refused here.
      if (argumentEnd != ')') SyntaxError(afterArgument - 1, ")");
      const int close = afterArgument - 1;
      char after = 0;
      int afterNext = 0;
      ReadToDelimiterWithoutWS(path, delimiters, afterArgument, after, afterNext);
      // A search that found nothing is returned as null here, while in mid-path it raises at the
      // top of the loop.
      if (kind == PathKind::Element && after == 0) {
        PathResult result;
        result.element = found;
        return result;
      }
      if (after != '.') SyntaxError(close, ".");
      current = found;
      position = afterNext;
    } else if (delimiter == ')') {
      position = next;  // a closing parenthesis outside a call is dropped
    } else {
      // The text has ended, so token is the last step. For List without ELEMENT the result is a
      // single line.
      PathResult result;
      switch (kind) {
        case PathKind::Value: result.text = current->GetPropertyStringByName(token); break;
        case PathKind::Element: result.element = GetObjectPropByName(current, token); break;
        case PathKind::List: result.lines.push_back(current->GetPropertyStringByName(token)); break;
      }
      return result;
    }
  }
}

}  // namespace

std::string TElement::ExecuteCommandLine(const std::string& path) {
  return Walk(this, path, PathKind::Value).text;
}

TElement* TElement::ExecuteCommandLineToElement(const std::string& path) {
  return Walk(this, path, PathKind::Element).element;
}

std::vector<std::string> TElement::ExecuteCommandLineToList(const std::string& path) {
  return std::move(Walk(this, path, PathKind::List).lines);
}

}  // namespace ulmar

#pragma once
// What the syntax editor asks of a highlighter. The editor hands it one line at a time
// (SetLine), reads the tokens of the line one after another (GetToken, GetTokenInfo, Next
// until EOL) and keeps the range state of each line's end
// (GetRange) to give it back (SetRange) before the next line, so that constructs spanning
// lines continue. A highlighter owns its attributes; a change of one tells every editor that
// draws with the highlighter to redraw.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas/drawing_tools.h"

namespace ulmar {

// How one kind of token is drawn.
class THighlightAttributes {
public:
  // `name` is the attribute's own name, `stored_name` the one under which editor settings
  // keep it.
  THighlightAttributes(std::string name, std::string stored_name)
      : name_(std::move(name)), stored_name_(std::move(stored_name)) {}

  const std::string& Name() const { return name_; }
  const std::string& StoredName() const { return stored_name_; }
  TColor Foreground() const { return foreground_; }
  TColor Background() const { return background_; }
  TFontStyles Style() const { return style_; }
  void SetForeground(TColor color) { Change(foreground_, color); }
  void SetBackground(TColor color) { Change(background_, color); }
  void SetStyle(TFontStyles style) { Change(style_, style); }
  // Called after every change that alters the attribute.
  void SetOnChange(std::function<void()> handler) { on_change_ = std::move(handler); }

private:
  template <class V>
  void Change(V& field, V value) {
    if (field == value) return;
    field = value;
    if (on_change_) on_change_();
  }

  std::string name_;
  std::string stored_name_;
  TColor foreground_ = clNone;  // clNone: the editor's own colour
  TColor background_ = clNone;
  TFontStyles style_ = 0;
  std::function<void()> on_change_;
};

enum THighlighterCapability : uint8_t {
  hcUserSettings = 1,     // EnumUserSettings and UseUserSettings work
  hcRegistrySettings = 2  // its attributes can be saved and loaded by the editor
};
using THighlighterCapabilities = uint8_t;

// What the editor draws a token with.
struct TTokenInfo {
  int Kind = 0;
  TColor Foreground = clNone;
  TColor Background = clNone;
  TFontStyles Style = 0;
};

class TSyntaxHighlighter {
public:
  using TRange = int32_t;  // the highlighter's own range state, opaque to the editor

  virtual ~TSyntaxHighlighter() = default;
  TSyntaxHighlighter() = default;
  TSyntaxHighlighter(const TSyntaxHighlighter&) = delete;
  TSyntaxHighlighter& operator=(const TSyntaxHighlighter&) = delete;

  // The characters that make up words (for the editor's word selection), one byte each.
  virtual std::string GetIdentChars() const = 0;
  virtual std::string GetLanguageName() const = 0;
  virtual std::string GetDefaultFilter() const = 0;
  virtual int GetAttributeCount() const = 0;
  virtual THighlightAttributes* GetAttribute(int index) = 0;  // none outside the range
  virtual THighlighterCapabilities GetCapabilities() const { return hcRegistrySettings; }

  // True once the current token is the line's end.
  virtual bool EOL() const = 0;
  virtual TRange GetRange() const = 0;
  virtual void SetRange(TRange range) = 0;
  virtual void ReSetRange() = 0;
  // The text of the current token, its kind, the attribute that draws it (none for the end
  // of the line) and its 0-based start in the line.
  virtual std::string GetToken() const = 0;
  virtual int GetTokenID() const = 0;
  virtual THighlightAttributes* GetTokenAttribute() = 0;
  // The kind with the colours and style of its attribute (the editor's own without one).
  TTokenInfo GetTokenInfo() {
    TTokenInfo info;
    info.Kind = GetTokenID();
    if (const THighlightAttributes* attribute = GetTokenAttribute()) {
      info.Foreground = attribute->Foreground();
      info.Background = attribute->Background();
      info.Style = attribute->Style();
    }
    return info;
  }
  virtual int GetTokenPos() const = 0;
  virtual void Next() = 0;
  // Takes the line (Windows-1250 bytes) and scans its first token.
  virtual void SetLine(const std::string& line) = 0;

  // Names of the stored settings of an installed development environment, and loading the
  // attributes from one; none by default.
  virtual std::vector<std::string> EnumUserSettings() { return {}; }
  virtual bool UseUserSettings(int /*index*/) { return false; }

  // Editors that draw with this highlighter; each is told to redraw when an attribute
  // changes. The number given back removes the editor again.
  int AddInvalidateHandler(std::function<void()> handler) {
    handlers_[next_handler_] = std::move(handler);
    return next_handler_++;
  }
  void RemoveInvalidateHandler(int id) { handlers_.erase(id); }

protected:
  // For the attributes' change handler.
  void InvalidateEditors() {
    for (auto& [id, handler] : handlers_) handler();
  }

private:
  std::map<int, std::function<void()>> handlers_;
  int next_handler_ = 0;
};

}  // namespace ulmar

#pragma once
// The desktop's clipboard of text. Its text is Unicode (UTF-8); the Windows-1250 view of it
// is what an editor without the Unicode clipboard reads and writes, and text passes that view
// whole or not at all. Headless, the clipboard is a text held in the process; the Qt backend
// installs the system's.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ulmar {

class ClipboardService {
public:
  virtual ~ClipboardService() = default;
  // The text on the clipboard; none when it holds no text.
  virtual std::optional<std::string> Text() const = 0;
  virtual void SetText(const std::string& utf8) = 0;
  virtual void Clear() = 0;
};

// The service in use, never null; the process's own unless a backend is installed.
ClipboardService& Clipboard();
// Installs a service (not owned); nullptr restores the process's own.
void SetClipboardService(ClipboardService* service);

// Calls `changed` after each change of the clipboard's content (and of the service) for as
// long as the returned token lives.
std::shared_ptr<void> WatchClipboard(std::function<void()> changed);
// A service tells the watchers that the content changed.
void ClipboardChanged();

class HeadlessClipboard : public ClipboardService {
public:
  std::optional<std::string> Text() const override { return text_; }
  void SetText(const std::string& utf8) override;
  void Clear() override;

private:
  std::optional<std::string> text_;
};

// The clipboard holds text or Unicode text.
bool ClipboardHasText();
// The clipboard's text in Windows-1250; none when it holds none or when the code page lacks
// one of its characters, which `outside` then names as "U+XXXX (line)".
std::optional<std::string> ClipboardAnsiText(std::string* outside = nullptr);

}  // namespace ulmar

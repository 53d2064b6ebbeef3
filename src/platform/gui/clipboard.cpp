/*
 * Routes text to the installed clipboard service or, with none installed, to one held in the
 * process, and spreads news of changes. The watcher list holds weak pointers, so a watch ends when
 * the caller drops its token. Reading as ANSI goes through the current service and then the
 * conversion.
 */
#include "platform/gui/clipboard.h"

#include <vector>

#include "platform/text/utf8.h"

namespace ulmar {

namespace {

using Watcher = std::function<void()>;

HeadlessClipboard own;
ClipboardService* installed = nullptr;
std::vector<std::weak_ptr<Watcher>> watchers;

}  // namespace

ClipboardService& Clipboard() { return installed ? *installed : own; }

void SetClipboardService(ClipboardService* service) {
  // The process's own service is stored as null, so installing it while it is in use counts as no
  // change.
  if (service == &own) service = nullptr;
  if (service == installed) return;
  installed = service;
  ClipboardChanged();
}

std::shared_ptr<void> WatchClipboard(std::function<void()> changed) {
  auto watcher = std::make_shared<Watcher>(std::move(changed));
  // Expired entries are purged only here; ClipboardChanged just skips them.
  std::erase_if(watchers, [](const std::weak_ptr<Watcher>& w) { return w.expired(); });
  watchers.push_back(watcher);
  return watcher;
}

void ClipboardChanged() {
  // A watcher may watch or stop watching while it hears of the change.
  std::vector<std::shared_ptr<Watcher>> live;
  for (const std::weak_ptr<Watcher>& w : watchers)
    if (auto watcher = w.lock()) live.push_back(std::move(watcher));
  // The strong pointers keep each callback alive while it runs, even if it drops its own token.
  for (const auto& watcher : live) (*watcher)();
}

void HeadlessClipboard::SetText(const std::string& utf8) {
  text_ = utf8;
  ClipboardChanged();
}

void HeadlessClipboard::Clear() {
  text_.reset();
  ClipboardChanged();
}

bool ClipboardHasText() { return Clipboard().Text().has_value(); }

std::optional<std::string> ClipboardAnsiText(std::string* outside) {
  const std::optional<std::string> text = Clipboard().Text();
  if (!text) return std::nullopt;
  bool lost = false;
  std::string ansi = Utf8ToAnsi(*text, &lost);
  // Only a text that lost something is searched for the character to name.
  if (lost) {
    const std::string first = FirstCharacterOutsideAnsi(*text);
    if (!first.empty()) {
      if (outside) *outside = first;
      return std::nullopt;
    }
  }
  return ansi;
}

}  // namespace ulmar

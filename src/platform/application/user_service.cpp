/*
 * Sends message boxes, beeps and document opening through one installed service, or the headless
 * one when none is installed. The default opening path turns a document path into a target,
 * refuses programs and launches the desktop opener. The headless service picks each answer from
 * its queue, then its policy, then the box's first button, and records the result.
 */
#include "platform/application/user_service.h"

#include <sys/stat.h>

#include <cctype>

#include "platform/application/process_launch.h"
#include "platform/files/paths.h"
#include "platform/text/utf8.h"

namespace ulmar {
namespace {

// Borrowed: an installed service must stay alive until another replaces it.
UserService* installed = nullptr;

// The desktop's opener starts programs and desktop entries as readily as it shows
// documents, so those are not handed to it.
bool IsProgram(const std::string& host) {
  struct stat st {};
  // stat() follows symbolic links, so the mode tested is that of the link's target. A path it
  // cannot examine does not count as a program.
  if (::stat(host.c_str(), &st) != 0) return false;
  // Only regular files are tested, because on a directory the execute bits mean permission to
  // search it.
  if (S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return true;
  const std::string suffix = ".desktop";
  if (host.size() < suffix.size()) return false;
  std::string end = host.substr(host.size() - suffix.size());
  // The inner cast keeps bytes above 0x7F within the range tolower() accepts. "A.Desktop"
  // therefore matches too.
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == suffix;
}

void OpenWithDesktop(const std::string& path) {
  if (const std::optional<std::string> target = DesktopOpenTarget(path))
    LaunchDetached({"xdg-open", *target});
}

}  // namespace

std::optional<std::string> DesktopOpenTarget(const std::string& path) {
  if (path.starts_with("http://") || path.starts_with("https://")) return AnsiToUtf8(path);
  if (path.empty() || path.find("://") != std::string::npos) return std::nullopt;
  std::optional<std::string> host = ToHostPath(path);
  if (host && IsProgram(*host)) return std::nullopt;
  return host;
}

void UserService::OpenDocument(const std::string& path) { OpenWithDesktop(path); }
void UserService::ShowHelpFile(const std::string& path) { OpenWithDesktop(path); }

HeadlessUserService& HeadlessUser() {
  static HeadlessUserService service;
  return service;
}

UserService& User() { return installed != nullptr ? *installed : HeadlessUser(); }
void SetUserService(UserService* service) { installed = service; }

void ShowMessage(const std::string& text) {
  User().MessageBox(text, MessageKind::Plain, MessageButtons::Ok, "");
}
void ShowError(const std::string& text) {
  User().MessageBox(text, MessageKind::Error, MessageButtons::Ok, "");
}
void ShowWarning(const std::string& text) {
  User().MessageBox(text, MessageKind::Warning, MessageButtons::Ok, "");
}
// Any answer other than Yes counts as a refusal.
bool Confirm(const std::string& text) {
  return User().MessageBox(text, MessageKind::Confirmation, MessageButtons::YesNo, "") ==
         DialogAnswer::Yes;
}
DialogAnswer Ask(const std::string& text, MessageButtons buttons) {
  return User().MessageBox(text, MessageKind::Confirmation, buttons, "");
}
void MessageBeep() { User().Beep(); }

DialogAnswer HeadlessUserService::FirstButton(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel: return DialogAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: return DialogAnswer::Yes;
    case MessageButtons::AbortRetryIgnore: return DialogAnswer::Abort;
    case MessageButtons::RetryCancel: return DialogAnswer::Retry;
  }
  // Reached only by a value outside the enumeration, as the switch covers every enumerator.
  return DialogAnswer::Ok;
}

bool HeadlessUserService::Offers(MessageButtons buttons, DialogAnswer answer) {
  using A = DialogAnswer;
  switch (buttons) {
    case MessageButtons::Ok: return answer == A::Ok;
    case MessageButtons::OkCancel: return answer == A::Ok || answer == A::Cancel;
    case MessageButtons::YesNo: return answer == A::Yes || answer == A::No;
    case MessageButtons::YesNoCancel:
      return answer == A::Yes || answer == A::No || answer == A::Cancel;
    case MessageButtons::AbortRetryIgnore:
      return answer == A::Abort || answer == A::Retry || answer == A::Ignore;
    case MessageButtons::RetryCancel: return answer == A::Retry || answer == A::Cancel;
  }
  return false;
}

DialogAnswer HeadlessUserService::MessageBox(const std::string& text, MessageKind kind,
                                             MessageButtons buttons, const std::string& caption) {
  // The first button is preset as the answer: a policy sees it in the record, and it stands when
  // there is neither a queued answer nor a policy.
  Record record{text, caption, kind, buttons, FirstButton(buttons)};
  if (next_queued_ < queued_.size()) {
    // A queued answer is used up even when the box does not offer it. With Yes, No queued, an Ok
    // box takes Yes and returns Ok, and the next YesNo box gets No.
    record.answer = queued_[next_queued_++];
  } else if (policy_) {
    record.answer = policy_(record);
  }
  // A box can only return one of its own buttons.
  if (!Offers(buttons, record.answer)) record.answer = FirstButton(buttons);
  // Stored after the correction, so the records hold the answer really returned. A policy does not
  // yet find the current box in Records().
  records_.push_back(record);
  return record.answer;
}

void HeadlessUserService::BeginHourglass() {
  // Only the outermost request counts as shown: two nested calls give depth 2 but one showing.
  if (hourglass_depth_++ == 0) ++hourglass_shown_;
}

void HeadlessUserService::EndHourglass() {
  // A surplus call is ignored, so the depth stays at 0 or above.
  if (hourglass_depth_ > 0) --hourglass_depth_;
}

void HeadlessUserService::AnswerAlways(DialogAnswer answer) {
  // Replaces any earlier policy. Boxes that lack this answer are handled by the check in
  // MessageBox.
  policy_ = [answer](const Record&) { return answer; };
}

void HeadlessUserService::QueueAnswers(std::vector<DialogAnswer> answers) {
  // Replaces the old list, dropping unread answers, so the read position must return to 0.
  queued_ = std::move(answers);
  next_queued_ = 0;
}

std::vector<std::string> HeadlessUserService::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(records_.size());
  for (const auto& r : records_) texts.push_back(r.text);
  return texts;
}

void HeadlessUserService::Clear() {
  records_.clear();
  queued_.clear();
  next_queued_ = 0;
  // The policy goes too, so later boxes get their first button again.
  policy_ = nullptr;
  documents_.clear();
  help_files_.clear();
  beeps_ = 0;
  hourglass_depth_ = 0;
  hourglass_shown_ = 0;
}

// The previous pointer is read before the body replaces it. Nested scopes must end in reverse
// order.
ScopedHeadlessUser::ScopedHeadlessUser() : previous_(installed) { SetUserService(&service_); }
ScopedHeadlessUser::~ScopedHeadlessUser() { SetUserService(previous_); }

}  // namespace ulmar

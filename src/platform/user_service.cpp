/*
 * Sends message boxes, beeps and the opening of documents to one replaceable service. User()
 * returns the installed service or, when there is none, a shared headless one that answers boxes
 * without showing them. The free functions wrap User() with fixed kinds and buttons. The headless
 * service takes its answer from a queue, then from a policy, then from the first button, and
 * records each box. ScopedHeadlessUser installs its own service for its lifetime and then puts
 * back the previous one.
 */
#include "platform/user_service.h"

#include "platform/paths.h"
#include "platform/process_launch.h"
#include "platform/utf8.h"

namespace ulmar {
namespace {

// Not owned: nothing here deletes it, so a service must stay alive for as long as it is installed.
// Null selects the headless one.
UserService* installed = nullptr;

// A web address goes as it is, a path as its host path.
void OpenWithDesktop(const std::string& path) {
  if (path.empty()) return;
  const bool address = path.find("://") != std::string::npos;
  // An address is only recoded to UTF-8, as path translation would damage it. When ToHostPath
  // gives no path, nothing is launched.
  const std::optional<std::string> host =
      address ? std::optional(AnsiToUtf8(path)) : ToHostPath(path);
  if (host) LaunchDetached({"xdg-open", *host});
}

}  // namespace

void UserService::OpenDocument(const std::string& path) { OpenWithDesktop(path); }
void UserService::ShowHelpFile(const std::string& path) { OpenWithDesktop(path); }

// Created at the first call and shared afterwards, so its records pile up until Clear().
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
bool Confirm(const std::string& text) {
  // Any answer but Yes counts as a refusal.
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
  // The first button is filled in beforehand, so it stands when there is neither a queued answer
  // nor a policy.
  Record record{text, caption, kind, buttons, FirstButton(buttons)};
  if (next_queued_ < queued_.size()) {
    // The answer is used up even if the box does not offer it: a queued No on an Ok box returns
    // Ok, and the next box takes the next entry.
    record.answer = queued_[next_queued_++];
  } else if (policy_) {
    record.answer = policy_(record);
  }
  // A box can only return one of its own buttons.
  if (!Offers(buttons, record.answer)) record.answer = FirstButton(buttons);
  // Stored after the correction above, so the record holds the answer that was really returned.
  records_.push_back(record);
  return record.answer;
}

void HeadlessUserService::BeginHourglass() {
  // Only the step from depth 0 to 1 counts as a showing: Begin, Begin, End, End adds one.
  if (hourglass_depth_++ == 0) ++hourglass_shown_;
}

void HeadlessUserService::EndHourglass() {
  // A surplus End is ignored; a negative depth would make the next Begin go uncounted.
  if (hourglass_depth_ > 0) --hourglass_depth_;
}

void HeadlessUserService::AnswerAlways(DialogAnswer answer) {
  // Queued answers still come first; the policy applies once they run out.
  policy_ = [answer](const Record&) { return answer; };
}

void HeadlessUserService::QueueAnswers(std::vector<DialogAnswer> answers) {
  // Answers left over from an earlier queue are dropped.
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
  policy_ = nullptr;
  documents_.clear();
  help_files_.clear();
  beeps_ = 0;
  hourglass_depth_ = 0;
  hourglass_shown_ = 0;
}

// previous_ is read before the body installs the new service. Nested scopes must end in reverse
// order, because each puts back the pointer it found.
ScopedHeadlessUser::ScopedHeadlessUser() : previous_(installed) { SetUserService(&service_); }
ScopedHeadlessUser::~ScopedHeadlessUser() { SetUserService(previous_); }

}  // namespace ulmar

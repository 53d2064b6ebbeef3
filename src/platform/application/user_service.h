#pragma once
// Message boxes, confirmations, beeps and the hourglass cursor: everything that speaks to
// the user goes through one service, so that tests can see the texts and answer questions.
// The default service is headless: it records every text and answers by its policy.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ulmar {

enum class MessageKind { Plain, Information, Warning, Error, Confirmation };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };
enum class DialogAnswer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

class UserService {
public:
  virtual ~UserService() = default;
  // A modal box; returns the button the user pressed. Texts are Windows-1250.
  virtual DialogAnswer MessageBox(const std::string& text, MessageKind kind, MessageButtons buttons,
                                  const std::string& caption) = 0;
  virtual void Beep() = 0;
  // Nesting count of hourglass requests; the cursor shows while it is above 0.
  virtual void BeginHourglass() = 0;
  virtual void EndHourglass() = 0;
  // Opens a document (an internal path, or a web address) with the desktop's opener for its
  // type, and a compiled help file with the help viewer; neither waits, and neither goes
  // through a shell. By default both start "xdg-open" with the path as one argument: an
  // "http://" or "https://" address, or a file that is no program (no execute permission,
  // no desktop entry); other addresses and programs are not opened.
  virtual void OpenDocument(const std::string& path);
  virtual void ShowHelpFile(const std::string& path);
};

// What the default OpenDocument and ShowHelpFile hand to "xdg-open" for an internal path or
// a web address: the address itself (UTF-8), the host path of a file that is no program, or
// none.
std::optional<std::string> DesktopOpenTarget(const std::string& path);

// The service in use; never null.
UserService& User();
// Installs a service (not owned); nullptr restores the built-in headless one.
void SetUserService(UserService* service);

// Conveniences over User().
void ShowMessage(const std::string& text);                          // plain box, OK
void ShowError(const std::string& text);                            // error box, OK
void ShowWarning(const std::string& text);                          // warning box, OK
bool Confirm(const std::string& text);                              // Yes/No, true for Yes
DialogAnswer Ask(const std::string& text, MessageButtons buttons);  // a confirmation box
void MessageBeep();

// Shows the hourglass for its own lifetime.
class HourglassCursor {
public:
  HourglassCursor() { User().BeginHourglass(); }
  ~HourglassCursor() { User().EndHourglass(); }
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;
};

// The headless service: records and answers, shows nothing. Its answer policy is called
// for every box; without one, every box gets its first button (OK, Yes, Abort, Retry).
// An answer that the box does not offer is replaced by its first button.
class HeadlessUserService : public UserService {
public:
  struct Record {
    std::string text;
    std::string caption;
    MessageKind kind;
    MessageButtons buttons;
    DialogAnswer answer;
  };
  using Policy = std::function<DialogAnswer(const Record&)>;

  DialogAnswer MessageBox(const std::string& text, MessageKind kind, MessageButtons buttons,
                          const std::string& caption) override;
  void Beep() override { ++beeps_; }
  void BeginHourglass() override;
  void EndHourglass() override;
  // Recorded, not opened.
  void OpenDocument(const std::string& path) override { documents_.push_back(path); }
  void ShowHelpFile(const std::string& path) override { help_files_.push_back(path); }

  void SetPolicy(Policy policy) { policy_ = std::move(policy); }
  // Answers every box whose buttons offer `answer` with it, the rest with their first button.
  void AnswerAlways(DialogAnswer answer);
  // Answers the next boxes in order from the list, then falls back to the policy.
  void QueueAnswers(std::vector<DialogAnswer> answers);

  const std::vector<Record>& Records() const { return records_; }
  std::vector<std::string> Texts() const;
  int Beeps() const { return beeps_; }
  int HourglassDepth() const { return hourglass_depth_; }
  int HourglassShown() const { return hourglass_shown_; }  // times it went from 0 to 1
  const std::vector<std::string>& Documents() const { return documents_; }
  const std::vector<std::string>& HelpFiles() const { return help_files_; }
  void Clear();

  static DialogAnswer FirstButton(MessageButtons buttons);
  static bool Offers(MessageButtons buttons, DialogAnswer answer);

private:
  std::vector<Record> records_;
  std::vector<DialogAnswer> queued_;
  size_t next_queued_ = 0;
  Policy policy_;
  std::vector<std::string> documents_;
  std::vector<std::string> help_files_;
  int beeps_ = 0;
  int hourglass_depth_ = 0;
  int hourglass_shown_ = 0;
};

// The built-in headless service (what User() is unless another is installed).
HeadlessUserService& HeadlessUser();

// Installs a fresh headless service for its lifetime (tests), restoring the previous one.
class ScopedHeadlessUser {
public:
  ScopedHeadlessUser();
  ~ScopedHeadlessUser();
  HeadlessUserService& operator*() { return service_; }
  HeadlessUserService* operator->() { return &service_; }
  ScopedHeadlessUser(const ScopedHeadlessUser&) = delete;
  ScopedHeadlessUser& operator=(const ScopedHeadlessUser&) = delete;

private:
  HeadlessUserService service_;
  UserService* previous_;
};

}  // namespace ulmar

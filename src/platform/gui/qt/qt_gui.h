#pragma once
// The Qt 6 Widgets backend: the GUI service that shows the model's forms in real windows,
// runs modal forms and the common dialogs in Qt's loops and pops up menus, the user
// service with Qt's message boxes, and the system's clipboard. A QApplication must exist while they
// are installed.
#include <QObject>
#include <QWidget>

#include "platform/application/user_service.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/forms.h"

namespace ulmar {

class QtGui : public GuiService {
public:
  void ShowForm(TForm& form) override;
  void HideForm(TForm& form) override;
  int RunModal(TForm& form) override;
  bool ExecuteDialog(TCommonDialog& dialog) override;
  void Popup(TPopupMenu& menu, int x, int y) override;
};

class QtUserService : public UserService {
public:
  DialogAnswer MessageBox(const std::string& text, MessageKind kind, MessageButtons buttons,
                          const std::string& caption) override;
  void Beep() override;
  void BeginHourglass() override;
  void EndHourglass() override;
};

// The system's clipboard, whose changes (by any program) the watchers hear.
class QtClipboard : public ClipboardService {
public:
  QtClipboard();
  std::optional<std::string> Text() const override;
  void SetText(const std::string& utf8) override;
  void Clear() override;

private:
  QObject context_;  // ends the connection with the clipboard
};

// The widget that shows the control, made (with those of its form) on first use. For a form
// it is the window; its client area is ClientWidget.
QWidget* WidgetOf(TControl& control);
QWidget* ClientWidget(TForm& form);

// On: what is posted to the application's queue is delivered from Qt's event loop, as a
// program whose windows run on Qt's loop needs (a modal window delivers anyway).
void DeliverMessagesFromQt(bool on);

// Installs the three services for its lifetime, restoring the previous ones; the forms of
// drawing devices made meanwhile are windows.
class ScopedQtGui {
public:
  ScopedQtGui();
  ~ScopedQtGui();
  ScopedQtGui(const ScopedQtGui&) = delete;
  ScopedQtGui& operator=(const ScopedQtGui&) = delete;

private:
  QtGui gui_;
  QtUserService user_;
  UserService* previous_user_;
  QtClipboard clipboard_;
  ClipboardService* previous_clipboard_;
};

}  // namespace ulmar

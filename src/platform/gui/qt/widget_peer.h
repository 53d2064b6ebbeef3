#pragma once
// A widget peer: the Qt widget that shows one control of the model. It mirrors the model's
// state on every change (with the widget's signals blocked, so that mirroring is no input)
// and hands what the user does to the control's User... operations.
#include <QPointer>
#include <QWidget>

#include "platform/gui/controls.h"

namespace ulmar {

class WidgetPeer : public TPeer {
public:
  WidgetPeer(TControl& control, QWidget* widget);
  ~WidgetPeer() override;
  void Changed() final;

  TControl& Control() const { return control_; }
  QWidget* Widget() const { return widget_; }
  // Where the widgets of the controls lying on this one go.
  virtual QWidget* Container() const { return widget_; }
  // The offset of the client area inside the container (below a row of tabs, ...).
  virtual QPoint ClientOffset() const { return {}; }

protected:
  // Mirrors what is particular to the kind; geometry, visibility, enabling, hint and the
  // child peers are done around it.
  virtual void Sync() {}
  bool Syncing() const { return syncing_; }

private:
  TControl& control_;
  QPointer<QWidget> widget_;
  // The widget's own focus policy, which a control without a tab stop takes Tab out of.
  Qt::FocusPolicy focus_policy_ = Qt::NoFocus;
  bool syncing_ = false;
};

// A peer of one kind of control and widget.
template <class C, class W>
class KindPeer : public WidgetPeer {
public:
  KindPeer(C& control, W* widget) : WidgetPeer(control, widget), c(control), w(widget) {}

protected:
  C& c;
  W* w;
};

// The peer of the control, made with those of every control on it (a form's on its window).
WidgetPeer* EnsurePeer(TControl& control);

// The peers of the kinds; the factory picks by the control's class.
std::unique_ptr<WidgetPeer> MakeFormPeer(TControl& form);
std::unique_ptr<WidgetPeer> MakeBasicPeer(TControl& control, QWidget* parent);
std::unique_ptr<WidgetPeer> MakeListPeer(TControl& control, QWidget* parent);
std::unique_ptr<WidgetPeer> MakeEditorPeer(TControl& control, QWidget* parent);

}  // namespace ulmar

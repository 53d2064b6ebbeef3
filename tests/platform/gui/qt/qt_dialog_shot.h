#pragma once
// A modal form shown by the backend, played once it is up: text typed into one of its edits
// (a line edit or an editable combo box), a screenshot taken, a button pressed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/gui/qt/qt_gui.h"
#include "qt_test_support.h"

namespace ulmar {

inline void TypeShootAndPress(TForm& form, TControl& edit, const char* text, const char* file,
                              TButton& button) {
  QTimer::singleShot(0, [&form, &edit, text, file, &button] {
    QLineEdit* line = qobject_cast<QLineEdit*>(WidgetOf(edit));
    if (auto* box = qobject_cast<QComboBox*>(WidgetOf(edit)); box && !line) line = box->lineEdit();
    ASSERT_NE(line, nullptr);
    line->clear();
    QTest::keyClicks(line, text);
    QTest::qWait(20);
    const QImage shot = WidgetOf(form)->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath(file)), "PNG"));
    QTest::mouseClick(qobject_cast<QPushButton*>(WidgetOf(button)), Qt::LeftButton);
  });
}

}  // namespace ulmar

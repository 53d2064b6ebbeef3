/*
 * Runs the message functions against a headless service that records each text and supplies the
 * answer itself. ScopedHeadlessUser makes its service the one User() returns until the scope ends,
 * and the free functions reach it that way. An answer comes from the queue first, then from the
 * policy, and an answer the box does not offer gives way to one of its buttons.
 */
#include "platform/user_service.h"

#include <gtest/gtest.h>

namespace ulmar {
namespace {

using A = DialogAnswer;
using B = MessageButtons;

TEST(UserService, RecordsEveryTextWithItsKind) {
  ScopedHeadlessUser user;
  ShowMessage("Hotovo");
  ShowError("Chyba v načítání elementu TXyz");
  ShowWarning("Index x je nepřístupný");
  // With no policy or queue set, a confirmation is answered Yes.
  EXPECT_TRUE(Confirm("Opravdu ukončit aplikaci ?"));
  ASSERT_EQ(user->Records().size(), 4u);
  EXPECT_EQ(user->Texts()[1], "Chyba v načítání elementu TXyz");
  EXPECT_EQ(user->Records()[0].kind, MessageKind::Plain);
  EXPECT_EQ(user->Records()[1].kind, MessageKind::Error);
  EXPECT_EQ(user->Records()[2].kind, MessageKind::Warning);
  EXPECT_EQ(user->Records()[3].kind, MessageKind::Confirmation);
  EXPECT_EQ(user->Records()[3].answer, A::Yes);
}

TEST(UserService, PolicyAnswersConfirmations) {
  ScopedHeadlessUser user;
  user->AnswerAlways(A::No);
  EXPECT_FALSE(Confirm("Uložit?"));
  EXPECT_EQ(Ask("Uložit?", B::YesNoCancel), A::No);
  EXPECT_EQ(Ask("Pokračovat?", B::OkCancel), A::Ok);  // No is not a button of this box
  // Takes the place of AnswerAlways. The policy sees the record of the question, so it can choose
  // by text.
  user->SetPolicy([](const HeadlessUserService::Record& r) {
    return r.text.find("Vypisovat") != std::string::npos ? A::No : A::Yes;
  });
  EXPECT_TRUE(Confirm("Smazat?"));
  EXPECT_FALSE(Confirm("Vypisovat další nesrovnalosti?"));
}

TEST(UserService, QueuedAnswersComeFirstInOrder) {
  ScopedHeadlessUser user;
  user->AnswerAlways(A::No);
  // Retry is used up although question 3 cannot take it: that question gets Yes, not the policy's
  // No, and question 4 finds the queue empty.
  user->QueueAnswers({A::Yes, A::Cancel, A::Retry});
  EXPECT_EQ(Ask("1", B::YesNo), A::Yes);
  EXPECT_EQ(Ask("2", B::YesNoCancel), A::Cancel);
  EXPECT_EQ(Ask("3", B::YesNo), A::Yes);  // Retry is not offered: the first button
  EXPECT_EQ(Ask("4", B::YesNo), A::No);   // queue used up: the policy again
}

TEST(UserService, BeepsAndNestedHourglass) {
  ScopedHeadlessUser user;
  MessageBeep();
  MessageBeep();
  EXPECT_EQ(user->Beeps(), 2);
  {
    HourglassCursor outer;
    {
      HourglassCursor inner;
      EXPECT_EQ(user->HourglassDepth(), 2);
    }
    EXPECT_EQ(user->HourglassDepth(), 1);
  }
  EXPECT_EQ(user->HourglassDepth(), 0);
  // The inner cursor raised the depth to 2 but did not count as another showing.
  EXPECT_EQ(user->HourglassShown(), 1);
}

TEST(UserService, ScopesNestAndRestore) {
  UserService* before = &User();
  {
    ScopedHeadlessUser outer;
    {
      ScopedHeadlessUser inner;
      ShowMessage("inner");
      EXPECT_EQ(inner->Records().size(), 1u);
      // Only the innermost service receives a message.
      EXPECT_TRUE(outer->Records().empty());
    }
    EXPECT_EQ(&User(), &*outer);
  }
  EXPECT_EQ(&User(), before);
}

}  // namespace
}  // namespace ulmar

/*
 * Checks how texts and questions from free functions such as ShowMessage and Ask reach the current
 * user service. A ScopedHeadlessUser installs a recording service for its scope that answers by
 * itself: queued answers first, then the policy, with a substitute when the box lacks the chosen
 * button. The last test covers DesktopOpenTarget, using real files in a scratch directory.
 */
#include "platform/application/user_service.h"

#include <filesystem>
#include <fstream>

#include "platform/files/paths.h"
#include "support/scratch_dir.h"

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
  EXPECT_TRUE(Confirm("Opravdu ukončit aplikaci ?"));
  // An assertion that stops the test, because the indexing below would run past the end of a
  // shorter list.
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
  // Replaces the fixed No from above, so a question without the searched word now gets Yes.
  user->SetPolicy([](const HeadlessUserService::Record& r) {
    return r.text.find("Vypisovat") != std::string::npos ? A::No : A::Yes;
  });
  EXPECT_TRUE(Confirm("Smazat?"));
  EXPECT_FALSE(Confirm("Vypisovat další nesrovnalosti?"));
}

TEST(UserService, QueuedAnswersComeFirstInOrder) {
  ScopedHeadlessUser user;
  user->AnswerAlways(A::No);
  // Retry is used up by question 3 even though that box does not offer it, so question 4 finds the
  // queue empty.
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
  // Two objects but one showing: the nested one raises the depth to 2 without counting again.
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
      EXPECT_TRUE(outer->Records().empty());
    }
    // Compared by address: leaving the inner scope brings back this very service, not the one from
    // before the test.
    EXPECT_EQ(&User(), &*outer);
  }
  EXPECT_EQ(&User(), before);
}

TEST(UserService, TheDesktopOpensDocumentsAndWebPagesButNoPrograms) {
  ulmar::testing::ScratchDir dir;
  std::ofstream(dir.File("plan.pdf")) << "%PDF";
  std::ofstream(dir.File("run.sh")) << "#!/bin/sh\n";
  std::filesystem::permissions(dir.File("run.sh"), std::filesystem::perms::owner_all);
  std::ofstream(dir.File("app.Desktop")) << "[Desktop Entry]\n";
  // The directory in the internal path form with a closing backslash. PLAN.PDF under it must still
  // find plan.pdf on disk.
  const std::string internal = FromHostPath(dir.Path().string()) + "\\";
  struct Case {
    std::string path;
    // No value means the path is refused.
    std::optional<std::string> target;
  };
  const Case cases[] = {
      {internal + "plan.pdf", dir.File("plan.pdf")},
      {internal + "PLAN.PDF", dir.File("plan.pdf")},
      {internal + "run.sh", std::nullopt},
      {internal + "app.Desktop", std::nullopt},
      {"https://example.org/a b", "https://example.org/a b"},
      {"file:///etc/passwd", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DesktopOpenTarget(c.path), c.target) << c.path;
}

}  // namespace
}  // namespace ulmar

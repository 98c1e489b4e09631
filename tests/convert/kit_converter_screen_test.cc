/*
 * Drives the release 2.0 converter through its full-screen dialogue, with a scripted keyboard in
 * place of a real one. HeadlessBackend hands out the typed keys in order and keeps an image of the
 * screen for each key asked for, so shownAtKey is indexed by key and not by question. All keys
 * have to be queued before RunConverter20 is called, as it returns only when the dialogue is over
 * or throws. The tests then look at the images, the files and, where it matters, the number of
 * keys left.
 */
#include "convert/screen/kit_converter_screen.h"

#include <gtest/gtest.h>

#include "convert/convert20_run.h"
#include "platform/run_error.h"
#include "screen/keys.h"
#include "support/headless_backend.h"
#include "support/lock_holder.h"
#include "support/old_files.h"
#include "support/scratch_directory.h"
#include "support/scripted_file_locks.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::kOptions15File;
using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WriteFile;

// For a row of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the result is an
// empty string.
std::string Trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

TEST(KitConverterScreenTest, TextFromTheTopAndTheQuestionsInYellowAtRows22And24) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", kOptions15File);
  TestServices t;
  HeadlessBackend backend;
  Screen screen(backend);
  KitConverterScreen converterScreen(screen);
  backend.Type({'x', kKeyEnter, 'n'});  // other keys are ignored; Enter takes the default
  RunConverter20(t.services, converterScreen);

  // Three keys give three images: the first question is still on screen for both x and Enter, so
  // the second question first appears in image 2.
  ASSERT_EQ(backend.shownAtKey().size(), 3u);
  const ScreenImage& first = backend.shownAtKey()[0];
  EXPECT_EQ(Trimmed(first.RowText(1)), "ZentaryCVT 2.04");
  EXPECT_EQ(Trimmed(first.RowText(3)), "");
  EXPECT_EQ(Trimmed(first.RowText(4)), "Converts Zentary option file from version 1.5x to 2.0.");
  EXPECT_EQ(first.RowText(9).substr(0, 58),
            "  1 - make the conversions in the Zentary.OPT file in the ");
  EXPECT_EQ(Trimmed(first.RowText(18)), "the data is converted!");
  EXPECT_EQ(Trimmed(first.RowText(19)), "");
  EXPECT_EQ(first.TextAt(22, 1, 34), "OK to convert options file ?  [N] ");
  EXPECT_EQ(first.At(22, 1).attr, 14);
  EXPECT_EQ(first.At(22, 30).attr, 14);
  EXPECT_EQ(first.At(1, 1).attr, 0x07);
  EXPECT_EQ(Trimmed(first.RowText(24)), "");

  const ScreenImage& second = backend.shownAtKey()[2];
  EXPECT_EQ(second.TextAt(24, 1, 29), "OK to convert data file? [N] ");
  EXPECT_EQ(second.At(24, 1).attr, 14);
  // The question fills columns 1 to 29 including its trailing blank, so the cursor waits for the
  // answer in column 30.
  EXPECT_EQ(second.cursorRow, 24);
  EXPECT_EQ(second.cursorColumn, 30);

  // The screen is cleared at the end, and both answers were No.
  EXPECT_EQ(Trimmed(backend.last().RowText(1)), "");
  EXPECT_EQ(ReadFile("Zentary.OPT"), kOptions15File);
  EXPECT_FALSE(testing::FileExists("Zentary.DAT"));
}

TEST(KitConverterScreenTest, LowerAndUpperCaseYesAnswer) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", kOptions15File);
  TestServices t;
  HeadlessBackend backend;
  Screen screen(backend);
  KitConverterScreen converterScreen(screen);
  // The first two keys answer the questions in either case; the third one ends the note about the
  // missing log.
  backend.Type({'y', 'Y', 'x'});
  RunConverter20(t.services, converterScreen);
  EXPECT_EQ(ReadFile("Zentary.OPT").substr(0, 11), "THE BOARD\r\n");
  // The board name on the first line is the same before and after, so this comparison is the one
  // that shows the conversion took place.
  EXPECT_NE(ReadFile("Zentary.OPT"), kOptions15File);
  EXPECT_EQ(ReadFile("Zentary.SIZ"), "0\r\n");
  EXPECT_EQ(backend.KeysLeft(), 0u);

  // No log in C:\WC\: a note below the questions, the screen moved up by two rows as a
  // console's, waits for the last key.
  const ScreenImage& note = backend.shownAtKey()[2];
  EXPECT_EQ(note.TextAt(20, 1, 28), "OK to convert options file ?");
  EXPECT_EQ(note.TextAt(22, 1, 24), "OK to convert data file?");
  EXPECT_EQ(Trimmed(note.RowText(23)), "ACTIVITY.LOG was not found in C:\\WC\\.");
  EXPECT_EQ(Trimmed(note.RowText(24)),
            "Zentary.SIZ holds 0: the next zentary run will count the whole log.");
  EXPECT_EQ(Trimmed(note.RowText(25)), "Press any key to end.");
  EXPECT_EQ(note.cursorRow, 25);
  // The note is in the normal attribute, unlike the questions, which use 14.
  EXPECT_EQ(note.At(23, 1).attr, 0x07);
  EXPECT_EQ(Trimmed(backend.last().RowText(25)), "");
}

TEST(KitConverterScreenTest, EscWhileAnotherProgramHoldsTheBoardLockEndsTheRunUnchanged) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", kOptions15File);
  testing::LockHolder holder;
  TestServices t;
  HeadlessBackend backend;
  Screen screen(backend);
  KitConverterScreen converterScreen(screen);
  // The y answers the first question, and only then does the run meet the held lock. During the
  // wait x has no effect and Escape gives up, so no key is left over.
  backend.Type({'y', 'x', kKeyEscape});
  try {
    RunConverter20(t.services, converterScreen);
    ADD_FAILURE() << "the run should have ended";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), 75);
    EXPECT_EQ(std::string(error.what()),
              "Gave up waiting for another Zentary program; nothing was changed. Try again later.");
  }
  // The last image belongs to the Escape key, when the waiting message was still showing.
  const ScreenImage& waiting = backend.shownAtKey().back();
  EXPECT_EQ(waiting.TextAt(11, 17, 48), "Waiting for another Zentary program to finish...");
  EXPECT_EQ(waiting.TextAt(13, 30, 23), "Press <ESC> to give up.");
  EXPECT_EQ(backend.KeysLeft(), 0u);
  EXPECT_EQ(ReadFile("Zentary.OPT"), kOptions15File);
}

TEST(KitConverterScreenTest, AfterAWaitForTheBoardLockTheTextComesBackForTheNextQuestion) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", kOptions15File);
  testing::ScriptedFileLocks locks;
  // The first two attempts find the lock taken and a later one gets it, so the waiting message
  // comes up and goes away without a second program.
  locks.takenAttempts = 2;
  TestServices t({.locks = &locks});
  Services& services = t.services;
  HeadlessBackend backend;
  Screen screen(backend);
  KitConverterScreen converterScreen(screen);
  backend.Type({'y'});
  // With only one key queued, the run asks for a second one at the data file question and the
  // backend throws. That stops the dialogue at the point to be examined, and the image of this
  // last request is still recorded.
  EXPECT_THROW(RunConverter20(services, converterScreen), ScriptExhausted);  // at the question
  const ScreenImage& asked = backend.shownAtKey().back();
  EXPECT_EQ(Trimmed(asked.RowText(1)), "ZentaryCVT 2.04");
  EXPECT_EQ(asked.TextAt(24, 1, 29), "OK to convert data file? [N] ");
  // The options file was already converted when the second question came up, and it stays
  // converted although the run ended there.
  EXPECT_NE(ReadFile("Zentary.OPT"), kOptions15File);
}

}  // namespace
}  // namespace zentary

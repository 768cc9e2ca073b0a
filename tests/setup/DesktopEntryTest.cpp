// The desktop entry read back: the program and folder of every entry the
// installation writes, whatever the folder's name holds, and the forms of a
// hand-made or damaged entry.
#include "setup/DesktopEntry.h"

#include "tests/setup/SetupFixture.h"

using namespace setupfx;

namespace {

class DesktopEntryRoundTrip : public SetupTest, public ::testing::WithParamInterface<const char*> {};

// Every folder name goes through the entry's escapes and comes back whole.
TEST_P(DesktopEntryRoundTrip, GivesBackTheProgramAndTheFolder) {
  const std::string folder = (root / GetParam()).string();
  CreateDesktopShortcut(folder + "/Norvika", "", folder, DesktopShortcutName);
  DesktopEntryStart start;
  ASSERT_TRUE(ReadDesktopEntryStart(Read(home / "Desktop" / DesktopShortcutName), start));
  EXPECT_EQ(start.program, folder + "/Norvika");
  EXPECT_EQ(start.folder, folder);
}

INSTANTIATE_TEST_SUITE_P(Names, DesktopEntryRoundTrip,
                         ::testing::Values("Norvika", "Τα προγράμματά μου/Λεξικό", "two  blanks ", "quote \" it",
                                           "back\\slash\\", "$HOME and `date`", "100% and %% and %f",
                                           "line\nbreak\tand\rreturn", "key=value", "[Desktop Entry]",
                                           "'single' ; & | *", "Norvi\\ka", "\\n not a break",
                                           "\\\"\\`\\$\\\\", "~ < > ? # Λ%%\\%"));

struct EntryCase {
  const char* name;
  std::string text;
  bool read;
  std::string program, folder;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class DesktopEntryText : public ::testing::TestWithParam<EntryCase> {};

TEST_P(DesktopEntryText, ReadsWhatTheDesktopWouldStart) {
  const EntryCase& c = GetParam();
  DesktopEntryStart start;
  ASSERT_EQ(ReadDesktopEntryStart(c.text, start), c.read);
  if (!c.read) return;
  EXPECT_EQ(start.program, c.program);
  EXPECT_EQ(start.folder, c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DesktopEntryText,
    ::testing::Values(
        EntryCase{"handMade",
                  "# made by hand\r\n[Desktop Entry]\r\nType=Application\r\nExec = /opt/n/Norvika %f\r\n"
                  "Path =  /opt/n\r\nExec[el]=/elsewhere/Norvika\r\n",
                  true, "/opt/n/Norvika", "/opt/n"},
        EntryCase{"otherGroupsFirstAndAfter",
                  "[Desktop Action x]\nExec=/other/Norvika\nPath=/other\n[Desktop Entry]\nExec=\"/a b/Norvika\"\n"
                  "Path=/a b\n[Desktop Action y]\nExec=/third/Norvika\n",
                  true, "/a b/Norvika", "/a b"},
        // "\s" is a blank, and a blank outside quotes ends the program's name.
        EntryCase{"escapedBlanks", "[Desktop Entry]\nExec=\"/a\\sb/Norvika\"\\s%u\nPath=\\s/a\n", true, "/a b/Norvika",
                  " /a"},
        EntryCase{"unquotedBlank", "[Desktop Entry]\nExec=/a\\sb/Norvika\nPath=/a b\n", true, "/a", "/a b"},
        EntryCase{"noPath", "[Desktop Entry]\nExec=/opt/n/Norvika\n", false, "", ""},
        EntryCase{"noExec", "[Desktop Entry]\nPath=/opt/n\n", false, "", ""},
        EntryCase{"outsideTheGroup", "Exec=/opt/n/Norvika\nPath=/opt/n\n[Desktop Entry]\nType=Application\n", false,
                  "", ""},
        EntryCase{"keyTwice", "[Desktop Entry]\nExec=/opt/n/Norvika\nPath=/opt/n\nPath=/opt/m\n", false, "", ""},
        EntryCase{"groupTwice", "[Desktop Entry]\nExec=/opt/n/Norvika\nPath=/opt/n\n[Desktop Entry]\nExec=/m/Norvika\n",
                  false, "", ""},
        EntryCase{"openQuote", "[Desktop Entry]\nExec=\"/opt/n/Norvika\nPath=/opt/n\n", false, "", ""},
        EntryCase{"emptyExec", "[Desktop Entry]\nExec=\nPath=/opt/n\n", false, "", ""},
        EntryCase{"notAnEntry", "x", false, "", ""}, EntryCase{"empty", "", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Exec as a desktop reads it: the string escapes first, then the quoting, in
// which a backslash escapes only '"', '`', '$' and '\' and is itself before
// any other character. Each case is the Exec line as the file holds it and
// the program it starts; an empty program: the entry is not read, since a
// character that must be quoted stands bare.
struct ExecCase {
  const char* name;
  std::string exec;
  std::string program;
};
void PrintTo(const ExecCase& c, std::ostream* os) { *os << c.name; }

class DesktopEntryExec : public ::testing::TestWithParam<ExecCase> {};

TEST_P(DesktopEntryExec, UndoesTheEscapesAsTheDesktopDoes) {
  const ExecCase& c = GetParam();
  DesktopEntryStart start;
  const bool read = ReadDesktopEntryStart("[Desktop Entry]\nExec=" + c.exec + "\nPath=/opt\n", start);
  EXPECT_EQ(read, !c.program.empty());
  if (read) {
    EXPECT_EQ(start.program, c.program);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, DesktopEntryExec,
    ::testing::Values(
        // A backslash before an ordinary letter stays, however it got there.
        ExecCase{"backslashLetterWritten", R"("/opt/Norvi\\ka")", R"(/opt/Norvi\ka)"},
        ExecCase{"backslashLetterAsIs", R"("/opt/Norvi\ka")", R"(/opt/Norvi\ka)"},
        ExecCase{"backslashNAsLetters", R"("/opt/\\n/Norvika")", R"(/opt/\n/Norvika)"},
        ExecCase{"backslashBeforeBlank", R"("/opt/a\\ b/Norvika")", R"(/opt/a\ b/Norvika)"},
        // The four that a backslash escapes inside quotes.
        ExecCase{"quote", R"("/opt/\\"q\\"/Norvika")", R"(/opt/"q"/Norvika)"},
        ExecCase{"quoteAsIs", R"("/opt/\"q\"/Norvika")", R"(/opt/"q"/Norvika)"},
        ExecCase{"backtick", R"("/opt/\\`d\\`/Norvika")", R"(/opt/`d`/Norvika)"},
        ExecCase{"dollar", R"("/opt/\\$HOME/Norvika")", R"(/opt/$HOME/Norvika)"},
        ExecCase{"backslash", R"("/opt/a\\\\b/Norvika")", R"(/opt/a\b/Norvika)"},
        // Escapes of the string value itself.
        ExecCase{"lineBreak", R"("/opt/a\nb/Norvika")", "/opt/a\nb/Norvika"},
        ExecCase{"blank", R"("/opt/a\sb/Norvika")", "/opt/a b/Norvika"},
        ExecCase{"percent", R"("/opt/100%%/Norvika" %f)", "/opt/100%/Norvika"},
        ExecCase{"greekAndBlanks", "\"/opt/Λεξικό μου/Norvika\" %u", "/opt/Λεξικό μου/Norvika"},
        ExecCase{"quotedPart", R"(/opt/"a b"/Norvika)", "/opt/a b/Norvika"},
        ExecCase{"plain", "/opt/n/Norvika %f", "/opt/n/Norvika"},
        // Bare, where a desktop may read it as a shell would.
        ExecCase{"bareBackslash", R"(/opt/Norvi\\ka)", ""},
        ExecCase{"bareDollar", "/opt/$HOME/Norvika", ""},
        ExecCase{"bareSingleQuotes", "'/opt/n/Norvika'", ""},
        ExecCase{"bareBacktick", "/opt/`d`/Norvika", ""},
        ExecCase{"bareTab", R"(/opt/n/Norvika\t%f)", ""},
        ExecCase{"bareTilde", "~/n/Norvika", ""},
        ExecCase{"bareParenthesis", "/opt/n(1)/Norvika", ""},
        ExecCase{"quotedParenthesis", R"("/opt/n(1)/Norvika")", "/opt/n(1)/Norvika"},
        // A backslash that escapes the closing quote leaves it open.
        ExecCase{"escapedClosingQuote", R"("/opt/Norvika\\")", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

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
                                           "'single' ; & | *"));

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

}  // namespace
